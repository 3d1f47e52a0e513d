#include "uWordListLookup.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "uCodePage1252.h"
#include "uDictionaryFileReader.h"
#include "uExactHeadword.h"
#include "uFindWord.h"
#include "uResultHistory.h"
#include "uUtf8ToCp1252.h"

namespace {

// Answers are held back until this many bytes wait, or the input pauses.
constexpr size_t kBatchBytes = size_t{64} << 10;

// Text with backslash, tab and line feed written as "\\", "\t" and "\n", so
// that it fits in one tab-separated field of one line.
void AppendEscaped(std::string& Out, std::string_view Text) {
  for (const char c : Text) {
    switch (c) {
      case '\\':
        Out += "\\\\";
        break;
      case '\t':
        Out += "\\t";
        break;
      case '\n':
        Out += "\\n";
        break;
      default:
        Out += c;
    }
  }
}

int32_t FindQuery(TDictionaryFileReader& Reader, bool Exact, std::string_view Query) {
  if (Query.empty()) {
    return -1;  // the search box looks nothing up for an empty text
  }
  return Exact ? FindExactHeadword(Reader, Query) : FindLongestPrefix(Reader, Query);
}

}  // namespace

size_t LookUpWordList(TDictionaryFileReader& Reader, bool Exact, std::istream& In,
                      std::ostream& Out) {
  const TReaderEntrySource source(Reader);
  std::string batch;
  std::string line;
  size_t found = 0;
  const auto writeBatch = [&] {
    Reader.CheckUnchanged();
    Out.write(batch.data(), static_cast<std::streamsize>(batch.size()));
    Out.flush();
    batch.clear();
  };
  while (std::getline(In, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    AppendEscaped(batch, line);
    batch += '\t';
    const int32_t index = FindQuery(Reader, Exact, Utf8ToCp1252Typed(line));
    if (index != -1) {
      const TShownEntry entry = ShownEntry(source, index);
      AppendEscaped(batch, Cp1252ToUtf8(entry.Headword));
      batch += '\t';
      AppendEscaped(batch, Cp1252ToUtf8(entry.Meaning));
      ++found;
    } else {
      batch += '\t';
    }
    batch += '\n';
    if (batch.size() >= kBatchBytes || In.rdbuf()->in_avail() <= 0) {
      writeBatch();
    }
  }
  if (!batch.empty()) {
    writeBatch();
  }
  return found;
}
