#pragma once

// The render scene painted into images as the view paints its frames: on white, antialiased,
// under a transform; and frames painted until the scene's kept pictures are drawn sharp.
#include "sketchvane/editor/RenderScene.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

namespace ScenePictures {

inline QImage painted(RenderScene& scene, const QTransform& transform, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWorldTransform(transform);
    scene.render(&painter);
    return image;
}

// The last frame; the scene still refines only when it never stops.
inline QImage settled(RenderScene& scene, const QTransform& transform, QSize size)
{
    QImage image = painted(scene, transform, size);
    for (int frame = 0; frame < 10000 && scene.refining(); ++frame)
        image = painted(scene, transform, size);
    return image;
}

} // namespace ScenePictures
