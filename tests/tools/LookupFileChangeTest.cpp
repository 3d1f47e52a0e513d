// vokabo-lookup while its dictionary file is changed under it, in each way a
// user or a package manager changes one: no answer read partly from the old
// and partly from the new file may be printed as right. The file's times are
// set an hour back first, so that a change shows in them even when it falls
// in the same tick of the file system's clock as the file's writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/uLookupCommand.h"
#include "dictionary/uFileSource.h"
#include "tests/fixtures/MemoryFileSource.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

// Two versions of one dictionary with the same size and layout: only the
// meanings' letters differ, so that a size check cannot tell them apart.
const TEntries kOld = {{"good", "baik"}, {"morning", "pagi"}, {"the", "itu"}};
const TEntries kNew = {{"good", "bagi"}, {"morning", "ipag"}, {"the", "uti"}};

void SetTimesAnHourBack(const std::string& Path) {
  const timespec past{std::time(nullptr) - 3600, 0};
  const timespec times[2] = {past, past};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path.c_str(), times, 0), 0);
}

void WriteAll(int Fd, const std::string& Bytes) {
  ASSERT_EQ(::write(Fd, Bytes.data(), Bytes.size()), static_cast<ssize_t>(Bytes.size()));
}

// Each way of changing the file at Path, written with the old image, into
// the new one (or, truncated and restored, the old one again).
struct TChange {
  const char* Name;
  std::function<void(const std::string& Path)> Apply;
};

