#pragma once

#include <QList>

#include <functional>

class QWidget;

// Pages size their widgets from the window size; a translation can be wider than the English
// text the sizes were chosen for. fitFont gives such widgets the largest common font size, at
// most the one asked for, at which each widget's text fits into its width.
namespace TextFit {

// Calls `apply` with a font size in pixels, which sets it (through style sheets): `wanted`, or
// less down to a readable minimum, until the size hint of every widget fits into `width`.
// Returns the size applied last.
int fitFont(const QList<QWidget*>& widgets, int width, int wanted, const std::function<void(int pixels)>& apply);

} // namespace TextFit
