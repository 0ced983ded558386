// Small helpers of the main window's input handlers: the x position of a
// text in a grid cell, the upper limit and sign rule of a numeric edit, and
// the display format of a numeric edit the user has left.
#pragma once

#include "platform/gui/types.h"

#include <QRect>

class TCanvas;
class TEdit;

// Alignment 0 left, 1 centred, 2 right with a margin of 5 pixels.
int TextAlignX(TCanvas& canvas, const String& text, int alignment, const QRect& rect);
// The number the edit holds after the check; accepted is 1 only when the
// text was a number within the limits and nothing was changed.
double CheckInputLimit(TEdit* edit, int& accepted, const String& replacement, const String& sign, double maximum);
// Rewrites a non-empty edit in the format with thousands grouped; returns its number.
double ReformatInput(TEdit* edit, int always, const String& format);
