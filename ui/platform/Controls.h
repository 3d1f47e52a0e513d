// Small control variants the window needs beyond Qt's own behaviour.
#pragma once

#include <QLabel>
#include <QRadioButton>
#include <functional>

// A radio button whose accelerator moves the focus to it, which checks it,
// as moving the focus onto a radio button does. It is a tab stop only while
// it is checked.
class TRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  TRadioButton(const QString& Caption, QWidget* Parent);

  // Moves the focus to the button and checks it.
  void Activate();

 protected:
  bool event(QEvent* Event) override;
};

// A label that raises OnClick when it is clicked.
class TLinkLabel : public QLabel {
  Q_OBJECT

 public:
  TLinkLabel(const QString& Caption, QWidget* Parent);

  std::function<void()> OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* Event) override;
};