const std::vector<TChange>& Changes() {
  static const std::vector<TChange> changes = {
      {"rewritten in place at the same size (dd conv=notrunc)",
       [](const std::string& Path) {
         const int fd = ::open(Path.c_str(), O_WRONLY);
         ASSERT_GE(fd, 0);
         WriteAll(fd, DictionaryImage(kNew));
         ::close(fd);
       }},
      {"copied over (cp)",
       [](const std::string& Path) {
         const int fd = ::open(Path.c_str(), O_WRONLY | O_TRUNC);
         ASSERT_GE(fd, 0);
         WriteAll(fd, DictionaryImage(kNew));
         ::close(fd);
       }},
      {"truncated, then restored",
       [](const std::string& Path) {
         ASSERT_EQ(::truncate(Path.c_str(), 0), 0);
         const int fd = ::open(Path.c_str(), O_WRONLY);
         ASSERT_GE(fd, 0);
         WriteAll(fd, DictionaryImage(kOld));
         ::close(fd);
       }},
      {"replaced by a file renamed over its name",
       [](const std::string& Path) {
         const std::string next = Path + ".new";
         const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         ASSERT_GE(fd, 0);
         WriteAll(fd, DictionaryImage(kOld));
         ::close(fd);
         SetTimesAnHourBack(next);
         ASSERT_EQ(std::rename(next.c_str(), Path.c_str()), 0);
       }},
      // The file opened stays as it was, untouched: only its name now leads
      // to another file, as when a release folder's link is switched.
      {"its folder's link switched to another folder",
       [](const std::string& Path) {
         const std::filesystem::path link = std::filesystem::path(Path).parent_path();
         const std::filesystem::path other = link.parent_path() / "v2";
         std::filesystem::create_directory(other);
         const int fd =
             ::open((other / "en_to_id.dic").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         ASSERT_GE(fd, 0);
         WriteAll(fd, DictionaryImage(kOld));
         ::close(fd);
         const std::filesystem::path next = link.string() + ".new";
         std::filesystem::create_directory_symlink("v2", next);
         std::filesystem::rename(next, link);
       }},
  };
  return changes;
}

// Standard input handing out one line at a time, with nothing more waiting
// after each, as a coprocess feeds it; Before(k) runs before line k goes out,
// and Before(number of lines) before the end of the input.
class TLinesWithPauses : public std::streambuf {
 public:
  TLinesWithPauses(std::vector<std::string> Lines, std::function<void(size_t)> Before)
      : FLines(std::move(Lines)), FBefore(std::move(Before)) {}

 protected:
  int_type underflow() override {
    if (FNext > FLines.size()) {
      return traits_type::eof();
    }
    FBefore(FNext);
    if (FNext++ == FLines.size()) {
      return traits_type::eof();
    }
    FCurrent = FLines[FNext - 1];
    setg(FCurrent.data(), FCurrent.data(), FCurrent.data() + FCurrent.size());
    return traits_type::to_int_type(FCurrent[0]);
  }
  std::streamsize showmanyc() override { return 0; }

 private:
  std::vector<std::string> FLines;
  std::function<void(size_t)> FBefore;
  size_t FNext = 0;
  std::string FCurrent;
};

// The same kinds of change, made to a file in memory once its header has been
// read, so that a single lookup reads the rest from the changed file. A
// switched link, like another file renamed over the name, leaves the open
// file as it was.
struct TMemoryChange {
  const char* Name;
  std::function<void(TMemoryFileSource&)> Apply;
};

const std::vector<TMemoryChange>& MemoryChanges() {
  static const std::vector<TMemoryChange> changes = {
      {"rewritten at the same size (in place or by cp)",
       [](TMemoryFileSource& File) { File.Rewrite(DictionaryImage(kNew)); }},
      {"truncated, then restored",
       [](TMemoryFileSource& File) {
         File.Truncate(0);
         File.Rewrite(DictionaryImage(kOld));
       }},
      {"another file renamed over its name, or its folder's link switched",
       [](TMemoryFileSource& File) { File.RenameOver(); }},
  };
  return changes;
}

class LookupFileChange : public testing::Test {
 protected:
  // The dictionary folder is a link, "current", to the folder "v1" that
  // holds the file.
  void SetUp() override {
    ASSERT_EQ(DictionaryImage(kOld).size(), DictionaryImage(kNew).size());
    std::filesystem::remove_all(FFolder.File("v1"));
    std::filesystem::remove_all(FFolder.File("v2"));
    std::filesystem::remove(FFolder.File("current"));
    std::filesystem::create_directory(FFolder.File("v1"));
    std::filesystem::create_directory_symlink("v1", FFolder.File("current"));
    FDir = FFolder.File("current");
    FPath = FFolder.WriteDictionary("current/en_to_id.dic", kOld);
    SetTimesAnHourBack(FPath);
  }
  std::string ChangedMessage() const {
    return "vokabo-lookup: " + FPath + ": the file changed while it was read\n";
  }

  TTempFolder FFolder;
  std::string FDir;
  std::string FPath;
  std::istringstream FIn;
  std::ostringstream FOut;
  std::ostringstream FErr;
};

TEST_F(LookupFileChange, AWordListStopsBeforeTheFirstAnswerAfterAChange) {
  for (const TChange& change : Changes()) {
    SCOPED_TRACE(change.Name);
    SetUp();
    FOut.str("");
    FErr.str("");
    // The first answer reads the blocks into the cache; later ones would be
    // served from them.
    TLinesWithPauses input({"good\n", "good\n", "morning\n"}, [&](size_t Line) {
      if (Line == 1) {
        change.Apply(FPath);
      }
    });
    std::istream in(&input);
    EXPECT_EQ(RunLookupCommand({"--dir", FDir, "-"}, in, FOut, FErr), 2);
    EXPECT_EQ(FOut.str(), "good\tgood\tbaik\n");
    EXPECT_EQ(FErr.str(), ChangedMessage());
  }
}

TEST_F(LookupFileChange, AChangeAfterTheLastQueryStillCounts) {
  for (const TChange& change : Changes()) {
    SCOPED_TRACE(change.Name);
    SetUp();
    FOut.str("");
    FErr.str("");
    TLinesWithPauses input({"good\n"}, [&](size_t Line) {
      if (Line == 1) {
        change.Apply(FPath);
      }
    });
    std::istream in(&input);
    EXPECT_EQ(RunLookupCommand({"--dir", FDir, "-"}, in, FOut, FErr), 2);
    EXPECT_EQ(FOut.str(), "good\tgood\tbaik\n");
    EXPECT_EQ(FErr.str(), ChangedMessage());
  }
}

TEST_F(LookupFileChange, ASingleLookupPrintsNothingFromAChangedFile) {
  for (const TMemoryChange& change : MemoryChanges()) {
    SCOPED_TRACE(change.Name);
    FOut.str("");
    FErr.str("");
    TMemoryFileSource file(DictionaryImage(kOld));
    file.AfterRead(0, change.Apply);
    EXPECT_EQ(
        RunLookupCommand({"--dir", FDir, "good", "morning"}, FIn, FOut, FErr, {}, file.Opener()),
        2);
    EXPECT_EQ(FOut.str(), "");
    EXPECT_EQ(FErr.str(), ChangedMessage());
  }
}

// Without a change, the same runs answer as usual: the checks see no change
// in a file that is only read.
TEST_F(LookupFileChange, AnUnchangedFileAnswersEveryQuery) {
  TLinesWithPauses input({"good\n", "good\n", "morning\n"}, [](size_t) {});
  std::istream in(&input);
  EXPECT_EQ(RunLookupCommand({"--dir", FDir, "-"}, in, FOut, FErr), 0);
  EXPECT_EQ(FOut.str(), "good\tgood\tbaik\ngood\tgood\tbaik\nmorning\tmorning\tpagi\n");
  EXPECT_EQ(FErr.str(), "");
}

}  // namespace
