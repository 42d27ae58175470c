#pragma once

#include <QString>

// The rule for the heights of a layer, wherever they come from: an end height above the stock's
// top (Z 0) would cut in the air, since depths are typed negative. The new-layer dialog refuses
// such a height with these words, and the export dialog refuses to export a layer that has one,
// typed into its row or read from a project file.
namespace LayerHeights {

// Why the typed end height cannot be a layer's, empty when it can or when the text is no number
// (which each dialog answers in its own way). The typed text is quoted as it stands.
QString endHeightProblem(const QString& typedEnd);
// Why the layer's end height cannot be its, empty when it can; quoted as the export row shows it.
QString endHeightProblem(double end);

} // namespace LayerHeights
