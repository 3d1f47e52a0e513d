/*
 * Checks the single-byte conversions in both directions, the conversion of byte strings to UTF-8,
 * and that a typed character the code page lacks matches no headword beyond the prefix before it.
 * Each test runs a table or a loop through the conversion and compares the results one by one. The
 * lookup test builds a real dictionary file in a temporary folder and searches it with
 * FindLongestPrefix.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "dictionary/uCodePage1252.h"
#include "dictionary/uDictionary.h"
#include "dictionary/uHeadwordOrder.h"
#include "lookup/uFindWord.h"
#include "tests/fixtures/TestDictionaries.h"

using namespace std::string_literals;

namespace {

// The rows cover each range of the page: the ASCII half, the remapped 0x80 to 0x9F bytes, the
// undefined ones and the Latin-1 upper half.
TEST(CodePage1252, MapsBytesToUnicode) {
  const struct {
    unsigned char Byte;
    char32_t Character;
  } cases[] = {
      {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F},  // ASCII as is
      {0x80, 0x20AC}, {0x8A, 0x0160}, {0x99, 0x2122}, {0x9F, 0x0178}, {0x81, 0x0081},
      {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},  // undefined
      {0xA0, 0x00A0}, {0xC9, 0x00C9}, {0xE9, 0x00E9}, {0xFF, 0x00FF},  // Latin-1 as is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUnicode(c.Byte), c.Character) << "byte " << int{c.Byte};
  }
}

TEST(CodePage1252, EveryByteConvertsBackToItself) {
  // The undefined bytes must round-trip as well, so the inverse has to accept their own code
  // points.
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(byte))), byte);
  }
}

TEST(CodePage1252, CharactersOutsideTheCodePageHaveNoByte) {
  // U+0080 and U+009F have no byte because those bytes map elsewhere, while U+0081, an undefined
  // byte's own code point, does have one.
  for (const char32_t character :
       {char32_t{0x80}, char32_t{0x9F}, char32_t{0x100}, char32_t{0x20AD}, char32_t{0x4E2D},
        char32_t{0x1F600}, char32_t{0x110000}}) {
    EXPECT_EQ(UnicodeToCp1252(character), -1) << "U+" << std::hex << uint32_t{character};
  }
}

TEST(CodePage1252, TheStandInForAMissingCharacterExtendsNoMatch) {
  // Headwords "x" and a byte, every byte but the stand-in itself: a typed
  // character the code page lacks must match none of them beyond "x".
  TEntries entries;
  for (int byte = 1; byte < 256; ++byte) {
    // Byte 0 is left out by the loop and the unmappable byte by this check, so no headword equals
    // "x" followed by the unmappable byte.
    if (byte != static_cast<unsigned char>(kUnmappableByte)) {
      entries.push_back({"x"s + static_cast<char>(byte), "y"});
    }
  }
  TTempFolder folder;
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteDictionary("d.dic", entries)));
  const int32_t index = FindLongestPrefix(dictionary, "x"s + kUnmappableByte);
  ASSERT_GE(index, 0);
  const std::string landed = dictionary.GetEntryText(index, epHeadword);
  // Whatever entry the search lands on, its first two bytes must differ from the query under
  // headword ordering.
  EXPECT_NE(CompareHeadwords(landed.substr(0, 2), "x"s + kUnmappableByte), 0) << landed;
}

// Bytes in the Latin-1 half become two UTF-8 bytes, the remapped ones three, and the "s" literal
// keeps the embedded zero byte in both strings.
TEST(CodePage1252, ConvertsByteStringsToUtf8) {
  const struct {
    std::string Bytes;
    std::string Utf8;
  } cases[] = {
      {"", ""},
      {"cat", "cat"},
      {"caf\xE9", "caf\xC3\xA9"},
      {"\x80 5", "\xE2\x82\xAC 5"},
      {"\x81", "\xC2\x81"},
      {"\x93kata\x94", "\xE2\x80\x9Ckata\xE2\x80\x9D"},
      {"\xFF", "\xC3\xBF"},
      {"a\0b"s, "a\0b"s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.Bytes), c.Utf8);
  }
}

}  // namespace
