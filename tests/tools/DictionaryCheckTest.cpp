#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "cli/uDictionaryCheck.h"
#include "dictionary/uDictionaryLayout.h"
#include "dictionary/uEntryLimits.h"
#include "dictionary/uMemoryFile.h"
#include "tests/fixtures/MemoryFileSource.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

// Two entries, "cat" and "dog": text block 8..24, offset table 25..32.
std::string TwoEntries() {
  return DictionaryImage({{"cat", "kucing"}, {"dog", "anjing"}});
}

std::string WithSlot(size_t Slot, uint32_t Offset) {
  const std::string image = TwoEntries();
  return Patched32(image, image.size() - 8 + 4 * Slot, Offset);
}

struct TDamage {
  const char* Name;
  std::string Image;
  TLayoutProblem Problem;
  int32_t BadEntry;
};

TEST(DictionaryCheck, CatchesEveryKindOfDamageWithTheFirstBadEntry) {
  const uint32_t textEnd = 8 + 11 + 11;  // IndexOffset of TwoEntries()
  const TDamage damages[] = {
      {"seven bytes", std::string(7, '\0'), TLayoutProblem::FileTooShort, -1},
      {"one byte appended", TwoEntries() + "x", TLayoutProblem::SizeMismatch, -1},
      {"count 2^30 wraps to an empty table", Header(8, 1u << 30), TLayoutProblem::SizeMismatch, -1},
      {"negative count that wraps", Header(8, 0xC0000000u), TLayoutProblem::NegativeCount, -1},
      {"table inside the header", Header(4, 1), TLayoutProblem::IndexOffsetInHeader, -1},
      {"table beyond the end", Header(12, 0x3FFFFFFFu), TLayoutProblem::IndexOffsetPastEnd, -1},
      {"slot at IndexOffset", WithSlot(1, textEnd), TLayoutProblem::OffsetOutOfRange, 1},
      {"slot in the header", WithSlot(0, 4), TLayoutProblem::OffsetInHeader, 0},
      // From the meaning of the last entry only one zero byte is left.
      {"entry not terminated", WithSlot(1, textEnd - 7), TLayoutProblem::EntryNotTerminated, 1},
  };
  TTempFolder folder;
  for (const TDamage& damage : damages) {
    const TCheckReport report = CheckDictionaryFile(folder.WriteBytes("d.dic", damage.Image));
    EXPECT_EQ(report.Verdict, TCheckVerdict::Unsound) << damage.Name;
    EXPECT_EQ(report.BadEntry, damage.BadEntry) << damage.Name;
    const std::string expected =
        (damage.BadEntry >= 0 ? "entry " + std::to_string(damage.BadEntry) + ": " : "") +
        DescribeLayoutProblem(damage.Problem);
    EXPECT_EQ(report.Message, expected) << damage.Name;
  }
}

TEST(DictionaryCheck, CatchesHeadwordsOutOfOrder) {
  TTempFolder folder;
  // Written in the order given, not sorted; "Cat" and "cat" may go either way.
  const std::string path = folder.WriteBytes(
      "u.dic",
      DictionaryImage(
          {{"cat", "1"}, {"Cat", "2"}, {"cattle", "3"}, {"\xE9t\xE9", "4"}, {"zoo", "5"}}));
  const TCheckReport report = CheckDictionaryFile(path);
  EXPECT_EQ(report.Verdict, TCheckVerdict::Unsound);
  EXPECT_EQ(report.BadEntry, 4);
  EXPECT_EQ(
      report.Message,
      "entry 4: out of order: headword \"zoo\" sorts before \"\xC3\xA9t\xC3\xA9\" of entry 3");
}

