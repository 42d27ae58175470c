/*
 * Works out where a line's length label goes on the screen and draws it there. The layout is taken
 * from the painter's view transform before render replaces that transform with its own.
 */
#include "sketchvane/model/RLineBemassung.h"

#include "sketchvane/model/RLine.h"

#include <QFont>
#include <QPainter>
#include <QTransform>

RLineBemassung::RLineBemassung(RLine* line, float offset, float fontPixelSize, QColor color)
    : line_(line), offset_(offset), fontPixelSize_(fontPixelSize)
{
    pen = QPen(QBrush(color, Qt::SolidPattern), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

RLineBemassung::Layout RLineBemassung::layout(const QTransform& transform) const
{
    const double scale = transform.m22();
    const QLineF measured = line_->line();
    const double pixelSize = fontPixelSize_;
    const double pixelLength = measured.length() * scale;

    const double angle = measured.angle();
    // QLineF counts angles counter-clockwise, QTransform::rotate clockwise on the screen.
    double rotation = angle > 0 ? 360.0 - angle : 0.0;
    Qt::Alignment alignment = Qt::AlignRight;
    double leftExtra = 3 * pixelSize;
    double rightExtra = 0.0;
    if (rotation >= 90.0 && rotation <= 270.0) {
        // The line points into the left half of the screen: turn the text over.
        alignment = Qt::AlignLeft;
        // A line at 135 degrees has rotation 225, which becomes 45 here; the line then runs along
        // the negative x axis of the turned frame.
        rotation = rotation + 180.0 > 360.0 ? rotation - 180.0 : rotation + 180.0;
        leftExtra = 0.0;
        rightExtra = 3 * pixelSize;
    }
    const QPointF origin((transform.dx() / scale + measured.x1()) * scale,
                         (transform.dy() / scale + measured.y1()) * scale);
    // The aligned edge lies at the line's end point either way; the three font sizes of extra
    // width go to the other side, which leaves a very short line room for its label.
    const QRectF textRect(QPointF(-leftExtra - pixelLength, -2.2 * pixelSize),
                          QPointF(pixelLength + rightExtra, -0.1 * pixelSize));
    return Layout{origin, rotation, alignment, textRect,
                  QString::number(measured.length(), 'f', 3)};
}

void RLineBemassung::render(QPainter* painter)
{
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const Layout label = layout(painter->transform());
    painter->save();
    QFont font;
    font.setPixelSize(int(fontPixelSize_));
    font.setStretch(90);
    painter->setFont(font);
    painter->setPen(pen);
    QTransform frame;
    frame.translate(label.origin.x(), label.origin.y());
    frame.rotate(label.rotation);
    // Replaces the view transform, so that the font size counts in pixels; restore brings the view
    // back.
    painter->setTransform(frame);
    painter->drawText(label.textRect, int(label.alignment | Qt::AlignVCenter), label.text);
    painter->restore();
}
