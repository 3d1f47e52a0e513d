// vokabo-bench-empty-dialog [--text]: the floor start-up is measured against,
// an empty Qt dialog of the size of Vokabo's window, shown the same way. With
// --text it shows one line of text, which is what loading and drawing a font
// costs. With VOKABO_EXIT_AFTER_SHOW set it quits once the dialog is on
// screen, as vokabo does.
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "ExitAfterShow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.resize(453, 361);
  if (argc > 1 && QByteArray(argv[1]) == "--text") {
    new QLabel(QStringLiteral("English - Indonesian"), &dialog);
  }
  dialog.show();
  TExitAfterShow exitAfterShow(dialog);
  return QApplication::exec();
}
