// vokabo-bench-empty-dialog [--text] [--stay]: the floor start-up is measured
// against, an empty Qt dialog of the size of Vokabo's window, shown the same
// way. With --text it shows one line of text, which is what loading and
// drawing a font costs. It quits once the dialog is on screen, as
// vokabo-bench-startup does; with --stay it runs until closed, for measuring
// the memory of a running window.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <memory>

#include "bench/QuitAfterPaint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments();
  QDialog dialog;
  dialog.resize(453, 361);
  if (arguments.contains(QStringLiteral("--text"))) {
    new QLabel(QStringLiteral("English - Indonesian"), &dialog);
  }
  dialog.show();
  std::unique_ptr<TQuitAfterPaint> quitAfterPaint;
  if (!arguments.contains(QStringLiteral("--stay"))) {
    quitAfterPaint = std::make_unique<TQuitAfterPaint>(dialog);
  }
  return QApplication::exec();
}
