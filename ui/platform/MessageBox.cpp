#include "ui/platform/MessageBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

namespace {

// Ctrl+C copies the whole box, as the system's message boxes on Windows do:
// its caption, its text (and informative text) and its buttons, each between
// separator lines.
void LetCtrlCCopyTheBox(QMessageBox& Box) {
  auto* copy = new QAction(&Box);
  copy->setShortcut(QKeySequence::Copy);
  QObject::connect(copy, &QAction::triggered, &Box, [&Box] {
    const QString separator = QStringLiteral("---------------------------\n");
    QString text = separator + Box.windowTitle() + QLatin1Char('\n') + separator + Box.text() +
                   QLatin1Char('\n') + separator;
    if (!Box.informativeText().isEmpty()) {
      text += Box.informativeText() + QLatin1Char('\n') + separator;
    }
    for (const QAbstractButton* button : Box.buttons()) {
      text += button->text().remove(QLatin1Char('&')) + QStringLiteral("   ");
    }
    text += QLatin1Char('\n') + separator;
    QApplication::clipboard()->setText(text);
  });
  Box.addAction(copy);
}

}  // namespace

void ShowErrorBox(const TMessageBoxRequest& Request) {
  QMessageBox box(QMessageBox::Critical, Request.Caption, Request.Text, QMessageBox::Ok,
                  Request.Owner);
  box.setObjectName("ErrorBox");
  box.setInformativeText(Request.InformativeText);
  LetCtrlCCopyTheBox(box);
  box.exec();
}
