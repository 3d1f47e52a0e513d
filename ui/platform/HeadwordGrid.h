// A one-column grid whose rows hold no text: each visible row is drawn on
// demand by the OnDrawCell handler, so a repaint costs the visible rows only,
// whatever RowCount is. Keyboard, mouse and wheel behave like a classic
// desktop string grid:
//
//  - the current row is drawn in the highlight colours with or without focus,
//    with a focus rectangle while the grid is its window's focus widget;
//  - OnClick is raised once when the left button is released after a press on
//    a row (the current row follows the pointer while the button is held),
//    when a key moves the current row, and when SetRow changes it;
//  - OnDblClick is raised on the second press of a double-click;
//  - OnMouseWheelDown/Up are raised once per 120 units of rotation, only while
//    the grid has the focus, before the grid's own handling (one row per
//    notch), which Handled = true suppresses;
//  - keys: Up/Down, PageUp/PageDown (wholly visible rows less one),
//    Ctrl+Home/End, Ctrl+PageUp/PageDown (top row, last wholly visible row),
//    Ctrl+Up/Down (scroll only). Home, End and all other keys are left to the
//    window.
//
// The vertical scroll bar is always shown, so the client width does not change
// with RowCount; its value is the top row.
#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include "ui/platform/GridCanvas.h"

enum class TGridDrawState { Normal, Selected };

class THeadwordGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit THeadwordGrid(QWidget* Parent = nullptr);

  int RowCount() const { return FRowCount; }
  // At least one row. When the new count is not above the current row, the
  // last row becomes current and is scrolled into view without OnClick.
  void SetRowCount(int Count);

  int Row() const { return FRow; }
  // Moves the current row (held within the rows), scrolling as little as
  // needed; raises OnClick when the row changes.
  void SetRow(int NewRow);

  int TopRow() const { return FTopRow; }
  // Makes NewTop the first visible row, held within 0 .. MaxTopRow().
  void SetTopRow(int NewTop);
  int MaxTopRow() const;

  // Rows counted from the top row that lie wholly inside the client area: at
  // least 1 and never more than RowCount() - TopRow().
  int VisibleRowCount() const;

  int DefaultRowHeight() const { return FRowHeight; }
  void SetDefaultRowHeight(int Height);
  int ColWidth() const { return FColWidth; }
  void SetColWidth(int Width);
  int ClientWidth() const;
  int ClientHeight() const;

  // Schedules a repaint of every visible row; Refresh repaints at once.
  void InvalidateRows();
  void Refresh();

  std::function<void(int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                     TGridCanvas& Canvas)>
      OnDrawCell;
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  // MousePos is the pointer's position on the screen.
  std::function<void(Qt::KeyboardModifiers Shift, const QPoint& MousePos, bool& Handled)>
      OnMouseWheelDown;
  std::function<void(Qt::KeyboardModifiers Shift, const QPoint& MousePos, bool& Handled)>
      OnMouseWheelUp;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;

 private:
  // The scroll bar's wheel events take the same path as the rows' own.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  // Rows that fit wholly in the client area, at least 1, whatever RowCount is.
  int RowsThatFit() const;
  // The row under a point of the client area, or -1 when no cell is there.
  int RowAt(const QPoint& Pos) const;
  // Makes Row current without raising OnClick; false when it already was.
  bool MoveCurrentRow(int Row);
  void ScrollRowIntoView(int Row);
  void ApplyTopRow(int NewTop);
  void UpdateScrollBar();
  void FollowPointer(const QPoint& Pos);
  void HandleWheel(QWheelEvent* Event);
  void RaiseClick();
  void PaintRow(int ARow, QPainter& Painter, TGridCanvas& Canvas);

  int FRowCount = 1;
  int FRow = 0;
  int FTopRow = 0;
  int FRowHeight = 16;
  int FColWidth = 64;
  // True from a left press on a row until its release; a double-click ends it.
  bool FSelecting = false;
  // Wheel rotation not yet worth a whole notch (120 units).
  int FWheelDelta = 0;
};
