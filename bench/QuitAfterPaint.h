// For start-up measurements: quits the application as soon as a window is
// exposed and painted. Shared by the measured window and the empty-dialog
// floor, so both stop at the same moment. Only benchmark programs use it; the
// installed vokabo runs until its window is closed.
#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

class TQuitAfterPaint : public QObject {
 public:
  // Call once Window has been shown.
  explicit TQuitAfterPaint(QWidget& Window) {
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
