#pragma once

class ElementIn;
class ElementOut;
class QColor;
class RenderObject;

// The attributes that every drawing-graph element stores of its drawable: "color" (the pen
// colour as a hash sign and six lower-case hex digits), "z_lvl" and "visible" (1 or 0).
void writeDrawableAttributes(ElementOut& element, const RenderObject& drawable);
// Reads them back with the defaults "#000000", "5" and "1": the colour becomes the pen colour
// with a solid brush of it; any non-zero integer is visible.
void readDrawableAttributes(const ElementIn& element, RenderObject& drawable);
// The same for an element kept as plain values outside any drawable.
void writeDrawableAttributes(ElementOut& element, const QColor& colour, int zLevel, bool visible);
void readDrawableAttributes(const ElementIn& element, QColor& colour, int& zLevel, bool& visible);
