// The drawing surface a grid hands to its draw-cell handler: a brush to fill
// with, a font and a text colour, set by the grid before the handler runs.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

class TGridCanvas {
 public:
  explicit TGridCanvas(QPainter& Painter);

  QColor BrushColor;
  QColor FontColor;
  QFont Font;

  // Fills Rect with BrushColor.
  void FillRect(const QRect& Rect);
  // Draws Text with its top-left corner at (X, Y) in Font and FontColor,
  // clipped to ClipRect when it is valid.
  void TextOut(int X, int Y, const QString& Text);

  QRect ClipRect;

 private:
  QPainter& FPainter;
};
