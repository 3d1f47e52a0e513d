#include "ui/platform/Fonts.h"

#include <QStringList>

namespace {

void RegisterSubstitutes() {
  // The function-local static runs the lambda on the first call only, and C++ makes that
  // initialisation thread-safe.
  static const bool registered = [] {
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans Condensed"),
                                                          QStringLiteral("Liberation Sans Narrow"),
                                                          QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"),
                                                           QStringLiteral("Bitstream Vera Sans")});
    return true;
  }();
  (void)registered;
}

}  // namespace

QFont PixelFont(const char* Family, int PixelSize) {
  RegisterSubstitutes();
  QFont font(QString::fromLatin1(Family));
  font.setPixelSize(PixelSize);
  return font;
}
