/*
 * Adds to Qt's radio button and label the behaviour this window needs: a radio button whose focus
 * policy follows its checked state and whose accelerator activates it, and a label that calls
 * OnClick on a left click.
 */
#include "ui/platform/Controls.h"

#include <QMouseEvent>

TRadioButton::TRadioButton(const QString& Caption, QWidget* Parent)
    : QRadioButton(Caption, Parent) {
  auto followChecked = [this](bool Checked) {
    // Unchecked buttons take focus only by click, so Tab reaches a group only through its checked
    // button.
    setFocusPolicy(Checked ? Qt::StrongFocus : Qt::ClickFocus);
  };
  connect(this, &QAbstractButton::toggled, this, followChecked);
  followChecked(isChecked());
}

void TRadioButton::Activate() {
  setFocus(Qt::ShortcutFocusReason);
  setChecked(true);
}

bool TRadioButton::event(QEvent* Event) {
  if (Event->type() == QEvent::Shortcut) {  // its accelerator
    Activate();
    return true;
  }
  return QRadioButton::event(Event);
}

TLinkLabel::TLinkLabel(const QString& Caption, QWidget* Parent) : QLabel(Caption, Parent) {
  setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* Event) {
  // Fires only when the release lands inside the label, so dragging off cancels the click. An
  // empty OnClick does nothing.
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()) &&
      OnClick) {
    OnClick();
  }
  QLabel::mouseReleaseEvent(Event);
}
