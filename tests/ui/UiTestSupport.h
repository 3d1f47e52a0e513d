// Helpers shared by the window tests: a folder with dictionary files as the
// current directory, a recorder in place of message boxes, and the window.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Controls.h"
#include "MessageBox.h"
#include "TestDictionaries.h"
#include "uMain.h"

// A small English to Indonesian dictionary, and its Indonesian to English twin.
TEntries EnglishEntries();
TEntries IndonesianEntries();
// Count entries with headwords "w00000", "w00001"... for scrolling tests.
TEntries NumberedEntries(int Count);

class TWindowFixture {
 public:
  TWindowFixture();
  ~TWindowFixture();

  TTempFolder Folder;
  std::vector<TMessageBoxRequest> Boxes;

  void WriteEnglish(const TEntries& Entries);
  void WriteIndonesian(const TEntries& Entries);
  void WriteDefaults() {
    WriteEnglish(EnglishEntries());
    WriteIndonesian(IndonesianEntries());
  }

  // Creates the window in the folder, shows it and waits until it is active.
  TMainDlg& Open();
  TMainDlg& Window() { return *FWindow; }

 private:
  std::string FOldDirectory;
  std::unique_ptr<TMainDlg> FWindow;
};

// The grid row that shows Headword in the selected dictionary, or -1.
int RowOf(TMainDlg& Window, const std::string& Headword);

// Clicks grid row Row (press and release in its middle).
void ClickRow(TMainDlg& Window, int Row);
// Double-clicks grid row Row as a mouse does: press, release, the second
// press that makes the double-click, release.
void DoubleClickRow(TMainDlg& Window, int Row);
