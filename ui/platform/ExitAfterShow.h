// For start-up measurements only: with VOKABO_EXIT_AFTER_SHOW set in the
// environment, a program quits as soon as its window is exposed and painted.
// Shared by the program and the empty-dialog floor it is measured against, so
// both stop at the same moment.
#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

class TExitAfterShow : public QObject {
 public:
  // Call once Window has been shown.
  explicit TExitAfterShow(QWidget& Window) {
    if (!qEnvironmentVariableIsSet("VOKABO_EXIT_AFTER_SHOW")) {
      return;
    }
    Window.windowHandle()->installEventFilter(this);
    if (Window.windowHandle()->isExposed()) {
      QuitSoon();
    }
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Expose && static_cast<QWindow*>(Watched)->isExposed()) {
      QuitSoon();
    }
    return false;
  }

 private:
  static void QuitSoon() {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);  // after the paint
  }
};
