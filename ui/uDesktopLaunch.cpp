/*
 * Runs the window program. The command line is read first, with no display. Plain words are then
 * offered to a running window over its socket. Only when that fails does Qt start. Then the
 * selection is read, the single-instance check runs, and the window opens with its saved state.
 * Later starts' requests arrive through the handler.
 */
#include "ui/uDesktopLaunch.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "ui/uHandoverMessage.h"
#include "ui/uLaunchOptions.h"
#include "ui/uMain.h"
#include "ui/uSelectionText.h"
#include "ui/uSingleInstance.h"
#include "ui/uWindowIcon.h"
#include "ui/uWindowSettings.h"

namespace {

// The most characters of words from the command line; a message to the
// running window holds them whole.
constexpr int kMaxWordsCharacters = 1000;

void BringToFront(QWidget& Window) {
  Window.setWindowState((Window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  Window.show();
  Window.raise();
  Window.activateWindow();
}

}  // namespace

int RunWindowProgram(int argc, char** argv) {
  TLaunchOptions options;
  const int status = ReadLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), options,
                                       std::cout, std::cerr);
  // Help, version and usage errors end here. If the help or version text could not be written, the
  // status becomes 2.
  if (status != kOpenTheWindow) {
    std::cout.flush();
    return std::cout ? status : 2;
  }
  QString words = OutsideText(QString::fromLocal8Bit(options.Words.c_str()), kMaxWordsCharacters);
  // When OutsideText gives back fewer characters than the command line held, the start fails with
  // usage status 2. The words are not cut silently.
  if (words.size() < QString::fromLocal8Bit(options.Words.c_str()).size()) {
    std::cerr << "vokabo: give at most " << kMaxWordsCharacters << " characters of words\n";
    return 2;
  }

  // Words need no display to be handed over: most second starts end here.
  const QString socketPath = HandoverSocketPath();
  // Reading the selection needs the display, so --selection skips this early hand-over.
  if (!options.Selection) {
    THandover request;
    request.Lookup = !words.trimmed().isEmpty();
    request.Direction = options.Direction;
    request.Text = request.Lookup ? words.toUtf8().toStdString() : std::string();
    if (HandOverWithoutDisplay(socketPath, HandoverMessage(request))) {
      return 0;
    }
  }

  // Qt reads no options of its own from this command line.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("Vokabo"));
  QApplication::setWindowIcon(VokaboIcon());
  if (options.Selection) {
    words = OutsideText(SelectedText(), kMaxSelectionCharacters);
  }
  THandover request;
  // Blank words or a blank selection turn the request into a plain raise.
  request.Lookup = options.WantsLookup() && !words.trimmed().isEmpty();
  request.Direction = options.Direction;
  request.Text = request.Lookup ? words.toUtf8().toStdString() : std::string();

  TSingleInstance instance(socketPath);
  // If another window already runs, it receives the request and this start exits with 0.
  if (instance.Start(HandoverMessage(request)) == TSingleInstance::TRole::HandedOver) {
    return 0;
  }

  TMainDlg MainDlg;
  const QString settingsPath = WindowSettingsPath();
  const std::optional<TWindowState> saved = ReadWindowSettings(settingsPath);
  // Saved state is applied both before and after show.
  if (saved) {
    ApplyBeforeShow(MainDlg, *saved);
  }
  MainDlg.show();
  if (saved) {
    ApplyAfterShow(MainDlg, *saved);
  }
  if (request.Lookup) {
    MainDlg.LookUpFromOutside(words, request.Direction);
  }
  // The handler is set after the start's own lookup, so that lookup comes first.
  instance.SetHandler([&MainDlg](const THandover& Handover) {
    BringToFront(MainDlg);
    if (Handover.Lookup) {
      MainDlg.LookUpFromOutside(QString::fromStdString(Handover.Text), Handover.Direction);
    }
  });
  const int result = QApplication::exec();
  // The window's state is saved after the event loop ends, whatever status it returns.
  WriteWindowSettings(settingsPath, StateOf(MainDlg));
  return result;
}
