// vokabo-lookup outside a dictionary folder: each dictionary file is taken
// from the current folder when it is there, else from the user's folder, else
// from the installed folder, as the window takes them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/uLookupCommand.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

class InstalledFolder : public testing::Test {
 protected:
  void SetUp() override {
    FInstalled.WriteDictionary("en_to_id.dic", {{"good", "baik"}, {"morning", "pagi"}});
    FInstalled.WriteDictionary("id_to_en.dic", {{"baik", "good"}, {"pagi", "morning"}});
    FPrevious = std::filesystem::current_path();
    std::filesystem::current_path(FCurrent.Path());
    // The user's own folder is a private one, empty unless a test fills it.
    if (const char* value = std::getenv("XDG_DATA_HOME")) {
      FPreviousDataHome = value;
    }
    setenv("XDG_DATA_HOME", FDataHome.Path().c_str(), 1);
    std::filesystem::create_directories(FDataHome.Path() + "/vokabo");
  }
  void TearDown() override {
    std::filesystem::current_path(FPrevious);
    if (FPreviousDataHome) {
      setenv("XDG_DATA_HOME", FPreviousDataHome->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }

  // Runs the command in the current folder, with the installed folder given
  // as the installed build passes it.
  int Run(const std::vector<std::string>& Arguments, const std::string& Installed) {
    FOut.str("");
    FErr.str("");
    std::istringstream noInput;
    return RunLookupCommand(Arguments, noInput, FOut, FErr, Installed);
  }

  TTempFolder FInstalled;
  TTempFolder FCurrent;
  TTempFolder FDataHome;
  std::optional<std::string> FPreviousDataHome;
  std::filesystem::path FPrevious;
  std::ostringstream FOut;
  std::ostringstream FErr;
};

TEST_F(InstalledFolder, UsedWhenTheCurrentFolderHasNoDictionary) {
  EXPECT_EQ(Run({"good", "morning"}, FInstalled.Path()), 0) << FErr.str();
  EXPECT_EQ(FOut.str(), "good\nbaik\n\nmorning\npagi\n");
  EXPECT_EQ(Run({"--id", "pagi"}, FInstalled.Path()), 0) << FErr.str();
  EXPECT_EQ(FOut.str(), "pagi\nmorning\n");
  // Other files in the current folder do not count.
  FCurrent.WriteBytes("notes.txt", "good\n");
  FCurrent.WriteDictionary("other.dic", {{"good", "bagus"}});
  EXPECT_EQ(Run({"good"}, FInstalled.Path()), 0) << FErr.str();
  EXPECT_EQ(FOut.str(), "good\nbaik\n");
}

TEST_F(InstalledFolder, EachFileIsLookedForOnItsOwn) {
  FCurrent.WriteDictionary("id_to_en.dic", {{"pagi", "dawn"}});
  EXPECT_EQ(Run({"--id", "pagi"}, FInstalled.Path()), 0) << FErr.str();
  EXPECT_EQ(FOut.str(), "pagi\ndawn\n");
  // The other file is not here: the installed one serves.
  EXPECT_EQ(Run({"good"}, FInstalled.Path()), 0) << FErr.str();
  EXPECT_EQ(FOut.str(), "good\nbaik\n");
}

TEST_F(InstalledFolder, BrokenFileInTheCurrentFolderIsReported) {
  FCurrent.WriteBytes("en_to_id.dic", "short");
  EXPECT_EQ(Run({"good"}, FInstalled.Path()), 2);
  EXPECT_EQ(
      FErr.str(),
      "vokabo-lookup: en_to_id.dic: not a sound dictionary file: file shorter than its 8-byte "
      "header (vokabo-mkdic --check tells more)\n");
  // A dangling link counts as a file that is there and cannot be opened.
  std::filesystem::remove(FCurrent.File("en_to_id.dic"));
  std::filesystem::create_symlink("nowhere.dic", FCurrent.File("en_to_id.dic"));
  EXPECT_EQ(Run({"good"}, FInstalled.Path()), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: en_to_id.dic: No such file or directory\n");
  // A folder of that name: the reason the store gives, from the opener.
  std::filesystem::remove(FCurrent.File("en_to_id.dic"));
  std::filesystem::create_directory(FCurrent.File("en_to_id.dic"));
  EXPECT_EQ(Run({"good"}, FInstalled.Path()), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: en_to_id.dic: not a regular file\n");
}

TEST_F(InstalledFolder, NotUsedWithDirOrWhenNoneIsKnown) {
  TTempFolder empty;
  EXPECT_EQ(Run({"--dir", empty.Path(), "good"}, FInstalled.Path()), 2);
  EXPECT_EQ(FErr.str(),
            "vokabo-lookup: " + empty.File("en_to_id.dic") + ": No such file or directory\n");
  EXPECT_EQ(Run({"good"}, ""), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: en_to_id.dic: No such file or directory\n");
}

TEST_F(InstalledFolder, MissingInstalledFileIsReportedWithItsPath) {
  std::filesystem::remove(FInstalled.File("id_to_en.dic"));
  EXPECT_EQ(Run({"--id", "pagi"}, FInstalled.Path()), 2);
  EXPECT_EQ(FErr.str(),
            "vokabo-lookup: " + FInstalled.File("id_to_en.dic") + ": No such file or directory\n");
}

}  // namespace

namespace {

TEST_F(InstalledFolder, TheUsersFolderComesBetweenTheCurrentAndTheInstalledOne) {
  TTempFolder user;
  user.WriteDictionary("en_to_id.dic", {{"good", "bagus"}});
  std::filesystem::copy_file(user.Path() + "/en_to_id.dic",
                             FDataHome.Path() + "/vokabo/en_to_id.dic");
  EXPECT_EQ(Run({"good"}, FInstalled.Path()), 0) << FErr.str();
  EXPECT_EQ(FOut.str(), "good\nbagus\n");
  // The other direction is not in the user's folder: the installed one serves.
  EXPECT_EQ(Run({"--id", "pagi"}, FInstalled.Path()), 0) << FErr.str();
  EXPECT_EQ(FOut.str(), "pagi\nmorning\n");
  // A file in the current folder comes first.
  FCurrent.WriteDictionary("en_to_id.dic", {{"good", "enak"}});
  EXPECT_EQ(Run({"good"}, FInstalled.Path()), 0) << FErr.str();
  EXPECT_EQ(FOut.str(), "good\nenak\n");
}

}  // namespace
