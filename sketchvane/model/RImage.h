#pragma once

#include "sketchvane/base/RenderObject.h"
#include "sketchvane/base/SaveableObject.h"

#include <QImage>
#include <QRectF>

// A background picture standing on its bottom-left corner and growing up the screen, behind
// everything else (z level -10). Its dialog stores what it needs of it; the picture itself
// writes and reads nothing. The image is drawn as it is given, without a copy of its own: the
// one the program holds of a picture.
class RImage : public RenderObject, public SaveableObject
{
public:
    RImage();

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
    QPointF position_;
    QImage image_;
    QRectF rect_;
};
