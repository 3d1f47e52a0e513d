// vokabo-lookup's word-list mode on a dictionary and queries from the fuzzer,
// with the file changed in memory between two queries: rewritten at the same
// size, truncated, touched, or replaced under its name. Every answer line
// must be UTF-8 with exactly three fields and no control character, and the
// answers printed must be exactly those the unchanged file gives, up to the
// change: none after it, none mixed from two versions.
//
// Input: a flags byte (bit 0: --exact; bits 1-2: the kind of change), then
// one entry per line, "HEADWORD" or "HEADWORD<TAB>MEANING", then "\n@@\n" and
// one query per line. A query line that starts with byte 0x01 marks the change,
// made before that line is read (the byte is dropped); a line of that byte
// alone marks it without a query, after the last query when it is the last.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "cli/uLookupCommand.h"
#include "dictionary/uDictionaryWriter.h"
#include "formats/uUtf8ToCp1252.h"
#include "tests/fixtures/MemoryFileSource.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// Enough entries for deep searches over several blocks; more only slows.
constexpr size_t kMaxEntries = 300;
constexpr size_t kMaxQueries = 64;

enum class TChange { RewrittenInPlace, Truncated, Touched, RenamedOver };

// Changes the file in memory between queries, as another program would change
// a file on disk.
void Apply(TMemoryFileSource& File, TChange Change, const std::string& Rewritten) {
  switch (Change) {
    case TChange::RewrittenInPlace:
      File.Rewrite(Rewritten);  // same size, other meanings
      break;
    case TChange::Truncated:
      File.Truncate(File.Bytes().size() / 2);
      break;
    case TChange::Touched:
      File.Touch();
      break;
    case TChange::RenamedOver:
      File.RenameOver();  // the open file stays as it was
      break;
  }
}

// Standard input that hands out one line at a time with nothing more waiting,
// so that each answer is written before the next line is read; Before runs
// once before line ChangeAt is handed out (or before the end of the input).
class TLinesOneByOne : public std::streambuf {
 public:
  TLinesOneByOne(std::vector<std::string> Lines, size_t ChangeAt, std::function<void()> Before)
      : FLines(std::move(Lines)), FChangeAt(ChangeAt), FBefore(std::move(Before)) {}

 protected:
  int_type underflow() override {
    if (FNext == FChangeAt && FBefore) {
      FBefore();
      FBefore = nullptr;
    }
    if (FNext == FLines.size()) {
      return traits_type::eof();
    }
    FCurrent = FLines[FNext++] + "\n";
    setg(FCurrent.data(), FCurrent.data(), FCurrent.data() + FCurrent.size());
    return traits_type::to_int_type(FCurrent[0]);
  }
  std::streamsize showmanyc() override { return 0; }

 private:
  std::vector<std::string> FLines;
  size_t FChangeAt;
  std::function<void()> FBefore;
  size_t FNext = 0;
  std::string FCurrent;
};

std::vector<std::string_view> Lines(std::string_view Text, size_t Max) {
  std::vector<std::string_view> lines;
  while (!Text.empty() && lines.size() < Max) {
    const size_t end = Text.find('\n');
    lines.push_back(Text.substr(0, end));
    Text.remove_prefix(end == std::string_view::npos ? Text.size() : end + 1);
  }
  return lines;
}

std::string WithoutZeros(std::string_view Text) {
  std::string out(Text);
  out.erase(std::remove(out.begin(), out.end(), '\0'), out.end());
  return out;
}

// Every byte of Text moved to another non-zero byte: the same length, so the
// same layout, and a different text.
std::string Shifted(std::string Text) {
  for (char& c : Text) {
    c = static_cast<char>(c == '\xFF' ? 1 : static_cast<unsigned char>(c) + 1);
  }
  return Text;
}

// An answer line: UTF-8, three fields, no control character but the tabs.
void RequireAnswer(std::string_view Line) {
  FUZZ_REQUIRE(IsValidUtf8(Line), "an answer is UTF-8");
  FUZZ_REQUIRE(std::count(Line.begin(), Line.end(), '\t') == 2, "an answer has three fields");
  size_t at = 0;
  while (at < Line.size()) {
    char32_t c = 0;
    DecodeUtf8(Line, at, c);
    FUZZ_REQUIRE(c == '\t' || !(c < 0x20 || (c >= 0x7F && c <= 0x9F)),
                 "no control character in an answer");
  }
}

