#pragma once

#include <QCache>
#include <QStyledItemDelegate>

class QTextDocument;

// Paints cells whose display text is an HTML fragment of the line highlighter. Only the rows on
// screen are ever laid out, and the laid-out documents of the texts painted last are kept: a table
// that follows a running program repaints every frame, and most of its cells (the replies, and
// the lines still in view) show a text painted before.
class HTMLDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    HTMLDelegate();
    // Defined where the kept documents' type is complete, so that they are destroyed whole.
    ~HTMLDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height of one highlighted line: the fixed row height of a table painted by this delegate.
    int lineHeight() const;

private:
    // The laid-out document of the text, from the kept ones when it was painted lately.
    QTextDocument* laidOut(const QString& html) const;

    // Measures texts (sizeHint, lineHeight).
    QTextDocument* document;
    // Empty, with the style sheet: what each painted document is cloned from.
    QTextDocument* styled;
    mutable QCache<QString, QTextDocument> painted;
};
