/*
 * Resizes the control before the bar by dragging. A press records the pointer's x and the
 * control's current width, and grabs the keyboard. Each move recomputes the width and moves a
 * hatched line to where the control's right edge would fall. Release hands the width to the
 * layout; Escape drops it. The bar itself does not move until release, so pointer positions in its
 * own coordinates stay comparable for the whole drag.
 */
#include "ui/platform/Splitter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/platform/ControlLayout.h"

namespace {

// The hatched line is a sibling of the bar on the parent, so it can lie over other controls. It
// ignores the mouse, so the drag's events keep reaching the bar.
class TDragLine : public QWidget {
 public:
  explicit TDragLine(QWidget* Parent) : QWidget(Parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(palette().color(QPalette::WindowText), Qt::Dense4Pattern));
  }
};

}  // namespace

TSplitter::TSplitter(QWidget* Parent, TControlLayout& Layout, QWidget& Control)
    : QWidget(Parent), FLayout(Layout), FControl(Control), FDragLine(new TDragLine(Parent)) {
  setCursor(Qt::SplitHCursor);
  setFocusPolicy(Qt::NoFocus);
}

void TSplitter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
}

// Width moves one for one with the pointer. For example, start 200, press at x 3, pointer at -180
// gives 17, which collapses to 0. With parent 800, bar 5 and MinSize 30, the width is capped at
// 765.
int TSplitter::NewSizeFor(int X) const {
  int size = FStartSize + (X - FPressX);
  // Leave MinSize for the controls after the splitter.
  const int maxSize = parentWidget()->width() - width() - FMinSize;
  size = std::min(size, maxSize);
  return size <= FMinSize ? 0 : size;
}

void TSplitter::ShowDragLine(int ControlWidth) {
  // The line sits at the control's left edge plus the proposed width, as wide as the bar and as
  // tall as the control. It is raised so that it draws above the siblings it crosses.
  const QRect control = FLayout.Bounds(&FControl);
  FDragLine->setGeometry(control.left() + ControlWidth, control.top(), width(), control.height());
  FDragLine->raise();
  FDragLine->show();
}

void TSplitter::mousePressEvent(QMouseEvent* Event) {
  // A second press during a drag is ignored, so the start values stay those of the first press.
  if (Event->button() != Qt::LeftButton || FDragging) {
    return;
  }
  FDragging = true;
  FPressX = Event->position().toPoint().x();
  FStartSize = FLayout.Bounds(&FControl).width();
  FNewSize = FStartSize;
  grabKeyboard();  // Escape must reach the splitter wherever the focus is
  ShowDragLine(FNewSize);
}

void TSplitter::mouseMoveEvent(QMouseEvent* Event) {
  if (FDragging) {
    FNewSize = NewSizeFor(Event->position().toPoint().x());
    ShowDragLine(FNewSize);
  }
}

void TSplitter::mouseReleaseEvent(QMouseEvent* Event) {
  if (FDragging && Event->button() == Qt::LeftButton) {
    FNewSize = NewSizeFor(Event->position().toPoint().x());
    EndDrag(true);
  }
}

void TSplitter::keyPressEvent(QKeyEvent* Event) {
  if (FDragging && Event->key() == Qt::Key_Escape) {
    EndDrag(false);
    return;
  }
  QWidget::keyPressEvent(Event);
}

void TSplitter::EndDrag(bool Apply) {
  // The keyboard grab taken at the press is released on both ends. A cancelled drag leaves the
  // width as it was but still runs OnMoved.
  FDragging = false;
  releaseKeyboard();
  FDragLine->hide();
  if (Apply) {
    FLayout.SetWidth(&FControl, FNewSize);
  }
  if (OnMoved) {
    OnMoved();
  }
}
