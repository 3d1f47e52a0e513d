#include <gtest/gtest.h>

#include <string>

#include "dictionary/uCodePage1252.h"
#include "formats/uTransliteration.h"
#include "formats/uUtf8ToCp1252.h"

namespace {

TEST(Utf8Decoding, RejectsEveryKindOfMalformedSequence) {
  const std::string malformed[] = {
      "\x80",              // stray continuation byte
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong '/', three bytes
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xF5\x80\x80\x80",  // lead byte UTF-8 never uses
      "\xE2\x82",          // truncated
      "\xC3"
      "A",  // continuation missing
  };
  for (const std::string& text : malformed) {
    size_t at = 0;
    char32_t c = 0;
    EXPECT_FALSE(DecodeUtf8(text, at, c)) << testing::PrintToString(text);
    EXPECT_EQ(at, 0u);
  }
  size_t badAt = 0;
  EXPECT_FALSE(IsValidUtf8("ok \xC3\xA9 \xFF", &badAt));
  EXPECT_EQ(badAt, 6u);
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80 \xE2\x82\xAC \xC3\xA9"));
}

struct TTransliterationCase {
  const char* Utf8;
  const char* Cp1252;
  size_t Transliterated;
  size_t Dropped;
};

TEST(Utf8ToCp1252Transliterated, MapsTransliteratesOrDropsAndCounts) {
  const TTransliterationCase cases[] = {
      // Characters the code page has, including its 0x80-0x9F punctuation.
      {"caf\xC3\xA9 \xE2\x80\x9Cok\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC",
       "caf\xE9 \x93ok\x94 \x96 \x80", 0, 0},
      // Letters with marks the code page lacks lose them.
      {"Chi\xC8\x99in\xC4\x83u", "Chisinau", 2, 0},
      {"Wroc\xC5\x82"
       "aw",
       "Wroclaw", 1, 0},
      {"Vi\xE1\xBB\x87t", "Viet", 1, 0},
      {"unca\xC5\x8B", "uncang", 1, 0},
      // Typographic symbols become ASCII look-alikes.
      {"10\xE2\x88\x92"
       "12",
       "10-12", 1, 0},
      {"CH\xE2\x82\x83"
       "COOH",
       "CH3COOH", 1, 0},
      {"self\xE2\x80\x90"
       "evident",
       "self-evident", 1, 0},
      {"\xEF\xAC\x81ne \xE2\x85\x93", "fine 1/3", 2, 0},
      {"23\xC2\xB0"
       "30\xE2\x80\xB2",
       "23\xB0"
       "30'",
       1, 0},
      // The rest is dropped: Greek, CJK, combining marks.
      {"\xCE\xB1-amino", "-amino", 0, 1},
      // Spaces a dropped character leaves are collapsed and trimmed; others stay.
      {"surname \xE5\x8A\x89", "surname", 0, 1},
      {"zebra \xF0\x9F\xA6\x93  ", "zebra", 0, 1},
      {"\xE5\x8A\x89 \xE5\x8A\x89 a \xCE\xB1 b \xE5\x8A\x89", "a b", 0, 4},
      {"  a  b  ", "  a  b  ", 0, 0},
      {"a  \xE5\x8A\x89 b", "a  b", 0, 1},
      {"\xE5\x8A\x89 ", "", 0, 1},
      {"e\xCC\x81", "e", 0, 1},
  };
  for (const TTransliterationCase& c : cases) {
    TConversionCounts counts;
    EXPECT_EQ(Utf8ToCp1252Transliterated(c.Utf8, counts), c.Cp1252) << c.Utf8;
    EXPECT_EQ(counts.Transliterated, c.Transliterated) << c.Utf8;
    EXPECT_EQ(counts.Dropped, c.Dropped) << c.Utf8;
  }
}

TEST(Transliteration, EveryStandInIsMadeOfCodePage1252Characters) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (UnicodeToCp1252(c) >= 0) {
      continue;
    }
    const std::string_view standIn = TransliterationOf(c);
    size_t at = 0;
    char32_t part;
    while (at < standIn.size()) {
      ASSERT_TRUE(DecodeUtf8(standIn, at, part)) << "U+" << std::hex << c;
      ASSERT_GE(UnicodeToCp1252(part), 0) << "U+" << std::hex << c;
    }
  }
}

TEST(Utf8ToCp1252Typed, CharactersTheCodePageLacksNeverMatchAnything) {
  EXPECT_EQ(Utf8ToCp1252Typed("caf\xC3\xA9 \xE2\x80\x94"), "caf\xE9 \x97");
  // No transliteration for typed text: the window cannot do it either.
  EXPECT_EQ(Utf8ToCp1252Typed("Chi\xC8\x99in\xC4\x83u"),
            std::string("Chi") + kUnmappableByte + "in" + kUnmappableByte + "u");
  EXPECT_EQ(Utf8ToCp1252Typed("a\xFF"
                              "b"),
            std::string("a") + kUnmappableByte + "b");
}

}  // namespace
