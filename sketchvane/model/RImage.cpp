#include "sketchvane/model/RImage.h"

#include "sketchvane/model/ModelLog.h"

#include <QImage>
#include <QPainter>

RImage::RImage()
{
    zLevel = -10;
}

void RImage::setImage(const QImage& image)
{
    pixmap_ = QPixmap::fromImage(image);
    qCDebug(lcSketchvaneModel) << "RImage::setImage" << image.rect();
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
    painter->drawPixmap(QRectF(position_.x(), position_.y() - height, width, height), pixmap_,
                        QRectF(pixmap_.rect()));
}
