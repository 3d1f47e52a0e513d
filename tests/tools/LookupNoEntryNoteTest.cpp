// vokabo-lookup says on standard error when a word has no entry of its own,
// with the headwords it may have meant, and prints the entries of phrases
// that are headwords.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/uLookupCommand.h"
#include "dictionary/uFileSource.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

class LookupNoEntryNote : public testing::Test {
 protected:
  void SetUp() override {
    FFolder.WriteDictionary("en_to_id.dic", {{"receive", "terima"},
                                             {"recidivist", "residivis"},
                                             {"relieve", "meringankan"},
                                             {"recipe", "resep"},
                                             {"went", "pergi"},
                                             {"good", "baik"},
                                             {"good morning", "selamat pagi"},
                                             {"morning", "pagi"},
                                             {"xylem", "xilem"},
                                             {"caf\xE9", "kafe"},
                                             {"caf\xE9s", "kafe-kafe"},
                                             {"tab\x01", "kontrol"}});
    FFolder.WriteDictionary("id_to_en.dic", {{"terima", "receive"},
                                             {"kasih", "love"},
                                             {"terima kasih", "thank you"},
                                             {"nasi", "rice"},
                                             {"nasi goreng", "fried rice"}});
  }

  int Run(std::vector<std::string> Arguments, const TFileOpener& Open = OpenFileForReading) {
    Arguments.insert(Arguments.begin(), {"--dir", FFolder.Path()});
    FOut.str("");
    FErr.str("");
    return RunLookupCommand(Arguments, FIn, FOut, FErr, {}, Open);
  }

  TTempFolder FFolder;
  std::istringstream FIn;
  std::ostringstream FOut;
  std::ostringstream FErr;
};

TEST_F(LookupNoEntryNote, AWordWithoutAnEntryGetsTheNearestEntryAndANote) {
  const struct {
    std::vector<std::string> Words;
    const char* Output;
    const char* Notes;
  } cases[] = {
      {{"recieve"},
       "recidivist\nresidivis\n",
       "No entry for \"recieve\". Did you mean: receive, relieve, recipe?\n"},
      {{"xylemm"}, "xylem\nxilem\n", "No entry for \"xylemm\". Did you mean: xylem?\n"},
      {{"xyzzyq"}, "xylem\nxilem\n", "No entry for \"xyzzyq\"; nearest: xylem\n"},
      // A word with an entry gets none, whatever surrounds it.
      {{"(went),"}, "went\npergi\n", ""},
      {{"WENT"}, "went\npergi\n", ""},
      // The note names the word without what the search sets aside.
      {{"\"wentt.\""}, "went\npergi\n", "No entry for \"wentt\". Did you mean: went?\n"},
      // One note a word, the first word's first, as the entries are printed;
      // a word that reaches nothing gets neither.
      {{"recieve", "qqq", "wnt"},
       "recidivist\nresidivis\n\nwent\npergi\n",
       "No entry for \"recieve\". Did you mean: receive, relieve, recipe?\n"
       "No entry for \"wnt\". Did you mean: went?\n"},
      // The same note twice in a row is written once, as the entry is.
      {{"wnt", "wnt"}, "went\npergi\n", "No entry for \"wnt\". Did you mean: went?\n"},
      // Words and headwords come out as the entries do: UTF-8, control
      // characters written \xHH.
      {{"caf\xC3\xA9z"},
       "caf\xC3\xA9\nkafe\n",
       "No entry for \"caf\xC3\xA9z\". Did you mean: caf\xC3\xA9, caf\xC3\xA9s?\n"},
      {{"taby"}, "tab\\x01\nkontrol\n", "No entry for \"taby\". Did you mean: tab\\x01?\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.Words), 0) << c.Output;
    EXPECT_EQ(FOut.str(), c.Output);
    EXPECT_EQ(FErr.str(), c.Notes);
  }
  // Nothing found at all: no entry, no note, status 1 as before.
  EXPECT_EQ(Run({"qqq", "42"}), 1);
  EXPECT_EQ(FOut.str(), "");
  EXPECT_EQ(FErr.str(), "");
}

TEST_F(LookupNoEntryNote, ExactAndWordListsWriteNoNote) {
  EXPECT_EQ(Run({"--exact", "recieve"}), 1);
  EXPECT_EQ(FOut.str(), "");
  EXPECT_EQ(FErr.str(), "");
  EXPECT_EQ(Run({"--exact", "Receive"}), 0);
  EXPECT_EQ(FOut.str(), "receive\nterima\n");
  EXPECT_EQ(FErr.str(), "");

  FIn.str("recieve\nxyzzyq\n");
  FIn.clear();
  EXPECT_EQ(Run({"-"}), 0);
  EXPECT_EQ(FOut.str(), "recieve\trecidivist\tresidivis\nxyzzyq\txylem\txilem\n");
  EXPECT_EQ(FErr.str(), "");
}

// The real file, reporting another size once it has been asked once: a file
// replaced or cut while it is read.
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

// The suggestions are read from the same version of the file as the entries,
// or nothing is printed: here the file seems to change under the second
// opening, the one the suggestions are read through.
TEST_F(LookupNoEntryNote, AFileThatChangesWhileSuggestionsAreReadGivesAnError) {
  int opened = 0;
  const auto open = [&opened](const std::string& Path) -> std::unique_ptr<TFileSource> {
    if (opened++ == 0) {
      return OpenFileForReading(Path);
    }
    return std::make_unique<TChangingSource>(OpenFileForReading(Path));
  };
  EXPECT_EQ(Run({"went"}, open), 0);
  EXPECT_EQ(opened, 1) << "a word with an entry needs no suggestions";
  opened = 0;
  EXPECT_EQ(Run({"recieve"}, open), 2);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: " + FFolder.File("en_to_id.dic") +
                            ": the file changed while it was read\n");
  EXPECT_EQ(FOut.str(), "");
}

// A run of words that is a headword prints its entry right above the entries
// of its words, which it does not replace.
TEST_F(LookupNoEntryNote, PhrasesThatAreHeadwordsPrintTheirEntry) {
  const struct {
    std::vector<std::string> Words;
    const char* Output;
  } cases[] = {
      {{"--id", "terima", "kasih"}, "terima kasih\nthank you\n\nterima\nreceive\n\nkasih\nlove\n"},
      {{"--id", "terima kasih,", "nasi goreng"},
       "terima kasih\nthank you\n\nterima\nreceive\n\nkasih\nlove\n\nnasi goreng\nfried "
       "rice\n\nnasi\nrice\n"},
      {{"good", "morning!"}, "good morning\nselamat pagi\n\ngood\nbaik\n\nmorning\npagi\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.Words), 0) << c.Output;
    EXPECT_EQ(FOut.str(), c.Output);
    EXPECT_EQ(FErr.str(), "");
  }
}

}  // namespace
