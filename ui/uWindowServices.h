// What the main window asks of the system, passed in when it is created:
// the real services by default, stand-ins in tests.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "dictionary/uDictionaryFiles.h"
#include "dictionary/uFileSource.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/OpenUrl.h"

// The folder an installed copy keeps its default dictionaries in: the install
// prefix's data folder, fixed when the program is built.
extern const char* const InstalledDictionaryFolder;

struct TWindowServices {
  // Opens the dictionary files.
  TFileOpener OpenFile = OpenFileForReading;
  // Where each dictionary file is looked for after the current folder: the
  // user's own folder, then the installed one; empty for none.
  std::string UserFolder = UserDictionaryFolder();
  std::string InstalledFolder = InstalledDictionaryFolder;
  // Shows an error box and returns once the user has dismissed it.
  std::function<void(const TMessageBoxRequest& Request)> ShowErrorBox = ::ShowErrorBox;
  // Opens a web address in the user's browser.
  std::function<void(const QString& Address)> OpenUrl = OpenInBrowser;
};
