#include "MessageBox.h"

#include <QMessageBox>

namespace {
TMessageBoxHook& Hook() {
  static TMessageBoxHook hook;
  return hook;
}
}  // namespace

void SetMessageBoxHook(TMessageBoxHook NewHook) {
  Hook() = std::move(NewHook);
}

void ShowErrorBox(QWidget* Owner, const QString& Text, const QString& Caption) {
  if (Hook()) {
    Hook()({Owner, Text, Caption});
    return;
  }
  QMessageBox box(QMessageBox::Critical, Caption, Text, QMessageBox::Ok, Owner);
  box.setObjectName("ErrorBox");
  box.exec();
}
