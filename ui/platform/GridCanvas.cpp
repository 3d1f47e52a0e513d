#include "ui/platform/GridCanvas.h"

#include <QPainter>

TGridCanvas::TGridCanvas(QPainter& Painter) : FPainter(Painter) {}

void TGridCanvas::FillRect(const QRect& Rect) {
  FPainter.fillRect(Rect, BrushColor);
}

void TGridCanvas::TextOut(int X, int Y, const QString& Text) {
  FPainter.save();
  if (ClipRect.isValid()) {
    FPainter.setClipRect(ClipRect, Qt::IntersectClip);
  }
  FPainter.setFont(Font);
  FPainter.setPen(FontColor);
  // QPainter places text by its baseline; callers give the top of the line.
  FPainter.drawText(QPoint(X, Y + FPainter.fontMetrics().ascent()), Text);
  FPainter.restore();
}
