#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestDictionaries.h"
#include "uDictionary.h"
#include "uFileSource.h"
#include "uLookupCommand.h"

namespace {

class LookupCommand : public testing::Test {
 protected:
  void SetUp() override {
    FFolder.WriteDictionary("en_to_id.dic", {{"good", "baik"},
                                             {"morning", "  pagi   hari "},
                                             {"the", "itu"},
                                             {"caf\xE9", "kafe"},
                                             {"idea", "gagasan"},
                                             {"spasi",
                                              "satu\xA0"
                                              "dua  \x80\x9F"}});
    FFolder.WriteDictionary("id_to_en.dic", {{"baik", "good"}, {"pagi", "morning"}});
  }

  // Runs the command on the fixture folder, its files opened with Open, and
  // returns its exit status.
  int Run(std::vector<std::string> Arguments, const TFileOpener& Open = OpenFileForReading) {
    Arguments.insert(Arguments.begin(), {"--dir", FFolder.Path()});
    FOut.str("");
    FErr.str("");
    return RunLookupCommand(Arguments, FOut, FErr, {}, Open);
  }

  TTempFolder FFolder;
  std::ostringstream FOut;
  std::ostringstream FErr;
};

TEST_F(LookupCommand, PrintsWhatThePaneHoldsTopFirst) {
  const struct {
    std::vector<std::string> Words;
    const char* Output;
  } cases[] = {
      {{"good", "morning"}, "good\nbaik\n\nmorning\npagi hari\n"},
      {{"good morning"}, "good\nbaik\n\nmorning\npagi hari\n"},
      // A repeat right after the same entry is skipped, as the pane does.
      {{"the", "the", "good"}, "the\nitu\n\ngood\nbaik\n"},
      {{"good", "the", "good"}, "good\nbaik\n\nthe\nitu\n\ngood\nbaik\n"},
      // Words that match nothing are skipped; longest prefixes are found.
      {{"xyz", "mornings!"}, "morning\npagi hari\n"},
      // Arguments arrive as UTF-8, entries leave as UTF-8: each byte as its
      // code page 1252 character, 0xA0 as a no-break space.
      {{"caf\xC3\xA9"}, "caf\xC3\xA9\nkafe\n"},
      {{"spasi"},
       "spasi\nsatu\xC2\xA0"
       "dua \xE2\x82\xAC\xC5\xB8\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.Words), 0) << c.Output;
    EXPECT_EQ(FOut.str(), c.Output);
    EXPECT_EQ(FErr.str(), "");
  }
}

TEST_F(LookupCommand, IdChoosesTheOtherFileAndDoubleDashEndsOptions) {
  EXPECT_EQ(Run({"--id", "pagi", "baik"}), 0);
  EXPECT_EQ(FOut.str(), "pagi\nmorning\n\nbaik\ngood\n");
  // After "--", "--id" is a word; leading non-letters are dropped, so it finds "idea".
  EXPECT_EQ(Run({"--", "--id"}), 0);
  EXPECT_EQ(FOut.str(), "idea\ngagasan\n");
}

TEST_F(LookupCommand, NothingFoundOrNoWordsGivesStatusOne) {
  EXPECT_EQ(Run({"xyz"}), 1);
  EXPECT_EQ(Run({"--", "  ", "42"}), 1);
  EXPECT_EQ(FOut.str(), "");
}

// A file that opens but fails to read, like a failing device.
class TFailingSource : public TFileSource {
 public:
  uint64_t Size() override { return 100; }
  void ReadAt(uint64_t, void*, size_t) override { throw EInOutError("I/O error"); }
};

std::unique_ptr<TFileSource> OpenFailing(const std::string&) {
  return std::make_unique<TFailingSource>();
}

TEST_F(LookupCommand, ReadErrorsAreReportedWithTheirText) {
  EXPECT_EQ(Run({"good"}, OpenFailing), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: " + FFolder.File("en_to_id.dic") + ": I/O error\n");
  EXPECT_EQ(FOut.str(), "");
}

// A damaged entry is found by the lookup that reaches it: the file is refused
// with the reason, and nothing is printed as an answer.
TEST_F(LookupCommand, DamageFoundByALookupIsReported) {
  const std::string image = DictionaryImage({{"apple", "fruit"}, {"banana", "yellow"}});
  const uint32_t indexOffset = static_cast<uint32_t>(image.size() - 8);
  FFolder.WriteBytes("en_to_id.dic", Patched32(image, indexOffset + 4, indexOffset + 100));
  EXPECT_EQ(Run({"apple", "banana"}), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: " + FFolder.File("en_to_id.dic") +
                            ": not a sound dictionary file: entry offset not below the offset "
                            "table (vokabo-mkdic --check tells more)\n");
  EXPECT_EQ(FOut.str(), "");
}

// The real file, reporting another size once it has been asked once: a file
// replaced or cut while the lookup reads it.
class TChangingSource : public TFileSource {
 public:
  explicit TChangingSource(std::unique_ptr<TFileSource> File) : FFile(std::move(File)) {}
  uint64_t Size() override { return FFile->Size() + (FAsked++ > 0 ? 1 : 0); }
  void ReadAt(uint64_t Offset, void* Buffer, size_t Length) override {
    FFile->ReadAt(Offset, Buffer, Length);
  }

 private:
  std::unique_ptr<TFileSource> FFile;
  int FAsked = 0;
};

TEST_F(LookupCommand, AFileThatChangesWhileReadGivesAnError) {
  const auto open = [](const std::string& Path) -> std::unique_ptr<TFileSource> {
    return std::make_unique<TChangingSource>(OpenFileForReading(Path));
  };
  EXPECT_EQ(Run({"good"}, open), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: " + FFolder.File("en_to_id.dic") +
                            ": the file changed while it was read\n");
  EXPECT_EQ(FOut.str(), "");
}

}  // namespace
