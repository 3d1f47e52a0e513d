#include "HeadwordGrid.h"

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
  const int Row = FTopRow + Pos.y() / FRowHeight;
  return Row < FRowCount ? Row : -1;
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
  const int LastWhole = FTopRow + RowsThatFit() - 1;
  if (Row < FTopRow) {
    ApplyTopRow(Row);
  } else if (Row > LastWhole) {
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
  const int Top = std::clamp(FTopRow, 0, MaxTopRow());
  QScrollBar* Bar = verticalScrollBar();
  // A smaller range may clamp the bar's value, and so FTopRow, on its own.
  Bar->setRange(0, MaxTopRow());
  Bar->setSingleStep(1);
  Bar->setPageStep(RowsThatFit());
  FTopRow = Top;
  Bar->setValue(Top);
  viewport()->update();
}

void THeadwordGrid::RaiseClick() {
  // A copy, so a handler that replaces OnClick does not destroy what runs.
  if (const auto Handler = OnClick) {
    Handler();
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
  QPainter Painter(viewport());
  TGridCanvas Canvas(Painter);
  const int Width = ClientWidth();
  const int Height = ClientHeight();
  // Rows that touch the client area, the partly visible last one included.
  const int RowsOnScreen = (Height + FRowHeight - 1) / FRowHeight;
  const int LastRow = std::min(FRowCount - 1, FTopRow + RowsOnScreen - 1);
  for (int ARow = FTopRow; ARow <= LastRow; ++ARow) {
    PaintRow(ARow, Painter, Canvas);
  }

  const QColor Base = palette().color(QPalette::Active, QPalette::Base);
  const int CellsBottom = (LastRow - FTopRow + 1) * FRowHeight;
  Painter.fillRect(QRect(FColWidth, 0, Width - FColWidth, CellsBottom), Base);
  Painter.fillRect(QRect(0, CellsBottom, Width, Height - CellsBottom), Base);
}

void THeadwordGrid::PaintRow(int ARow, QPainter& Painter, TGridCanvas& Canvas) {
  // The Active group keeps the current row in the highlight colours while the
  // window is in the background too.
  const QPalette& Colors = palette();
  const bool Current = ARow == FRow;
  const QRect Cell(0, (ARow - FTopRow) * FRowHeight, FColWidth, FRowHeight);
  Canvas.Font = font();
  Canvas.BrushColor =
      Colors.color(QPalette::Active, Current ? QPalette::Highlight : QPalette::Base);
  Canvas.FontColor =
      Colors.color(QPalette::Active, Current ? QPalette::HighlightedText : QPalette::Text);
  Canvas.ClipRect = Cell;
  Canvas.FillRect(Cell);
  if (const auto DrawCell = OnDrawCell) {
    DrawCell(0, ARow, Cell, Current ? TGridDrawState::Selected : TGridDrawState::Normal, Canvas);
  }
  // The focus widget of a background window still owns the focus rectangle.
  if (Current && window()->focusWidget() == this) {
    Painter.save();
    QPen Dots(Colors.color(QPalette::Active, QPalette::HighlightedText), 0);
    Dots.setDashPattern({1.0, 1.0});
    Painter.setPen(Dots);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(Cell.adjusted(0, 0, -1, -1));
    Painter.restore();
  }
}

void THeadwordGrid::keyPressEvent(QKeyEvent* Event) {
  // Shift changes nothing here; with Alt or Meta the key belongs to the window.
  const Qt::KeyboardModifiers Mods = Event->modifiers();
  if (Mods & (Qt::AltModifier | Qt::MetaModifier)) {
    Event->ignore();
    return;
  }
  const bool Ctrl = Mods & Qt::ControlModifier;
  const int Page = std::max(1, VisibleRowCount() - 1);
  int NewRow = FRow;
  int NewTop = FTopRow;
  switch (Event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // Ctrl scrolls the view and leaves the current row where it is.
      const int Step = Event->key() == Qt::Key_Up ? -1 : 1;
      if (Ctrl) {
        NewTop += Step;
      } else {
        NewRow += Step;
      }
      break;
    }
    case Qt::Key_PageUp:
      if (Ctrl) {
        NewRow = FTopRow;
      } else {
        NewRow -= Page;
        NewTop -= Page;
      }
      break;
    case Qt::Key_PageDown:
      if (Ctrl) {
        NewRow = FTopRow + VisibleRowCount() - 1;
      } else {
        NewRow += Page;
        NewTop += Page;
      }
      break;
    case Qt::Key_Home:
      if (Ctrl) {
        NewRow = 0;
        NewTop = 0;
      }
      break;
    case Qt::Key_End:
      if (Ctrl) {
        NewRow = FRowCount - 1;
        NewTop = MaxTopRow();
      }
      break;
    default:
      // Tab, Enter, Esc, letters...: accelerators and the default button need them.
      Event->ignore();
      return;
  }
  Event->accept();
  ApplyTopRow(NewTop);
  if (MoveCurrentRow(NewRow)) {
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
  const int Pressed = RowAt(Event->position().toPoint());
  FSelecting = Pressed >= 0;
  if (FSelecting) {
    MoveCurrentRow(Pressed);
    ScrollRowIntoView(Pressed);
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
    if (const auto Handler = OnDblClick) {
      Handler();
    }
  }
}

void THeadwordGrid::FollowPointer(const QPoint& Pos) {
  // The pointer selects among the wholly visible rows only, so a drag never
  // scrolls the view.
  const int Under = FTopRow + (Pos.y() < 0 ? -1 : Pos.y() / FRowHeight);
  MoveCurrentRow(std::clamp(Under, FTopRow, FTopRow + VisibleRowCount() - 1));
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
  const int Delta = Event->angleDelta().y();
  if ((Delta > 0 && FWheelDelta < 0) || (Delta < 0 && FWheelDelta > 0)) {
    FWheelDelta = 0;
  }
  FWheelDelta += Delta;
  while (std::abs(FWheelDelta) >= kWheelNotch) {
    const bool Down = FWheelDelta < 0;
    FWheelDelta += Down ? kWheelNotch : -kWheelNotch;
    bool Handled = false;
    if (const auto Handler = Down ? OnMouseWheelDown : OnMouseWheelUp) {
      Handler(Event->modifiers(), Event->globalPosition().toPoint(), Handled);
    }
    if (!Handled && MoveCurrentRow(FRow + (Down ? 1 : -1))) {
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
