/*
 * Picks a warning background from the theme. The palette's Base is blended towards a fixed red,
 * and the strongest blend whose contrast with Text still meets a target is kept.
 */
#include "ui/platform/WarningColour.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// Channels are turned into linear light before being weighted, green counting most and blue least.
double RelativeLuminance(const QColor& Colour) {
  auto linear = [](double Channel) {
    return Channel <= 0.04045 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(Colour.redF()) + 0.7152 * linear(Colour.greenF()) +
         0.0722 * linear(Colour.blueF());
}

QColor Blend(const QColor& From, const QColor& To, double Share) {
  auto mix = [Share](int A, int B) { return static_cast<int>(std::lround(A + (B - A) * Share)); };
  return QColor(mix(From.red(), To.red()), mix(From.green(), To.green()),
                mix(From.blue(), To.blue()));
}

}  // namespace

double ContrastRatio(const QColor& A, const QColor& B) {
  const double a = RelativeLuminance(A);
  const double b = RelativeLuminance(B);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor WarningBase(const QPalette& Palette) {
  const QColor base = Palette.color(QPalette::Base);
  const QColor text = Palette.color(QPalette::Text);
  const QColor red(220, 40, 40);
  // The target is 4.5:1, or less when Base and Text have less. With a 3:1 theme, 3 is enough.
  const double wanted = std::min(4.5, ContrastRatio(base, text));
  // A pale red on a light base, a deep red on a dark one; the strongest
  // blend that keeps the text readable.
  for (int percent = 40; percent >= 10; percent -= 5) {
    const QColor blended = Blend(base, red, percent / 100.0);
    if (ContrastRatio(blended, text) >= wanted) {
      return blended;
    }
  }
  return Blend(base, red, 0.1);
}
