/*
 * Holds a picture and draws the part of it that the device shows. render() maps the visible area
 * back to whole picture pixels, and piece() keeps a copy of that part, reduced where the device
 * shows fewer pixels, so that repeated drawing of the same view need not sample the picture again.
 * Replacing or taking the picture drops the kept piece. Large pictures are freed on a pool thread.
 */
#include "sketchvane/model/RImage.h"

#include "sketchvane/model/ModelLog.h"

#include <QPainter>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>
#include <utility>

RImage::RImage()
{
    zLevel = -10;
}

RImage::~RImage()
{
    letGo(std::exchange(image_, QImage()));
}

void RImage::letGo(QImage image)
{
    // Pictures of less than a few megabytes go at once.
    if (image.sizeInBytes() < 4 * 1024 * 1024)
        return;
    auto* held = new QImage(std::move(image));
    // The move left no reference on this thread, so if this is the last holder the pixels are
    // freed in the pool.
    QtConcurrent::run([held] { delete held; });
}

void RImage::setImage(QImage image)
{
    letGo(std::exchange(image_, std::move(image)));
    piece_ = QImage();
    qCDebug(lcSketchvaneModel) << "RImage::setImage" << image_.rect();
}

QImage RImage::takeImage()
{
    // The piece may share the picture's pixels; dropping it spares the caller a copy when changing
    // the image.
    piece_ = QImage();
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
    if (image_.isNull() || rect_.width() <= 0 || rect_.height() <= 0)
        return;
    // The position is the bottom left corner: y 100 and height 40 cover 60 to 100.
    const QRectF target(position_.x(), position_.y() - rect_.height(), rect_.width(), rect_.height());
    // The part of the picture on the device, in device pixels.
    const QPaintDevice* device = painter->device();
    const qreal ratio = device->devicePixelRatioF();
    const QTransform toDevice = painter->deviceTransform();
    const QRectF shown = toDevice.mapRect(target).intersected(QRectF(0, 0, device->width() * ratio, device->height() * ratio));
    bool invertible = false;
    const QTransform fromDevice = toDevice.inverted(&invertible);
    if (shown.isEmpty() || !invertible)
        return;
    // That part in the picture's pixels, whole pixels around it.
    const double perX = image_.width() / target.width();
    const double perY = image_.height() / target.height();
    const QRectF part = fromDevice.mapRect(shown).intersected(target);
    const QRect source = QRectF((part.x() - target.x()) * perX, (part.y() - target.y()) * perY, part.width() * perX,
                                part.height() * perY)
                             .toAlignedRect()
                             .intersected(image_.rect());
    if (source.isEmpty())
        return;
    // No more pixels than the device shows of it.
    const QSizeF onDevice = toDevice.mapRect(QRectF(0, 0, source.width() / perX, source.height() / perY)).size();
    // For 4000 picture pixels shown on 800 device pixels the piece is 801 wide; for 100 on 800 it
    // stays 100.
    const QSize size(std::min(source.width(), int(std::ceil(onDevice.width())) + 1),
                     std::min(source.height(), int(std::ceil(onDevice.height())) + 1));
    // Computed back from the source, which was widened to whole pixels; drawing into the visible
    // part instead would shift the picture.
    const QRectF drawn(target.x() + source.x() / perX, target.y() + source.y() / perY, source.width() / perX,
                       source.height() / perY);
    painter->drawImage(drawn, piece(source, size));
}

const QImage& RImage::piece(const QRect& source, const QSize& size)
{
    // The cache key changes with the picture's content, so an altered picture never matches an old
    // piece.
    if (!piece_.isNull() && pieceOf_ == image_.cacheKey() && pieceSource_ == source && piece_.size() == size)
        return piece_;
    piece_ = QImage();
    if (source == image_.rect() && size == image_.size()) {
        // The whole picture at its own size: the picture itself.
        piece_ = image_;
    } else {
        // Only the pixels the piece takes are read: the nearest of each.
        piece_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        piece_.fill(Qt::transparent);
        QPainter copying(&piece_);
        // Copies colour and alpha as they are instead of blending them.
        copying.setCompositionMode(QPainter::CompositionMode_Source);
        copying.drawImage(QRectF(piece_.rect()), image_, QRectF(source));
    }
    pieceSource_ = source;
    pieceOf_ = image_.cacheKey();
    return piece_;
}
