// vokabo-bench-startup: Vokabo's window, built from the same library as the
// program and shown the same way, that quits once it has been painted. What
// it takes from start to exit is the start-up time to a shown window.
#include <QApplication>

#include "bench/QuitAfterPaint.h"
#include "ui/uMain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vokabo"));
  TMainDlg MainDlg;
  MainDlg.show();
  TQuitAfterPaint quitAfterPaint(MainDlg);
  return QApplication::exec();
}
