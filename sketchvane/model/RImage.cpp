#include "sketchvane/model/RImage.h"

#include "sketchvane/model/ModelLog.h"

#include <QPainter>
#include <utility>

RImage::RImage()
{
    zLevel = -10;
}

void RImage::setImage(QImage image)
{
    image_ = std::move(image);
    qCDebug(lcSketchvaneModel) << "RImage::setImage" << image_.rect();
}

QImage RImage::takeImage()
{
    return std::exchange(image_, QImage());
}

void RImage::setRect(const QRectF& rect)
{
    rect_ = rect;
}

void RImage::setPosition(const QPointF& position)
{
    position_ = position;
}

void RImage::render(QPainter* painter)
{
    const double width = rect_.width();
    const double height = rect_.height();
    painter->drawImage(QRectF(position_.x(), position_.y() - height, width, height), image_, QRectF(image_.rect()));
}
