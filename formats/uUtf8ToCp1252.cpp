#include "formats/uUtf8ToCp1252.h"

#include "dictionary/uCodePage1252.h"
#include "formats/uTransliteration.h"

namespace {

bool IsContinuation(unsigned char Byte) {
  return (Byte & 0xC0) == 0x80;
}

}  // namespace

bool DecodeUtf8(std::string_view Text, size_t& At, char32_t& Character) {
  if (At >= Text.size()) {
    return false;
  }
  const unsigned char lead = static_cast<unsigned char>(Text[At]);
  size_t length;
  char32_t value;
  char32_t smallest;  // below it the sequence is overlong
  if (lead < 0x80) {
    Character = lead;
    ++At;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return false;  // a continuation byte, or a lead byte that UTF-8 never uses
  }
  if (Text.size() - At < length) {
    return false;
  }
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(Text[At + i]);
    if (!IsContinuation(next)) {
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return false;
  }
  Character = value;
  At += length;
  return true;
}

bool IsValidUtf8(std::string_view Text, size_t* BadAt) {
  size_t at = 0;
  char32_t ignored;
  while (at < Text.size()) {
    if (!DecodeUtf8(Text, at, ignored)) {
      if (BadAt != nullptr) {
        *BadAt = at;
      }
      return false;
    }
  }
  return true;
}

std::string Utf8ToCp1252Transliterated(std::string_view Text, TConversionCounts& Counts) {
  std::string out;
  out.reserve(Text.size());
  // A dropped character leaves no space of its own behind: the space after
  // it is left out where a space (or nothing) precedes, and spaces it leaves
  // at the end are trimmed.
  bool dropped = false;  // since the last byte kept
  const auto put = [&out, &dropped](char Byte) {
    if (Byte == ' ' && dropped && (out.empty() || out.back() == ' ')) {
      return;
    }
    out += Byte;
    dropped = false;
  };
  size_t at = 0;
  while (at < Text.size()) {
    char32_t c;
    if (!DecodeUtf8(Text, at, c)) {
      ++at;
      ++Counts.Dropped;
      dropped = true;
      continue;
    }
    const int byte = UnicodeToCp1252(c);
    if (byte >= 0) {
      put(static_cast<char>(byte));
      continue;
    }
    const std::string_view standIn = TransliterationOf(c);
    if (standIn.empty()) {
      ++Counts.Dropped;
      dropped = true;
      continue;
    }
    ++Counts.Transliterated;
    // Stand-ins hold only characters the code page has.
    size_t from = 0;
    char32_t part;
    while (DecodeUtf8(standIn, from, part)) {
      put(static_cast<char>(UnicodeToCp1252(part)));
    }
  }
  if (dropped) {
    out.erase(out.find_last_not_of(' ') + 1);
  }
  return out;
}

std::string Utf8ToCp1252Typed(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  size_t at = 0;
  while (at < Text.size()) {
    char32_t c;
    if (!DecodeUtf8(Text, at, c)) {
      ++at;
      out += kUnmappableByte;
      continue;
    }
    const int byte = UnicodeToCp1252(c);
    out += byte >= 0 ? static_cast<char>(byte) : kUnmappableByte;
  }
  return out;
}
