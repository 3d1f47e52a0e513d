// Vokabo: an English-Indonesian desktop dictionary.
#include <QApplication>

#include "ui/uMain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vokabo"));
  TMainDlg MainDlg;
  MainDlg.show();
  return QApplication::exec();
}
