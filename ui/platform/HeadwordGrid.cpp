#include "ui/platform/HeadwordGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWheelNotch = 120;

}  // namespace

THeadwordGrid::THeadwordGrid(QWidget* Parent) : QAbstractScrollArea(Parent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Every pixel of the viewport is painted by paintEvent.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  verticalScrollBar()->setTracking(true);
  verticalScrollBar()->installEventFilter(this);
  UpdateScrollBar();
}

void THeadwordGrid::SetRowCount(int Count) {
  FRowCount = std::max(1, Count);
  UpdateScrollBar();
  if (FRow >= FRowCount) {
    FRow = FRowCount - 1;
    ScrollRowIntoView(FRow);
  }
  viewport()->update();
}

void THeadwordGrid::SetRow(int NewRow) {
  if (MoveCurrentRow(NewRow)) {
    ScrollRowIntoView(FRow);
    RaiseClick();
  }
}

void THeadwordGrid::SetTopRow(int NewTop) {
  ApplyTopRow(NewTop);
}

int THeadwordGrid::MaxTopRow() const {
  return std::max(0, FRowCount - RowsThatFit());
}

int THeadwordGrid::VisibleRowCount() const {
  return std::min(FRowCount - FTopRow, RowsThatFit());
}

void THeadwordGrid::SetDefaultRowHeight(int Height) {
  FRowHeight = std::max(1, Height);
  UpdateScrollBar();
}

void THeadwordGrid::SetColWidth(int Width) {
  FColWidth = std::max(0, Width);
  viewport()->update();
}

// From the grid's own size rather than the viewport's, which a hidden window
// does not lay out until it is first shown. The bar is always shown.
int THeadwordGrid::ClientWidth() const {
  return std::max(0, contentsRect().width() - verticalScrollBar()->sizeHint().width());
}

int THeadwordGrid::ClientHeight() const {
  return contentsRect().height();
}

void THeadwordGrid::InvalidateRows() {
  viewport()->update();
}

void THeadwordGrid::Refresh() {
  viewport()->repaint();
}

int THeadwordGrid::RowsThatFit() const {
  return std::max(1, ClientHeight() / FRowHeight);
}

int THeadwordGrid::RowAt(const QPoint& Pos) const {
  if (Pos.x() < 0 || Pos.x() >= FColWidth || Pos.y() < 0) {
    return -1;
  }
  const int row = FTopRow + Pos.y() / FRowHeight;
  return row < FRowCount ? row : -1;
}

bool THeadwordGrid::MoveCurrentRow(int Row) {
  Row = std::clamp(Row, 0, FRowCount - 1);
  if (Row == FRow) {
    return false;
  }
  FRow = Row;
  viewport()->update();
  return true;
}

void THeadwordGrid::ScrollRowIntoView(int Row) {
  const int lastWhole = FTopRow + RowsThatFit() - 1;
  if (Row < FTopRow) {
    ApplyTopRow(Row);
  } else if (Row > lastWhole) {
    ApplyTopRow(Row - RowsThatFit() + 1);
  }
}

void THeadwordGrid::ApplyTopRow(int NewTop) {
  NewTop = std::clamp(NewTop, 0, MaxTopRow());
  if (NewTop == FTopRow) {
    return;
  }
  FTopRow = NewTop;
  // Moving the bar calls scrollContentsBy, which reads the same value back.
  verticalScrollBar()->setValue(NewTop);
  viewport()->update();
}

void THeadwordGrid::UpdateScrollBar() {
  const int top = std::clamp(FTopRow, 0, MaxTopRow());
  QScrollBar* bar = verticalScrollBar();
  // A smaller range may clamp the bar's value, and so FTopRow, on its own.
  bar->setRange(0, MaxTopRow());
  bar->setSingleStep(1);
  bar->setPageStep(RowsThatFit());
  FTopRow = top;
  bar->setValue(top);
  viewport()->update();
}

