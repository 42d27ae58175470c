#pragma once

#include "sketchvane/editor/UserBaseEvent.h"

#include <QColor>
#include <QKeySequence>
#include <QString>

// One entry of a pie menu: its label, the user event sent when the pie closes on it and the
// fill colours of its segment, unselected and selected. The key letter and the icon path are
// kept for the owner; the pie uses neither.
class UiPieItem
{
public:
    UiPieItem(const QString& iconPath, const UserBaseEvent& event, const QString& label, const QKeySequence& key,
              const QColor& color, const QColor& hoverColor);

    // An item without icon, as every owner makes them: label, key letter, event id, colour and
    // selected colour ("#rrggbb").
    static UiPieItem withoutIcon(const QString& label, Qt::Key key, int id, const QString& color,
                                 const QString& hoverColor);

    // A new event with the item's id, for the state machine to take over.
    UserBaseEvent* createEvent() const { return new UserBaseEvent(event.getId()); }

    UserBaseEvent event;
    QString label;
    QKeySequence key;
    QColor color;
    QColor hoverColor;
    QString iconPath;
};
