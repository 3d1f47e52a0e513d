// Places a widget's children the way classic form designers do: each child
// has explicit bounds, may be aligned to an edge of the parent (filling that
// edge) or to the rest of the client area, and otherwise keeps its distance to
// each anchored edge as the parent is resized. Aligned controls are placed
// bottom first, then left (in the order added), then the rest of the area.
#pragma once

#include <QFlags>
#include <QLayout>
#include <QRect>
#include <vector>

enum class TAlign { None, Left, Bottom, Client };

enum TAnchor {
  akLeft = 0x1,
  akTop = 0x2,
  akRight = 0x4,
  akBottom = 0x8,
};
Q_DECLARE_FLAGS(TAnchors, TAnchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

class TControlLayout : public QLayout {
 public:
  // DesignSize is the parent's client size that the bounds given are for.
  TControlLayout(QWidget* Parent, const QSize& DesignSize);
  ~TControlLayout() override;

  void AddControl(QWidget* Control, const QRect& Bounds, TAlign Align = TAlign::None,
                  TAnchors Anchors = akLeft | akTop);

  // The control's bounds as last placed, in the parent's coordinates.
  QRect Bounds(const QWidget* Control) const;
  void SetBounds(QWidget* Control, const QRect& Bounds);
  void SetWidth(QWidget* Control, int Width);
  void SetHeight(QWidget* Control, int Height);

  // QLayout
  void addItem(QLayoutItem* Item) override;
  int count() const override;
  QLayoutItem* itemAt(int Index) const override;
  QLayoutItem* takeAt(int Index) override;
  void setGeometry(const QRect& Rect) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;

 private:
  struct TPlacedControl {
    QLayoutItem* Item;
    QRect Bounds;
    TAlign Align;
    TAnchors Anchors;
  };
  TPlacedControl* Find(const QWidget* Control);
  const TPlacedControl* Find(const QWidget* Control) const;
  void FollowAnchors(const QSize& NewSize);
  void ArrangeAndApply();

  std::vector<TPlacedControl> FControls;
  QSize FDesignSize;
  QSize FSize;  // the parent size the bounds are for
};
