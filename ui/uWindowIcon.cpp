#include "ui/uWindowIcon.h"

#include <QString>

// The resource lives in a static library: it is registered on first use.
// Outside any namespace, as the registration macro requires.
static void RegisterIconResource() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(vokabo);
    return true;
  }();
  (void)registered;
}

QIcon VokaboIcon() {
  RegisterIconResource();
  // Drawing the SVG needs Qt's SVG icon engine (package libqt6svg6), which
  // is loaded as a plug-in: the program does not link it.
  return QIcon::fromTheme(QStringLiteral("vokabo"), QIcon(QStringLiteral(":/vokabo.svg")));
}
