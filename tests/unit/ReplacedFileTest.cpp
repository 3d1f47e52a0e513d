// A dictionary file replaced under the same name between two loads, or while
// one is running: each load sees one whole file, never a mix of two.
#include <stdio.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/uDictionary.h"
#include "dictionary/uFileSource.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

const TEntries kFirst = {{"air", "water"}, {"api", "fire"}, {"batu", "stone"}};
const TEntries kSecond = {{"cat", "kucing"}};

// Each step changes what the name points at, then loads it again into the
// same store.
TEST(ReplacedFile, EachLoadSeesTheFileNowUnderTheName) {
  TTempFolder folder;
  const std::string path = folder.File("en_to_id.dic");
  const struct {
    const char* Name;
    void (*Replace)(const TTempFolder& Folder, const std::string& Path);
    bool Loads;
    TEntries Expected;
  } steps[] = {
      {"first written",
       [](const TTempFolder& Folder, const std::string&) {
         Folder.WriteDictionary("en_to_id.dic", kFirst);
       },
       true, kFirst},
      {"a smaller file renamed over it",
       [](const TTempFolder& Folder, const std::string& Path) {
         const std::string next = Folder.WriteDictionary("next.dic", kSecond);
         ASSERT_EQ(::rename(next.c_str(), Path.c_str()), 0);
       },
       true, kSecond},
      {"a larger file written over it in place",
       [](const TTempFolder& Folder, const std::string&) {
         Folder.WriteDictionary("en_to_id.dic", kFirst);
       },
       true, kFirst},
      {"cut short in place",
       [](const TTempFolder&, const std::string& Path) {
         std::filesystem::resize_file(Path, std::filesystem::file_size(Path) - 3);
       },
       false,
       {}},
      {"removed",
       [](const TTempFolder&, const std::string& Path) { std::filesystem::remove(Path); },
       false,
       {}},
      {"a directory in its place",
       [](const TTempFolder&, const std::string& Path) { std::filesystem::create_directory(Path); },
       false,
       {}},
      {"a sound file again",
       [](const TTempFolder& Folder, const std::string& Path) {
         std::filesystem::remove(Path);
         Folder.WriteDictionary("en_to_id.dic", kSecond);
       },
       true, kSecond},
  };
  TDictionary dictionary;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Replace(folder, path);
    EXPECT_EQ(dictionary.LoadFromFile(path), step.Loads);
    EXPECT_EQ(dictionary.Loaded(), step.Loads);
    EXPECT_EQ(EntriesOf(dictionary), step.Expected);
  }
}

// Replaced between the open and the reads: the open file is the one read,
// whole, and the next load sees the replacement.
std::string gReplacedPath;
std::string gReplacement;

std::unique_ptr<TFileSource> OpenThenReplace(const std::string& FileName) {
  std::unique_ptr<TFileSource> file = OpenFileForReading(FileName);
  const std::string next = gReplacedPath + ".next";
  std::ofstream(next, std::ios::binary) << gReplacement;
  if (::rename(next.c_str(), gReplacedPath.c_str()) != 0) {
    return nullptr;
  }
  return file;
}

TEST(ReplacedFile, ReplacedWhileLoadingGivesTheOpenedFileWhole) {
  TTempFolder folder;
  gReplacedPath = folder.WriteDictionary("en_to_id.dic", kFirst);
  gReplacement = DictionaryImage(kSecond);
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(gReplacedPath, OpenThenReplace));
  EXPECT_EQ(EntriesOf(dictionary), kFirst);
  ASSERT_TRUE(dictionary.LoadFromFile(gReplacedPath));
  EXPECT_EQ(EntriesOf(dictionary), kSecond);
}

}  // namespace
