/*
 * Reads dictd index text: each numbered line from ForEachLine is split on tabs into headword,
 * offset and length, the two numbers are decoded from base-64 digits, and the entry goes to a
 * visitor. ParseDictdIndex is the visitor that gathers copies.
 */
#include "formats/uDictdIndex.h"

#include <stdexcept>

#include "formats/uTextLines.h"

namespace {

// Values follow the alphabet's order: A-Z give 0-25, a-z give 26-51, 0-9 give 52-61, then '+' is
// 62 and '/' is 63. For example, 'b' is 27 and '0' is 52.
int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') {
    return c - 'A';
  }
  if (c >= 'a' && c <= 'z') {
    return c - 'a' + 26;
  }
  if (c >= '0' && c <= '9') {
    return c - '0' + 52;
  }
  if (c == '+') {
    return 62;
  }
  if (c == '/') {
    return 63;
  }
  return -1;
}

}  // namespace

bool DecodeDictdNumber(std::string_view Digits, uint64_t& Value) {
  // Eight digits reach 2^48, far beyond any real database.
  if (Digits.empty() || Digits.size() > 8) {
    return false;
  }
  uint64_t value = 0;
  for (const char c : Digits) {
    const int digit = DigitValue(c);
    if (digit < 0) {
      return false;
    }
    // The most significant digit comes first: "BA" is 1*64+0 = 64.
    value = value * 64 + static_cast<uint64_t>(digit);
  }
  Value = value;
  return true;
}

void ForEachDictdIndexLine(std::string_view Text,
                           const std::function<void(const TDictdIndexLine&)>& Visit) {
  ForEachLine(Text, [&Visit](size_t lineNumber, std::string_view line) {
    const std::vector<std::string_view> fields = SplitTabs(line);
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    // Three fields are needed, or four with the last one ignored.
    if (fields.size() < 3 || fields.size() > 4) {
      throw std::runtime_error(where + "expected headword, offset and length separated by tabs");
    }
    TDictdIndexLine entry;
    entry.Headword = fields[0];
    entry.Line = lineNumber;
    if (!DecodeDictdNumber(fields[1], entry.Offset) ||
        !DecodeDictdNumber(fields[2], entry.Length)) {
      throw std::runtime_error(where + "offset or length is not a dictd number");
    }
    // The headword is a view into Text, so a visitor that keeps it longer than Text must copy it,
    // as ParseDictdIndex does.
    Visit(entry);
  });
}

std::vector<TDictdIndexEntry> ParseDictdIndex(std::string_view Text) {
  std::vector<TDictdIndexEntry> entries;
  ForEachDictdIndexLine(Text, [&entries](const TDictdIndexLine& Line) {
    entries.push_back({std::string(Line.Headword), Line.Offset, Line.Length, Line.Line});
  });
  return entries;
}
