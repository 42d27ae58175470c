#pragma once

#include <QList>
#include <QObject>

class QLabel;
class QWidget;

// The position table of the G-code page shows three rows of an axis letter, the work and the
// machine position. Its height follows the page, its width what the page leaves beside the Move
// button, and a translation or a long position must not make the two positions run together or be
// cut off. The labels take the room the table's layout gives them, and on every resize of the table
// this sets their common font: the page's size (a quarter of the table's height, as the page scales
// its labels) or less, until a position as long as the controller reports it, with a space after
// it, fits into each position's width and a line into each row.
class PositionFont : public QObject
{
public:
    // Watches the table; `positions` are the six position labels, `letters` the axis letters.
    PositionFont(QWidget* table, const QList<QLabel*>& positions, const QList<QLabel*>& letters);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The largest font size in pixels, at most `wanted`, at which the positions fit.
    int fittingPixels(int wanted) const;
    void fit();
    // Sets the font size of the positions and letters, in pixels.
    void apply(int pixels);

    QWidget* table;
    QList<QLabel*> positions;
    QList<QLabel*> letters;
};
