#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryWriter.h"
#include "tests/fixtures/TestDictionaries.h"

using namespace std::string_literals;

namespace {

std::vector<std::string> Headwords(const std::vector<TDictionaryEntry>& Entries) {
  std::vector<std::string> headwords;
  for (const TDictionaryEntry& entry : Entries) {
    headwords.push_back(entry.Headword);
  }
  return headwords;
}

std::vector<std::string> FolderListing(const std::string& Path) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Path)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Folded upper case, unsigned bytes, prefixes first: "_" (0x5F) lies between
// "Z" and "a", so it sorts after every letter only when letters are folded,
// and 0xE9 sorts after "~" (0x7E) only when bytes compare unsigned.
TEST(DictionaryWriter, SortsByFoldedUnsignedBytesWithPrefixesFirst) {
  std::vector<TDictionaryEntry> entries;
  for (const char* headword : {"\xE9t\xE9", "zebra", "_x", "b", "abc", "~", "ab", "", "Abd", "a",
                               "AB-", "Zoo", "1st", "a b", "\xC9t\xE9", "\x80"}) {
    entries.push_back({headword, ""});
  }
  SortEntries(entries);
  EXPECT_EQ(Headwords(entries), (std::vector<std::string>{"", "1st", "a", "a b", "ab", "AB-", "abc",
                                                          "Abd", "b", "zebra", "Zoo", "_x", "~",
                                                          "\x80", "\xC9t\xE9", "\xE9t\xE9"}));
}

// Enough entries that a sort which is not stable would reorder some run.
TEST(DictionaryWriter, KeepsEqualHeadwordsInTheirOrder) {
  const char* const spellings[] = {"cat", "dog", "CAT", "a", "Cat", "DOG", "cAt", "Dog", "A"};
  std::vector<TDictionaryEntry> entries;
  for (int k = 0; k < 90; ++k) {
    entries.push_back({spellings[(k * 7) % 9], std::to_string(k)});
  }
  SortEntries(entries);
  ASSERT_EQ(entries.size(), 90u);
  std::string lastFolded;
  int lastNumber = -1;
  for (const TDictionaryEntry& entry : entries) {
    std::string folded = entry.Headword;
    for (char& c : folded) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const int number = std::stoi(entry.Meaning);
    if (folded == lastFolded) {
      EXPECT_GT(number, lastNumber) << "run " << folded << " out of input order";
    } else {
      EXPECT_LT(lastFolded, folded);
    }
    lastFolded = folded;
    lastNumber = number;
  }
}

TEST(DictionaryWriter, BuildsTheImageInTheOrderGiven) {
  EXPECT_EQ(BuildDictionaryImage({}), "\x08\0\0\0\0\0\0\0"s);
  EXPECT_EQ(BuildDictionaryImage({{"cat", "kucing"}}),
            "\x13\0\0\0\x01\0\0\0"s + "cat\0kucing\0"s + "\x08\0\0\0"s);
  EXPECT_EQ(BuildDictionaryImage({{"b", ""}, {"", "x"}}),
            "\x0E\0\0\0\x02\0\0\0"s + "b\0\0\0x\0"s + "\x08\0\0\0\x0B\0\0\0"s);
}

TEST(DictionaryWriter, RefusesZeroBytesInsideTexts) {
  EXPECT_THROW(BuildDictionaryImage({{"c\0t"s, "kucing"}}), std::invalid_argument);
  EXPECT_THROW(BuildDictionaryImage({{"cat", "ku\0cing"s}}), std::invalid_argument);

  TTempFolder folder;
  std::string error;
  EXPECT_FALSE(WriteDictionaryFile(folder.File("zero.dic"), {{"cat", "ku\0cing"s}}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(FolderListing(folder.Path()).empty());
}

TEST(DictionaryWriter, WritesASortedFileTheStoreLoads) {
  TTempFolder folder;
  const std::string path = folder.File("en_to_id.dic");
  std::string error;
  ASSERT_TRUE(
      WriteDictionaryFile(path, {{"water", "air"}, {"Cat", "kucing"}, {"air", "udara"}}, error))
      << error;
  EXPECT_EQ(FolderListing(folder.Path()), (std::vector<std::string>{"en_to_id.dic"}));

  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(path));
  EXPECT_EQ(EntriesOf(dictionary),
            (TEntries{{"air", "udara"}, {"Cat", "kucing"}, {"water", "air"}}));
}

// A failed write reports why and leaves neither a partial file nor its
// temporary behind.
TEST(DictionaryWriter, FailedWriteLeavesNothingBehind) {
  TTempFolder folder;
  std::string error;
  EXPECT_FALSE(WriteDictionaryFile(folder.File("missing/x.dic"), {{"a", "b"}}, error));
  EXPECT_FALSE(error.empty());

  ASSERT_TRUE(std::filesystem::create_directory(folder.File("taken.dic")));
  error.clear();
  EXPECT_FALSE(WriteDictionaryFile(folder.File("taken.dic"), {{"a", "b"}}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FolderListing(folder.Path()), (std::vector<std::string>{"taken.dic"}));
}

// The umask of the process while it lives, set back after.
class TUmask {
 public:
  explicit TUmask(mode_t Mask) : FPrevious(::umask(Mask)) {}
  ~TUmask() { ::umask(FPrevious); }
  TUmask(const TUmask&) = delete;
  TUmask& operator=(const TUmask&) = delete;

 private:
  mode_t FPrevious;
};

// A new file gets the mode any new file would; one that is replaced keeps its
// own, so a private dictionary stays private.
TEST(DictionaryWriter, GivesTheOutputTheModeOfANewFileOrKeepsTheOldOne) {
  const struct {
    mode_t Umask;
    int Existing;  // the mode of the file replaced, or -1 for none
    mode_t Expected;
  } cases[] = {
      {022, -1, 0644},   {077, -1, 0600},   {002, -1, 0664},   {0, -1, 0666},
      {022, 0600, 0600}, {077, 0644, 0644}, {022, 0640, 0640}, {0, 0604, 0604},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("umask " + std::to_string(c.Umask) + ", existing " + std::to_string(c.Existing));
    TTempFolder folder;
    const std::string path = folder.File("out.dic");
    if (c.Existing >= 0) {
      folder.WriteBytes("out.dic", "old");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.Existing)), 0);
    }
    std::string error;
    {
      const TUmask mask(c.Umask);
      ASSERT_TRUE(WriteDictionaryFile(path, {{"cat", "kucing"}}, error)) << error;
    }
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.Expected);
    EXPECT_EQ(FolderListing(folder.Path()), (std::vector<std::string>{"out.dic"}));
  }
}

// Every name the file system takes works for the output, up to its longest,
// and a name that is too long is refused without leaving anything.
TEST(DictionaryWriter, WritesUnderAnyNameTheFolderTakes) {
  TTempFolder folder;
  for (const size_t length : {size_t{1}, size_t{240}, size_t{245}, size_t{250}, size_t{255}}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    std::string error;
    ASSERT_TRUE(WriteDictionaryFile(folder.File(name), {{"cat", "kucing"}}, error)) << error;
    TDictionary dictionary;
    EXPECT_TRUE(dictionary.LoadFromFile(folder.File(name)));
    EXPECT_EQ(FolderListing(folder.Path()), (std::vector<std::string>{name}));
    std::filesystem::remove(folder.File(name));
  }
  std::string error;
  EXPECT_FALSE(WriteDictionaryFile(folder.File(std::string(256, 'n')), {{"a", "b"}}, error));
  EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
  EXPECT_TRUE(FolderListing(folder.Path()).empty());
}

}  // namespace
