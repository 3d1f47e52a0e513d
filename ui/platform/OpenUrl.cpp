/*
 * Passes Address to Qt's desktop services and discards the returned success flag.
 */
#include "ui/platform/OpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

void OpenInBrowser(const QString& Address) {
  QDesktopServices::openUrl(QUrl(Address));
}
