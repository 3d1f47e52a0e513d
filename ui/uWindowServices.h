// What the main window asks of the system, passed in when it is created:
// the real services by default, stand-ins in tests.
#pragma once

#include <QString>
#include <functional>

#include "MessageBox.h"
#include "OpenUrl.h"
#include "uFileSource.h"

struct TWindowServices {
  // Opens the dictionary files.
  TFileOpener OpenFile = OpenFileForReading;
  // Shows an error box and returns once the user has dismissed it.
  std::function<void(const TMessageBoxRequest& Request)> ShowErrorBox = ::ShowErrorBox;
  // Opens a web address in the user's browser.
  std::function<void(const QString& Address)> OpenUrl = OpenInBrowser;
};
