/*
 * Keeps each child with bounds in the parent's coordinates for size FSize. On each setGeometry,
 * FollowAnchors first shifts the unaligned bounds by the change in size, then ArrangeAndApply cuts
 * the aligned controls out of the parent's area and applies every bound to its widget. Bounds are
 * changed in place, so successive resizes add up.
 */
#include "ui/platform/ControlLayout.h"

#include <QWidget>
#include <algorithm>

TControlLayout::TControlLayout(QWidget* Parent, const QSize& DesignSize)
    : QLayout(Parent), FDesignSize(DesignSize), FSize(DesignSize) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
  // The parent may shrink below its design size; controls then shrink or leave.
  setSizeConstraint(QLayout::SetNoConstraint);
}

// The layout owns the items it holds. Items removed with takeAt are no longer in FControls and are
// not deleted here.
TControlLayout::~TControlLayout() {
  for (TPlacedControl& control : FControls) {
    delete control.Item;
  }
}

void TControlLayout::AddControl(QWidget* Control, const QRect& Bounds, TAlign Align,
                                TAnchors Anchors) {
  // Makes Control a child of the layout's widget before it is placed.
  addChildWidget(Control);
  FControls.push_back({new QWidgetItem(Control), Bounds, Align, Anchors});
  // Placed at once, so that sizes are right before the window is first shown.
  ArrangeAndApply();
}

// Null for a widget that was never added or was taken out.
TControlLayout::TPlacedControl* TControlLayout::Find(const QWidget* Control) {
  for (TPlacedControl& control : FControls) {
    if (control.Item->widget() == Control) {
      return &control;
    }
  }
  return nullptr;
}

const TControlLayout::TPlacedControl* TControlLayout::Find(const QWidget* Control) const {
  return const_cast<TControlLayout*>(this)->Find(Control);
}

// An empty rect for an unknown control; SetWidth and SetHeight then pass it to SetBounds, which
// ignores unknown controls.
QRect TControlLayout::Bounds(const QWidget* Control) const {
  const TPlacedControl* control = Find(Control);
  return control != nullptr ? control->Bounds : QRect();
}

void TControlLayout::SetBounds(QWidget* Control, const QRect& Bounds) {
  if (TPlacedControl* control = Find(Control)) {
    control->Bounds = Bounds;
    ArrangeAndApply();
  }
}

void TControlLayout::SetWidth(QWidget* Control, int Width) {
  QRect bounds = Bounds(Control);
  bounds.setWidth(Width);
  SetBounds(Control, bounds);
}

void TControlLayout::SetHeight(QWidget* Control, int Height) {
  QRect bounds = Bounds(Control);
  bounds.setHeight(Height);
  SetBounds(Control, bounds);
}

void TControlLayout::addItem(QLayoutItem* Item) {
  // Controls come through AddControl with their bounds; others are placed as
  // they stand.
  const QRect bounds = Item->widget() != nullptr ? Item->widget()->geometry() : QRect();
  // Items added this way stay unaligned and anchored left and top. An item without a widget starts
  // with an empty rect.
  FControls.push_back({Item, bounds, TAlign::None, akLeft | akTop});
}

int TControlLayout::count() const {
  return static_cast<int>(FControls.size());
}

QLayoutItem* TControlLayout::itemAt(int Index) const {
  return (Index >= 0 && Index < count()) ? FControls[static_cast<size_t>(Index)].Item : nullptr;
}

// Ownership of the item passes to the caller.
QLayoutItem* TControlLayout::takeAt(int Index) {
  if (Index < 0 || Index >= count()) {
    return nullptr;
  }
  QLayoutItem* item = FControls[static_cast<size_t>(Index)].Item;
  FControls.erase(FControls.begin() + Index);
  return item;
}

QSize TControlLayout::sizeHint() const {
  return FDesignSize;
}

// Zero lets the parent shrink below its design size.
QSize TControlLayout::minimumSize() const {
  return QSize(0, 0);
}

void TControlLayout::setGeometry(const QRect& Rect) {
  // Anchors follow first so that the aligned controls are then fitted to the new size.
  QLayout::setGeometry(Rect);
  FollowAnchors(Rect.size());
  ArrangeAndApply();
}

void TControlLayout::FollowAnchors(const QSize& NewSize) {
  // For example, going from 400x300 to 500x280 gives dx 100 and dy -20. A control 80 wide anchored
  // left and right grows to 180, and one anchored only at the bottom moves up 20.
  const int dx = NewSize.width() - FSize.width();
  const int dy = NewSize.height() - FSize.height();
  FSize = NewSize;
  for (TPlacedControl& control : FControls) {
    // Aligned controls get their bounds from ArrangeAndApply instead.
    if (control.Align != TAlign::None) {
      continue;
    }
    QRect& bounds = control.Bounds;
    if (control.Anchors.testFlag(akRight)) {
      if (control.Anchors.testFlag(akLeft)) {
        bounds.setWidth(bounds.width() + dx);
      } else {
        bounds.translate(dx, 0);
      }
    }
    if (control.Anchors.testFlag(akBottom)) {
      if (control.Anchors.testFlag(akTop)) {
        bounds.setHeight(bounds.height() + dy);
      } else {
        bounds.translate(0, dy);
      }
    }
  }
}

void TControlLayout::ArrangeAndApply() {
  // Starts as the whole parent area; each aligned control cuts its strip out of it.
  QRect free(QPoint(0, 0), FSize);
  auto place = [&](TAlign Align) {
    for (TPlacedControl& control : FControls) {
      if (control.Align != Align) {
        continue;
      }
      QRect& bounds = control.Bounds;
      switch (Align) {
        case TAlign::Bottom:
          // QRect's bottom is inclusive, hence the +1 and -1. With free 0..299 and a height of 20,
          // the control spans 280..299 and free ends at 279.
          bounds = QRect(free.left(), free.bottom() + 1 - bounds.height(), free.width(),
                         bounds.height());
          free.setBottom(bounds.top() - 1);
          break;
        case TAlign::Left:
          // Keeps its width and takes the whole free height.
          bounds = QRect(free.left(), free.top(), bounds.width(), free.height());
          free.setLeft(bounds.right() + 1);
          break;
        case TAlign::Client:
          // Every Client control takes the same remaining area.
          bounds = free;
          break;
        case TAlign::None:
          break;
      }
    }
  };
  // Bottom goes first, so left strips stop above the bottom bar.
  place(TAlign::Bottom);
  place(TAlign::Left);
  place(TAlign::Client);
  for (const TPlacedControl& control : FControls) {
    // Bounds may go negative while the parent is small; widgets cannot.
    const QRect& b = control.Bounds;
    const QRect shown(b.left(), b.top(), std::max(0, b.width()), std::max(0, b.height()));
    // Widgets are placed directly: a layout item would impose size hints.
    if (QWidget* widget = control.Item->widget()) {
      widget->setGeometry(shown);
    } else {
      control.Item->setGeometry(shown);
    }
  }
}
