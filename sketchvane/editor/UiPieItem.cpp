/*
 * Fills in a pie menu entry, with withoutIcon converting plain values to the stored types.
 */
#include "sketchvane/editor/UiPieItem.h"

UiPieItem::UiPieItem(const QString& iconPath, const UserBaseEvent& event, const QString& label,
                     const QKeySequence& key, const QColor& color, const QColor& hoverColor)
    : event(event), label(label), key(key), color(color), hoverColor(hoverColor), iconPath(iconPath)
{
}

UiPieItem UiPieItem::withoutIcon(const QString& label, Qt::Key key, int id, const QString& color,
                                 const QString& hoverColor)
{
    // QColor parses the strings; text it cannot read gives an invalid colour, not an error.
    return UiPieItem(QString(), UserBaseEvent(id), label, QKeySequence(key), QColor(color), QColor(hoverColor));
}
