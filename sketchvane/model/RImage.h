#pragma once

#include "sketchvane/base/RenderObject.h"
#include "sketchvane/base/SaveableObject.h"

#include <QPixmap>
#include <QRectF>

class QImage;

// A background picture standing on its bottom-left corner and growing up the screen, behind
// everything else (z level -10). Its dialog stores what it needs of it; the picture itself
// writes and reads nothing.
class RImage : public RenderObject, public SaveableObject
{
public:
    RImage();

    void setImage(const QImage& image);
    // Only the width and height count: the picture's size in drawing units.
    void setRect(const QRectF& rect);
    // The bottom-left corner.
    void setPosition(const QPointF& position);

    QPointF position() const { return position_; }
    QRectF rect() const { return rect_; }
    const QPixmap& pixmap() const { return pixmap_; }

    void render(QPainter* painter) override;
    // A background picture: under the drawing also where the user gives it the drawing's level.
    bool backdrop() const override { return true; }

private:
    QPointF position_;
    QPixmap pixmap_;
    QRectF rect_;
};
