#pragma once

#include <QString>

// The rule for the heights of a layer, wherever the user types them: an end height above the
// stock's top (Z 0) would cut in the air, since depths are typed negative. Both the new-layer
// dialog and the rows of the export dialog refuse such a height with the same words.
namespace LayerHeights {

// Why the typed end height cannot be a layer's, empty when it can or when the text is no number
// (which each dialog answers in its own way). The typed text is quoted as it stands.
QString endHeightProblem(const QString& typedEnd);

} // namespace LayerHeights
