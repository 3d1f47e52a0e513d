#include <gtest/gtest.h>

#include "TestDictionaries.h"
#include "uDictionary.h"

namespace {

TEST(DictionaryStore, OneEntryFileIsTwentyThreeBytesAndServesBothTexts) {
  TTempFolder folder;
  const std::string image = DictionaryImage({{"cat", "kucing"}});
  ASSERT_EQ(image.size(), 23u);
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteBytes("cat.dic", image)));
  EXPECT_TRUE(dictionary.Loaded());
  EXPECT_EQ(dictionary.Count(), 1);
  EXPECT_EQ(dictionary.GetEntryText(0, epHeadword), "cat");
  EXPECT_EQ(dictionary.GetEntryText(0, epMeaning), "kucing");
}

}  // namespace