struct TRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// The answers to Queries from a file of Image, changed by Change before query
// ChangeAt (never when it is SIZE_MAX).
TRun RunWordList(const std::string& Image, bool Exact, const std::vector<std::string>& Queries,
                 size_t ChangeAt, TChange Change, const std::string& Rewritten) {
  TMemoryFileSource file(Image);
  TLinesOneByOne input(Queries, ChangeAt, [&] { Apply(file, Change, Rewritten); });
  std::istream in(&input);
  std::ostringstream out;
  std::ostringstream err;
  std::vector<std::string> arguments = {"--dir", "mem", "-"};
  if (Exact) {
    arguments.insert(arguments.begin(), "--exact");
  }
  TRun run;
  run.Status = RunLookupCommand(arguments, in, out, err, {}, file.Opener());
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) {
    return 0;
  }
  const bool exact = (Data[0] & 1) != 0;
  const TChange change = static_cast<TChange>((Data[0] >> 1) & 3);
  const std::string_view rest(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  const size_t separator = rest.find("\n@@\n");
  const std::string_view entryText = rest.substr(0, separator);
  const std::string_view queryText =
      separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 4);

  std::vector<TDictionaryEntry> entries;
  std::vector<TDictionaryEntry> rewritten;
  for (const std::string_view line : Lines(entryText, kMaxEntries)) {
    const size_t tab = line.find('\t');
    std::string headword = WithoutZeros(line.substr(0, tab));
    std::string meaning = tab == std::string_view::npos ? "m" + std::to_string(entries.size())
                                                        : WithoutZeros(line.substr(tab + 1));
    rewritten.push_back({headword, Shifted(meaning)});
    entries.push_back({std::move(headword), std::move(meaning)});
  }
  // Both versions sorted alike: the sort looks at headwords only.
  SortEntries(entries);
  SortEntries(rewritten);
  const std::string image = BuildDictionaryImage(entries);
  const std::string otherImage = BuildDictionaryImage(rewritten);
  FUZZ_REQUIRE(image.size() == otherImage.size(), "the rewritten file has the same size");

  std::vector<std::string> queries;
  size_t changeAt = SIZE_MAX;
  for (const std::string_view line : Lines(queryText, kMaxQueries)) {
    if (!line.empty() && line[0] == '\x01' && changeAt == SIZE_MAX) {
      changeAt = queries.size();
      if (line.size() > 1) {
        queries.emplace_back(line.substr(1));
      }
    } else {
      queries.emplace_back(line);
    }
  }

  // The answers of the file left alone.
  const TRun reference = RunWordList(image, exact, queries, SIZE_MAX, TChange::Touched, otherImage);
  FUZZ_REQUIRE(reference.Status == 0 || reference.Status == 1, "an unchanged file is answered");
  FUZZ_REQUIRE(reference.Err.empty(), "no message for an unchanged file");
  const std::vector<std::string_view> answers = Lines(reference.Out, SIZE_MAX);
  FUZZ_REQUIRE(answers.size() == queries.size(), "one answer per query");
  for (size_t k = 0; k < answers.size(); ++k) {
    RequireAnswer(answers[k]);
    const std::string& query = queries[k];
    const bool plain = IsValidUtf8(query) && query.find('\\') == std::string::npos &&
                       std::none_of(query.begin(), query.end(), [](char c) {
                         return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
                       });
    if (plain) {
      // Plain text is echoed as it is, but for C1 controls.
      const std::string_view echo = answers[k].substr(0, answers[k].find('\t'));
      FUZZ_REQUIRE(echo == query || echo.find("\\x") != std::string_view::npos,
                   "a plain query is echoed as it is");
    }
  }

  if (changeAt == SIZE_MAX) {
    return 0;
  }
  const TRun changed = RunWordList(image, exact, queries, changeAt, change, otherImage);
  FUZZ_REQUIRE(changed.Status == 2, "a changed file ends the list with status 2");
  FUZZ_REQUIRE(changed.Err.rfind("vokabo-lookup: mem/en_to_id.dic: ", 0) == 0 &&
                   std::count(changed.Err.begin(), changed.Err.end(), '\n') == 1,
               "one message names the file");
  std::string before;
  for (size_t k = 0; k < changeAt; ++k) {
    before += std::string(answers[k]) + "\n";
  }
  FUZZ_REQUIRE(changed.Out == before, "exactly the answers before the change are printed");
  return 0;
}