// Texts at the limits are sound; a byte more makes the file unsound, the
// first such entry named, before any later fault of the order.
TEST(DictionaryCheck, HeadwordsAndMeaningsBeyondTheLimitsAreUnsound) {
  const std::string longestHeadword(kMaxHeadwordBytes, 'h');
  const std::string longestMeaning(kMaxMeaningBytes, 'm');
  const struct {
    const char* Name;
    TEntries Entries;
    std::string Message;  // empty for a sound file
  } cases[] = {
      {"both at their limits", {{"a", longestMeaning}, {longestHeadword, "b"}}, ""},
      {"headword a byte longer",
       {{"a", "1"}, {longestHeadword + "h", "2"}, {"b", "3"}},
       "entry 1: headword of 4097 bytes, more than the 4096 allowed"},
      {"meaning a byte longer",
       {{"a", longestMeaning + "m"}},
       "entry 0: meaning of 262145 bytes, more than the 262144 allowed"},
      {"a word of 8 MiB",
       {{std::string(8 << 20, 'w'), "x"}},
       "entry 0: headword of 8388608 bytes, more than the 4096 allowed"},
  };
  TTempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TCheckReport report =
        CheckDictionaryFile(folder.WriteBytes("d.dic", DictionaryImage(c.Entries)));
    EXPECT_EQ(report.Verdict, c.Message.empty() ? TCheckVerdict::Sound : TCheckVerdict::Unsound);
    EXPECT_EQ(report.Message, c.Message);
  }
}

TEST(DictionaryCheck, SoundFilesAndUnreadableOnes) {
  TTempFolder folder;
  const TCheckReport empty = CheckDictionaryFile(folder.WriteBytes("e.dic", Header(8, 0)));
  EXPECT_EQ(empty.Verdict, TCheckVerdict::Sound);
  EXPECT_EQ(empty.EntryCount, 0);
  const TCheckReport two = CheckDictionaryFile(folder.WriteBytes("t.dic", TwoEntries()));
  EXPECT_EQ(two.Verdict, TCheckVerdict::Sound);
  EXPECT_EQ(two.EntryCount, 2);
  EXPECT_EQ(CheckDictionaryFile(folder.File("missing.dic")).Verdict, TCheckVerdict::Unreadable);
  EXPECT_EQ(CheckDictionaryFile(folder.Path()).Verdict, TCheckVerdict::Unreadable);
}

// An opener that opens nothing and leaves Errno.
TFileOpener RefusingWith(int Errno) {
  return [Errno](const std::string&) -> std::unique_ptr<TFileSource> {
    errno = Errno;
    return nullptr;
  };
}

// The check opens the file through the opener it is given, as the store
// does, and says why one will not open in the store's words, from the errno
// the opener left: a folder is "not a regular file", where the check said
// the system's "Is a directory" before it shared the store's loader.
TEST(DictionaryCheck, OpensThroughTheOpenerAndSaysWhyAsTheStoreDoes) {
  TTempFolder folder;
  const std::string image = TwoEntries();
  const struct {
    const char* Name;
    std::string Path;
    TFileOpener Open;
    TCheckVerdict Verdict;
    std::string Message;
  } cases[] = {
      {"missing", folder.File("missing.dic"), OpenFileForReading, TCheckVerdict::Unreadable,
       "No such file or directory"},
      {"a folder", folder.Path(), OpenFileForReading, TCheckVerdict::Unreadable,
       "not a regular file"},
      {"the opener refuses", folder.WriteBytes("t.dic", image), RefusingWith(EACCES),
       TCheckVerdict::Unreadable, "Permission denied"},
      {"the opener says nothing", folder.File("t.dic"), RefusingWith(0), TCheckVerdict::Unreadable,
       "cannot be opened"},
      {"no such file, but the opener has one", folder.File("in-memory.dic"),
       MemoryFileOpener(image), TCheckVerdict::Sound, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TCheckReport report = CheckDictionaryFile(c.Path, c.Open);
    EXPECT_EQ(report.Verdict, c.Verdict);
    EXPECT_EQ(report.Message, c.Message);
    EXPECT_EQ(report.BadEntry, -1);
  }

  // A read that fails once the file is open: unreadable, with the error's
  // text, and the file closed.
  TMemoryFileSource failing(image);
  failing.FailRead(1, "Input/output error");
  const TCheckReport report = CheckDictionaryFile("failing.dic", failing.Opener());
  EXPECT_EQ(report.Verdict, TCheckVerdict::Unreadable);
  EXPECT_EQ(report.Message, "Input/output error");
  EXPECT_EQ(failing.StillOpen(), 0);
}

}  // namespace
