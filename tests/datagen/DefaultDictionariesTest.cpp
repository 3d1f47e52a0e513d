// The built default dictionaries answer everyday words with their own entry,
// through the program's lookup.
#include <gtest/gtest.h>

#include <string>

#include "dictionary/uDictionary.h"
#include "lookup/uFindWord.h"

namespace {

struct TEverydayWord {
  const char* File;
  const char* Word;
  const char* MeaningStart;  // what the word's own entry starts with
};

TEST(DefaultDictionaries, EverydayWordsReachTheirOwnEntry) {
#ifndef VOKABO_BUILT_DATA_DIR
  GTEST_SKIP() << "the default dictionaries' sources are not installed";
#else
  const TEverydayWord words[] = {
      {"en_to_id.dic", "went", "\xBB go (past tense): pergi"},
      {"en_to_id.dic", "is", "1. adalah"},
      {"en_to_id.dic", "a", "sebuah"},
      {"en_to_id.dic", "worked", "\xBB work (past): bekerja"},
      {"en_to_id.dic", "won't", "1. tidak akan"},
      {"en_to_id.dic", "go", "1. pergi"},
      {"id_to_en.dic", "diancam", "\xBB ancam (di-: passive): threaten"},
      {"id_to_en.dic", "dimakan", "be eaten"},
      {"id_to_en.dic", "saja", "1. only, just"},
      {"id_to_en.dic", "sebelum", "1. before"},
      {"id_to_en.dic", "melambai", "\xBB lambai (meN-: active verb): wave"},
      {"id_to_en.dic", "yg", "that, which"},
      {"id_to_en.dic", "orang", "1. person"},
  };
  for (const TEverydayWord& w : words) {
    TDictionary dictionary;
    const std::string path = std::string(VOKABO_BUILT_DATA_DIR) + "/" + w.File;
    ASSERT_TRUE(dictionary.LoadFromFile(path)) << path;
    const int32_t index = FindLongestPrefix(dictionary, w.Word);
    ASSERT_GE(index, 0) << w.Word;
    EXPECT_EQ(dictionary.GetEntryText(index, epHeadword), w.Word);
    EXPECT_EQ(dictionary.GetEntryText(index, epMeaning).rfind(w.MeaningStart, 0), 0u)
        << w.Word << ": " << dictionary.GetEntryText(index, epMeaning);
  }
#endif
}

}  // namespace
