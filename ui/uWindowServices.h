// What the main window asks of the system, passed in when it is created:
// the real services by default, stand-ins in tests.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "dictionary/uFileSource.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/OpenUrl.h"

// The folder an installed copy keeps its default dictionaries in: the install
// prefix's data folder, fixed when the program is built.
extern const char* const InstalledDictionaryFolder;

struct TWindowServices {
  // Opens the dictionary files.
  TFileOpener OpenFile = OpenFileForReading;
  // Where the dictionaries are opened from when the current folder holds
  // neither file; empty for nowhere else.
  std::string InstalledFolder = InstalledDictionaryFolder;
  // Shows an error box and returns once the user has dismissed it.
  std::function<void(const TMessageBoxRequest& Request)> ShowErrorBox = ::ShowErrorBox;
  // Opens a web address in the user's browser.
  std::function<void(const QString& Address)> OpenUrl = OpenInBrowser;
};
