/*
 * Picks the font reader by file suffix and builds the font.
 */
#include "sketchvane/Utilities/Font/FontLoader.h"

#include "sketchvane/Utilities/Font/FontCXF.h"
#include "sketchvane/model/ModelLog.h"

#include <QFileInfo>

std::shared_ptr<Font> FontLoader::loadFont(QString path)
{
    qCDebug(lcSketchvaneModel) << "FontLoader::loadFont" << path;
    const QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    if (info.suffix() != QLatin1String("cxf")) {
        qCDebug(lcSketchvaneModel) << "not a cxf font";
        qCDebug(lcSketchvaneModel) << "cant load font from file";
        return nullptr;
    }
    auto font = std::make_shared<FontCXF>();
    // The result is not looked at: after a failed load the font keeps its default spacing and has
    // no glyphs.
    font->load(path);
    return font;
}
