// Vokabo: an English-Indonesian desktop dictionary.
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "uMain.h"

namespace {

// For start-up measurements only (script/bench): with VOKABO_EXIT_AFTER_SHOW
// set, the program quits as soon as its window is exposed and painted.
class TQuitWhenExposed : public QObject {
 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Expose && static_cast<QWindow*>(Watched)->isExposed()) {
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);  // after the paint
    }
    return false;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vokabo"));
  TMainDlg MainDlg;
  MainDlg.show();
  TQuitWhenExposed quitter;
  if (qEnvironmentVariableIsSet("VOKABO_EXIT_AFTER_SHOW")) {
    MainDlg.windowHandle()->installEventFilter(&quitter);
    if (MainDlg.windowHandle()->isExposed()) {
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
  }
  return QApplication::exec();
}
