#include "cli/uWordListLookup.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/uLookupOutput.h"
#include "dictionary/uCodePage1252.h"
#include "dictionary/uDictionaryFileReader.h"
#include "formats/uUtf8ToCp1252.h"
#include "lookup/uExactHeadword.h"
#include "lookup/uFindWord.h"
#include "lookup/uResultHistory.h"

namespace {

// Answers are held back until this many bytes wait, or the input pauses.
constexpr size_t kBatchBytes = size_t{64} << 10;

int32_t FindQuery(TDictionaryFileReader& Reader, bool Exact, std::string_view Query) {
  if (Query.empty()) {
    return -1;  // the search box looks nothing up for an empty text
  }
  return Exact ? FindExactHeadword(Reader, Query) : FindLongestPrefix(Reader, Query);
}

}  // namespace

size_t LookUpWordList(TDictionaryFileReader& Reader, bool Exact, std::istream& In,
                      std::ostream& Out) {
  // A line too long for memory must end the list with std::bad_alloc, not
  // as if the input had ended there: std::getline would swallow it and set
  // badbit, which this makes it throw again.
  struct TRethrowing {
    std::istream& Stream;
    std::ios::iostate Was;
    ~TRethrowing() { Stream.exceptions(Was); }
  } rethrowing{In, In.exceptions()};
  In.exceptions(rethrowing.Was | std::ios::badbit);
  const TReaderEntrySource source(Reader);
  std::string batch;
  std::string line;
  size_t found = 0;
  // False once a write failed: nothing more is looked up or written.
  const auto writeBatch = [&] {
    Reader.CheckUnchanged();
    Out.write(batch.data(), static_cast<std::streamsize>(batch.size()));
    Out.flush();
    batch.clear();
    return static_cast<bool>(Out);
  };
  while (std::getline(In, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    AppendWordListField(batch, line);
    batch += '\t';
    const int32_t index = FindQuery(Reader, Exact, Utf8ToCp1252Typed(line));
    if (index != -1) {
      const TShownEntry entry = ShownEntry(source, index);
      AppendWordListField(batch, Cp1252ToUtf8(entry.Headword));
      batch += '\t';
      AppendWordListField(batch, Cp1252ToUtf8(entry.Meaning));
      ++found;
    } else {
      batch += '\t';
    }
    batch += '\n';
    if ((batch.size() >= kBatchBytes || In.rdbuf()->in_avail() <= 0) && !writeBatch()) {
      return found;
    }
  }
  // The last batch, or a check alone: a file changed after the last answer
  // still counts.
  writeBatch();
  return found;
}
