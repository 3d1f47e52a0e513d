#include "OpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<void(const QString&)>& Hook() {
  static std::function<void(const QString&)> hook;
  return hook;
}
}  // namespace

void SetOpenUrlHook(std::function<void(const QString&)> NewHook) {
  Hook() = std::move(NewHook);
}

void OpenInBrowser(const QString& Address) {
  if (Hook()) {
    Hook()(Address);
    return;
  }
  QDesktopServices::openUrl(QUrl(Address));
}
