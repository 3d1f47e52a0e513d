// A background that warns, taken from the theme so that it reads in light and
// dark themes alike.
#pragma once

#include <QColor>

class QPalette;

// Palette's Base blended towards red, as far as its Text stays readable on
// it: a contrast of 4.5:1 where Base and Text have that much, else as much as
// they have.
QColor WarningBase(const QPalette& Palette);

// The contrast ratio of two colours, from 1 (the same lightness) to 21
// (black and white).
double ContrastRatio(const QColor& A, const QColor& B);
