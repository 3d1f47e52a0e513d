// Helpers shared by the window tests: a folder with dictionary files as the
// current directory, stand-ins for the window's services, the window, and its
// controls found by their names.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/uFileSource.h"
#include "tests/fixtures/TestDictionaries.h"
#include "ui/platform/Controls.h"
#include "ui/platform/HeadwordGrid.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/RichPane.h"
#include "ui/platform/Splitter.h"
#include "ui/uMain.h"

class QLineEdit;
class QMenu;
class QPushButton;

// A small English to Indonesian dictionary, and its Indonesian to English twin.
TEntries EnglishEntries();
TEntries IndonesianEntries();
// Count entries with headwords "w00000", "w00001"... for scrolling tests.
TEntries NumberedEntries(int Count);

// The window's controls, found by their object names.
struct TControls {
  explicit TControls(QWidget& Window);

  QWidget& Window;
  QLineEdit& Edit1;
  QPushButton& Button1;
  TRadioButton& RadioButton1;
  TRadioButton& RadioButton2;
  TLinkLabel& Label2;
  QWidget& Panel2;
  QWidget& Panel3;
  THeadwordGrid& StringGrid1;
  TSplitter& Splitter1;
  QPushButton& Button2;
  QPushButton& Button3;
  QPushButton& Button4;
  TRichPane& RichEdit1;
  QMenu& PopupMenu1;
};

class TWindowFixture {
 public:
  TWindowFixture();
  ~TWindowFixture();

  TTempFolder Folder;
  // The window's services: message boxes and web pages are recorded; files
  // open with OpenFile, the real opener unless a test changes it before Open.
  std::vector<TMessageBoxRequest> Boxes;
  QStringList OpenedUrls;
  TFileOpener OpenFile = OpenFileForReading;
  // The installed dictionary folder the window falls back to; none unless a
  // test sets one, whatever is installed on the machine.
  std::string InstalledFolder;
  // The user's own dictionary folder, looked in before the installed one;
  // none unless a test sets one.
  std::string UserFolder;

  void WriteEnglish(const TEntries& Entries);
  void WriteIndonesian(const TEntries& Entries);
  void WriteDefaults() {
    WriteEnglish(EnglishEntries());
    WriteIndonesian(IndonesianEntries());
  }

  // Creates the window in the folder, shows it and waits until it is active.
  TControls& Open();
  TMainDlg& Window() { return *FWindow; }

  // The row of the first entry with Headword in the dictionary the window
  // shows (the one whose radio button is checked), or -1.
  int RowOf(const std::string& Headword) const;

 private:
  std::string FOldDirectory;
  std::unique_ptr<TMainDlg> FWindow;
  std::unique_ptr<TControls> FControls;
};

// Clicks grid row Row (press and release in its middle).
void ClickRow(THeadwordGrid& Grid, int Row);
// Double-clicks grid row Row as a mouse does: press, release, the second
// press that makes the double-click, release.
void DoubleClickRow(THeadwordGrid& Grid, int Row);

// The pane's text as it shows it: its lines, each followed by "\n", every
// character as inserted (a no-break space stays one).
QString PaneText(const TRichPane& Pane);
// The font styles of the character at Position of the pane.
TFontStyles StylesAt(const TRichPane& Pane, int Position);
// Where the link of the character at Position of the pane leads; empty when
// it is no link.
QString HrefAt(const TRichPane& Pane, int Position);
// Clicks the middle of the character at Position of the pane.
void ClickPaneAt(TRichPane& Pane, int Position);
// Lines, each followed by "\n".
QString Lines(const std::vector<const char*>& Lines);