void THeadwordGrid::RaiseClick() {
  // A copy, so a handler that replaces OnClick does not destroy what runs.
  if (const auto handler = OnClick) {
    handler();
  }
}

void THeadwordGrid::scrollContentsBy(int /*Dx*/, int /*Dy*/) {
  // The bar's value is the top row; dragging its thumb lands here live.
  FTopRow = verticalScrollBar()->value();
  viewport()->update();
}

void THeadwordGrid::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  UpdateScrollBar();
}

void THeadwordGrid::paintEvent(QPaintEvent* /*Event*/) {
  QPainter painter(viewport());
  TGridCanvas canvas(painter);
  const int width = ClientWidth();
  const int height = ClientHeight();
  // Rows that touch the client area, the partly visible last one included.
  const int rowsOnScreen = (height + FRowHeight - 1) / FRowHeight;
  const int lastRow = std::min(FRowCount - 1, FTopRow + rowsOnScreen - 1);
  for (int row = FTopRow; row <= lastRow; ++row) {
    PaintRow(row, painter, canvas);
  }

  const QColor base = palette().color(QPalette::Active, QPalette::Base);
  const int cellsBottom = (lastRow - FTopRow + 1) * FRowHeight;
  painter.fillRect(QRect(FColWidth, 0, width - FColWidth, cellsBottom), base);
  painter.fillRect(QRect(0, cellsBottom, width, height - cellsBottom), base);
}

void THeadwordGrid::PaintRow(int ARow, QPainter& Painter, TGridCanvas& Canvas) {
  // The Active group keeps the current row in the highlight colours while the
  // window is in the background too.
  const QPalette& colors = palette();
  const bool current = ARow == FRow;
  const QRect cell(0, (ARow - FTopRow) * FRowHeight, FColWidth, FRowHeight);
  Canvas.Font = font();
  Canvas.BrushColor =
      colors.color(QPalette::Active, current ? QPalette::Highlight : QPalette::Base);
  Canvas.FontColor =
      colors.color(QPalette::Active, current ? QPalette::HighlightedText : QPalette::Text);
  Canvas.ClipRect = cell;
  Canvas.FillRect(cell);
  if (const auto drawCell = OnDrawCell) {
    drawCell(0, ARow, cell, current ? TGridDrawState::Selected : TGridDrawState::Normal, Canvas);
  }
  // The focus widget of a background window still owns the focus rectangle.
  if (current && window()->focusWidget() == this) {
    Painter.save();
    QPen dots(colors.color(QPalette::Active, QPalette::HighlightedText), 0);
    dots.setDashPattern({1.0, 1.0});
    Painter.setPen(dots);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(cell.adjusted(0, 0, -1, -1));
    Painter.restore();
  }
}

void THeadwordGrid::keyPressEvent(QKeyEvent* Event) {
  // Shift changes nothing here; with Alt or Meta the key belongs to the window.
  const Qt::KeyboardModifiers mods = Event->modifiers();
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) {
    Event->ignore();
    return;
  }
  const bool ctrl = mods & Qt::ControlModifier;
  const int page = std::max(1, VisibleRowCount() - 1);
  int newRow = FRow;
  int newTop = FTopRow;
  switch (Event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // Ctrl scrolls the view and leaves the current row where it is.
      const int step = Event->key() == Qt::Key_Up ? -1 : 1;
      if (ctrl) {
        newTop += step;
      } else {
        newRow += step;
      }
      break;
    }
    case Qt::Key_PageUp:
      if (ctrl) {
        newRow = FTopRow;
      } else {
        newRow -= page;
        newTop -= page;
      }
      break;
    case Qt::Key_PageDown:
      if (ctrl) {
        newRow = FTopRow + VisibleRowCount() - 1;
      } else {
        newRow += page;
        newTop += page;
      }
      break;
    case Qt::Key_Home:
      if (ctrl) {
        newRow = 0;
        newTop = 0;
      }
      break;
    case Qt::Key_End:
      if (ctrl) {
        newRow = FRowCount - 1;
        newTop = MaxTopRow();
      }
      break;
    default:
      // Tab, Enter, Esc, letters...: accelerators and the default button need them.
      Event->ignore();
      return;
  }
  Event->accept();
  ApplyTopRow(newTop);
  if (MoveCurrentRow(newRow)) {
    ScrollRowIntoView(FRow);
    RaiseClick();
  }
}

