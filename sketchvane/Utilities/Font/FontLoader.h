#pragma once

#include "sketchvane/Utilities/Font/Font.h"

#include <QString>

#include <memory>

namespace FontLoader {

// The font of the file at `path`: null when it is no file or its suffix is not exactly "cxf";
// otherwise a CXF font, without glyphs when the file cannot be read.
std::shared_ptr<Font> loadFont(QString path);

}
