#pragma once

#include <QStyledItemDelegate>

class QTextDocument;

// Paints cells whose display text is an HTML fragment of the line highlighter. One document,
// styled once, is reused for every cell, so only the rows on screen are ever laid out.
class HTMLDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    HTMLDelegate();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height of one highlighted line: the fixed row height of a table painted by this delegate.
    int lineHeight() const;

private:
    QTextDocument* document;
};