void THeadwordGrid::mousePressEvent(QMouseEvent* Event) {
  setFocus(Qt::MouseFocusReason);
  Event->accept();
  if (Event->button() != Qt::LeftButton) {
    return;
  }
  const int pressed = RowAt(Event->position().toPoint());
  FSelecting = pressed >= 0;
  if (FSelecting) {
    MoveCurrentRow(pressed);
    ScrollRowIntoView(pressed);
  }
}

void THeadwordGrid::mouseMoveEvent(QMouseEvent* Event) {
  Event->accept();
  if (FSelecting && (Event->buttons() & Qt::LeftButton)) {
    FollowPointer(Event->position().toPoint());
  }
}

void THeadwordGrid::mouseReleaseEvent(QMouseEvent* Event) {
  Event->accept();
  if (Event->button() != Qt::LeftButton || !FSelecting) {
    return;
  }
  FollowPointer(Event->position().toPoint());
  FSelecting = false;
  RaiseClick();
}

void THeadwordGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
  setFocus(Qt::MouseFocusReason);
  Event->accept();
  if (Event->button() != Qt::LeftButton) {
    return;
  }
  // The first click of the pair has already selected the row and raised
  // OnClick; the release that ends this press raises nothing more.
  FSelecting = false;
  if (RowAt(Event->position().toPoint()) >= 0) {
    if (const auto handler = OnDblClick) {
      handler();
    }
  }
}

void THeadwordGrid::FollowPointer(const QPoint& Pos) {
  // The pointer selects among the wholly visible rows only, so a drag never
  // scrolls the view.
  const int under = FTopRow + (Pos.y() < 0 ? -1 : Pos.y() / FRowHeight);
  MoveCurrentRow(std::clamp(under, FTopRow, FTopRow + VisibleRowCount() - 1));
}

void THeadwordGrid::wheelEvent(QWheelEvent* Event) {
  HandleWheel(Event);
}

bool THeadwordGrid::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == verticalScrollBar() && Event->type() == QEvent::Wheel) {
    HandleWheel(static_cast<QWheelEvent*>(Event));
    return true;
  }
  return QAbstractScrollArea::eventFilter(Watched, Event);
}

void THeadwordGrid::HandleWheel(QWheelEvent* Event) {
  // The wheel belongs to the focused control: without the focus it does
  // nothing here, and it must not scroll a parent either.
  Event->accept();
  if (!hasFocus()) {
    return;
  }
  const int delta = Event->angleDelta().y();
  if ((delta > 0 && FWheelDelta < 0) || (delta < 0 && FWheelDelta > 0)) {
    FWheelDelta = 0;
  }
  FWheelDelta += delta;
  while (std::abs(FWheelDelta) >= kWheelNotch) {
    const bool down = FWheelDelta < 0;
    FWheelDelta += down ? kWheelNotch : -kWheelNotch;
    bool handled = false;
    if (const auto handler = down ? OnMouseWheelDown : OnMouseWheelUp) {
      handler(Event->modifiers(), Event->globalPosition().toPoint(), handled);
    }
    if (!handled && MoveCurrentRow(FRow + (down ? 1 : -1))) {
      ScrollRowIntoView(FRow);
      RaiseClick();
    }
  }
}

void THeadwordGrid::focusInEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusInEvent(Event);
  viewport()->update();
}

void THeadwordGrid::focusOutEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusOutEvent(Event);
  FWheelDelta = 0;
  viewport()->update();
}
