#pragma once

#include "sketchvane/base/RenderObject.h"
#include "sketchvane/base/SaveableObject.h"

#include <QImage>
#include <QRectF>

// A background picture standing on its bottom-left corner and growing up the screen, behind
// everything else (z level -10). Its dialog stores what it needs of it; the picture itself
// writes and reads nothing. The image given is the one the program holds of a picture: what is
// drawn is only the part of it that the view shows, at most at the view's resolution (a piece of
// a few megabytes kept until the view or the picture changes), so that a picture of 100 million
// pixels is never copied whole to be drawn (an OpenGL view would make a texture of all of it).
class RImage : public RenderObject, public SaveableObject
{
public:
    RImage();
    ~RImage() override;

    // Lets a picture go on a worker thread: giving the memory of a large one back to the system
    // takes a tenth of a second.
    static void letGo(QImage image);

    void setImage(QImage image);
    // Gives the image away, leaving none: for a change in its own memory.
    QImage takeImage();
    // Only the width and height count: the picture's size in drawing units.
    void setRect(const QRectF& rect);
    // The bottom-left corner.
    void setPosition(const QPointF& position);

    QPointF position() const { return position_; }
    QRectF rect() const { return rect_; }
    const QImage& image() const { return image_; }

    void render(QPainter* painter) override;
    // A background picture: under the drawing also where the user gives it the drawing's level.
    bool backdrop() const override { return true; }

private:
    // The piece of the image that covers `source` of its pixels, `size` pixels large.
    const QImage& piece(const QRect& source, const QSize& size);

    QPointF position_;
    QImage image_;
    QRectF rect_;
    // The piece drawn last, and what it was made of.
    QImage piece_;
    QRect pieceSource_;
    qint64 pieceOf_ = 0;
};
