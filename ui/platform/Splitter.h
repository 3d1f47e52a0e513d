// A bar that resizes the control aligned before it. While it is dragged a
// hatched line follows the pointer; on release the control takes the new
// width. Escape cancels a drag. A width of MinSize or less collapses the
// control to zero, and the control never leaves less than MinSize for the
// rest of the parent. OnMoved runs at the end of every drag, a cancelled one
// included.
#pragma once

#include <QWidget>
#include <functional>

class TControlLayout;

class TSplitter : public QWidget {
  Q_OBJECT

 public:
  TSplitter(QWidget* Parent, TControlLayout& Layout, QWidget& Control);

  int MinSize() const { return FMinSize; }
  bool Dragging() const { return FDragging; }

  std::function<void()> OnMoved;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  // The control's width for the pointer at X (splitter coordinates).
  int NewSizeFor(int X) const;
  void ShowDragLine(int ControlWidth);
  void EndDrag(bool Apply);

  TControlLayout& FLayout;
  QWidget& FControl;
  QWidget* FDragLine;  // the hatched line, a child of the parent
  int FMinSize = 30;
  bool FDragging = false;
  int FPressX = 0;
  int FStartSize = 0;
  int FNewSize = 0;
};
