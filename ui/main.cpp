// Vokabo: an English-Indonesian desktop dictionary.
#include <QApplication>

#include "ExitAfterShow.h"
#include "uMain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vokabo"));
  TMainDlg MainDlg;
  MainDlg.show();
  TExitAfterShow exitAfterShow(MainDlg);
  return QApplication::exec();
}
