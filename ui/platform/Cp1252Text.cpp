/*
 * Converts between code page 1252 bytes and QString, one character per byte in each direction.
 */
#include "ui/platform/Cp1252Text.h"

#include <QList>
#include <QStringView>

#include "dictionary/uCodePage1252.h"

QString TextFromBytes(std::string_view Bytes) {
  // One QChar per byte, so the loop fills every uninitialized slot.
  QString text(static_cast<qsizetype>(Bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : Bytes) {
    *out++ = QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(byte))));
  }
  return text;
}

std::string BytesFromText(const QString& Text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(Text.size()));
  // Iterates whole code points, so a surrogate pair becomes a single byte.
  for (const uint character : QStringView(Text).toUcs4()) {
    const int byte = UnicodeToCp1252(character);
    bytes += byte < 0 ? kUnmappableByte : static_cast<char>(byte);
  }
  return bytes;
}
