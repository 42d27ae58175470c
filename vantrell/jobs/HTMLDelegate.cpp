/*
 * Draws table cells from HTML in two layers: the style paints the item without its text, then a
 * laid-out document is drawn over it. Painting takes its documents from a cache keyed by the HTML
 * text, while the measuring methods share one separate document and overwrite it on each call.
 */
#include "vantrell/jobs/HTMLDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace {

const QString StyleSheet = QStringLiteral(
    ".black { color: #000000;font:  bold 15px ;} "
    ".G1 { color: #003366;font:  bold 15px ;} "
    ".coordinate { color: #006633;font:  bold 15px ;} "
    ".mcode { color: #660033;font:  bold 15px ;} "
    ".comment { color: #909090;font:  bold 10px ;} "
    ".linenr { color: #eda934;font:  bold 10px ;} "
    ".brown { color: #7d1c04;font:  bold 15px ;} "
    ".toolchange { color: #5632a6;font:  bold 15px ;} "
    ".error { color: #c91800;font:  bold 15px ; background-color:#fc705d;} ");

// Texts kept laid out: the cells of a few screens of the table.
constexpr int KeptTexts = 512;

} // namespace

HTMLDelegate::HTMLDelegate() : document(new QTextDocument(this)), styled(new QTextDocument(this)), painted(KeptTexts)
{
    document->setDefaultStyleSheet(StyleSheet);
    styled->setDefaultStyleSheet(StyleSheet);
}

HTMLDelegate::~HTMLDelegate() = default;

QTextDocument* HTMLDelegate::laidOut(const QString& html) const
{
    if (QTextDocument* kept = painted.object(html))
        return kept;
    // A clone takes the style sheet as parsed once: parsing it anew for every row that scrolls
    // into view cost as much as laying out the row.
    QTextDocument* made = styled->clone();
    made->setHtml(html);
    // The cache owns the clone, which has no parent, and may delete older documents here. The
    // returned pointer is therefore good only until a later insert evicts it.
    painted.insert(html, made);
    return made;
}

void HTMLDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem options = option;
    initStyleOption(&options, index);
    painter->save();

    QTextDocument* shown = laidOut(options.text);
    // Emptied only after laidOut has read it; otherwise the style would draw the raw markup
    // beneath the document.
    options.text = QString();
    QStyle* style = options.widget ? options.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &options, painter, options.widget);

    const int iconWidth = options.icon.isNull() ? 0 : options.icon.actualSize(options.rect.size()).width();
    painter->translate(options.rect.left() + iconWidth, options.rect.top());
    const QRect clip(0, 0, options.rect.width() + iconWidth, options.rect.height());
    painter->setClipRect(clip);

    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    // Reaches only text without a colour of its own; spans coloured by the style sheet keep
    // theirs.
    if (options.state & QStyle::State_Selected)
        context.palette.setColor(QPalette::Text, Qt::red);
    shown->documentLayout()->draw(painter, context);
    painter->restore();
}

QSize HTMLDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem options = option;
    initStyleOption(&options, index);
    document->setHtml(options.text);
    document->setTextWidth(options.rect.width());
    return QSize(int(document->idealWidth()), int(document->size().height()));
}

int HTMLDelegate::lineHeight() const
{
    document->setHtml(QStringLiteral("<span class=\"black\">G0 </span>"));
    // Lifts the width a previous sizeHint left on the shared document, so the sample line cannot
    // wrap.
    document->setTextWidth(-1);
    return int(document->size().height());
}
