#include "vantrell/app/PositionFont.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

namespace {

// The longest position the page shows, with the space that keeps it apart from the next column.
// A work position is the machine's less its offsets, so offsets of a metre or more give four
// digits before the point; the controller prints -9999.999 as "-10000.000" (it scales the float
// by 1000 in single precision and rounds).
const QString LongestPosition = QStringLiteral("-10000.000 ");
// Below this a position is hard to read.
constexpr int SmallestPixels = 9;

} // namespace

PositionFont::PositionFont(QWidget* table, const QList<QLabel*>& positions, const QList<QLabel*>& letters)
    : QObject(table), table(table), positions(positions), letters(letters)
{
    // The labels' texts no longer decide the table's layout: the font follows the room instead.
    // The positions share the width beside the letters, the rows all of the table's height.
    for (QLabel* label : positions)
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    for (QLabel* label : letters)
        label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Ignored);
    if (auto* grid = qobject_cast<QGridLayout*>(table->layout())) {
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setVerticalSpacing(0);
    }
    table->installEventFilter(this);
}

bool PositionFont::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}

int PositionFont::fittingPixels(int wanted) const
{
    int width = QWIDGETSIZE_MAX;
    for (const QLabel* label : positions)
        width = qMin(width, label->contentsRect().width());
    int height = QWIDGETSIZE_MAX;
    for (const QList<QLabel*>* row : {&positions, &letters})
        for (const QLabel* label : *row)
            height = qMin(height, label->contentsRect().height());
    int pixels = wanted;
    for (; pixels > SmallestPixels; --pixels) {
        bool fits = true;
        for (const QLabel* label : positions) {
            QFont font = label->font();
            font.setPixelSize(pixels);
            const QFontMetrics metrics(font);
            fits = fits && metrics.horizontalAdvance(LongestPosition) <= width && metrics.height() <= height;
        }
        if (fits)
            break;
    }
    return pixels;
}

void PositionFont::fit()
{
    // The page's size first: the labels then have the weight and family that the page's style
    // sheets give them, and the size that fits is measured with their fonts.
    const int wanted = table->height() / 4;
    apply(wanted);
    apply(fittingPixels(wanted));
}

void PositionFont::apply(int pixels)
{
    const QString sheet = QStringLiteral("font-size: %1px;").arg(pixels);
    for (const QList<QLabel*>* row : {&positions, &letters})
        for (QLabel* label : *row)
            if (label->styleSheet() != sheet)
                label->setStyleSheet(sheet);
}
