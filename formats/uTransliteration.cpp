#include "formats/uTransliteration.h"

#include <algorithm>
#include <iterator>

namespace {

// Base letters of Latin Extended-A (U+0100 to U+017F), one per character; '?'
// marks characters handled elsewhere (ligatures, or ones code page 1252 has).
constexpr char kLatinExtendedA[] =
    "AaAaAaCcCcCcCcDd"   // 0100
    "DdEeEeEeEeEeGgGg"   // 0110
    "GgGgHhHhIiIiIiIi"   // 0120
    "Ii??JjKkkLlLlLlL"   // 0130
    "lLlNnNnNn???OoOo"   // 0140
    "OoOoRrRrRrSsSsSs"   // 0150
    "SsTtTtTtUuUuUuUu"   // 0160
    "UuUuWwYyYZzZzZzs";  // 0170
// The terminating null adds one to sizeof, so the check proves there is exactly one letter for
// each of the 0x80 characters that FromTable may index.
static_assert(sizeof(kLatinExtendedA) == 0x80 + 1, "one letter per character");

// Base letters of Latin Extended Additional (U+1E00 to U+1EFF), mostly
// Vietnamese and transcriptions; '?' marks characters without a good base.
constexpr char kLatinExtendedAdditional[] =
    "AaBbBbBbCcDdDdDd"   // 1E00
    "DdDdEeEeEeEeEeFf"   // 1E10
    "GgHhHhHhHhHhIiIi"   // 1E20
    "KkKkKkLlLlLlLlMm"   // 1E30
    "MmMmNnNnNnNnOoOo"   // 1E40
    "OoOoPpPpRrRrRrRr"   // 1E50
    "SsSsSsSsSsTtTtTt"   // 1E60
    "TtUuUuUuUuUuVvVv"   // 1E70
    "WwWwWwWwWwXxXxYy"   // 1E80
    "ZzZzZzhtwyasss??"   // 1E90
    "AaAaAaAaAaAaAaAa"   // 1EA0
    "AaAaAaAaEeEeEeEe"   // 1EB0
    "EeEeEeEeIiIiOoOo"   // 1EC0
    "OoOoOoOoOoOoOoOo"   // 1ED0
    "OoOoUuUuUuUuUuUu"   // 1EE0
    "UuYyYyYyYy??????";  // 1EF0
// As above, this counts 0x100 letters plus the null, so a character near the end of the block
// cannot index past the table.
static_assert(sizeof(kLatinExtendedAdditional) == 0x100 + 1, "one letter per character");

// One entry of the bisection table: Character is the key and Text is the replacement, which may be
// several characters long.
struct TStandIn {
  char32_t Character;
  const char* Text;  // UTF-8, only characters that code page 1252 has
};

// Everything else worth keeping, sorted by character.
constexpr TStandIn kStandIns[] = {
    {0x0132, "IJ"},  {0x0133, "ij"},  {0x0149, "'n"},   {0x014A, "Ng"},  {0x014B, "ng"},
    {0x0180, "b"},   {0x0189, "D"},   {0x0197, "I"},    {0x01A0, "O"},   {0x01A1, "o"},
    {0x01AF, "U"},   {0x01B0, "u"},   {0x01B5, "Z"},    {0x01B6, "z"},   {0x01C4, "DŽ"},
    {0x01C5, "Dž"},  {0x01C6, "dž"},  {0x01C7, "LJ"},   {0x01C8, "Lj"},  {0x01C9, "lj"},
    {0x01CA, "NJ"},  {0x01CB, "Nj"},  {0x01CC, "nj"},   {0x01CD, "A"},   {0x01CE, "a"},
    {0x01CF, "I"},   {0x01D0, "i"},   {0x01D1, "O"},    {0x01D2, "o"},   {0x01D3, "U"},
    {0x01D4, "u"},   {0x01D5, "Ü"},   {0x01D6, "ü"},    {0x01D7, "Ü"},   {0x01D8, "ü"},
    {0x01D9, "Ü"},   {0x01DA, "ü"},   {0x01DB, "Ü"},    {0x01DC, "ü"},   {0x01DE, "Ä"},
    {0x01DF, "ä"},   {0x01E6, "G"},   {0x01E7, "g"},    {0x01E8, "K"},   {0x01E9, "k"},
    {0x01EA, "O"},   {0x01EB, "o"},   {0x01F0, "j"},    {0x01F4, "G"},   {0x01F5, "g"},
    {0x01F8, "N"},   {0x01F9, "n"},   {0x01FA, "Å"},    {0x01FB, "å"},   {0x01FC, "Æ"},
    {0x01FD, "æ"},   {0x01FE, "Ø"},   {0x01FF, "ø"},    {0x0218, "S"},   {0x0219, "s"},
    {0x021A, "T"},   {0x021B, "t"},   {0x0232, "Y"},    {0x0233, "y"},   {0x02B9, "'"},
    {0x02BA, "\""},  {0x02BB, "'"},   {0x02BC, "'"},    {0x02BD, "'"},   {0x02C8, "'"},
    {0x02CB, "`"},   {0x02CC, ","},   {0x02D0, ":"},    {0x02DD, "\""},  {0x1E9E, "SS"},
    {0x2000, " "},   {0x2001, " "},   {0x2002, " "},    {0x2003, " "},   {0x2004, " "},
    {0x2005, " "},   {0x2006, " "},   {0x2007, " "},    {0x2008, " "},   {0x2009, " "},
    {0x200A, " "},   {0x2010, "-"},   {0x2011, "-"},    {0x2012, "-"},   {0x2015, "—"},
    {0x2016, "||"},  {0x201B, "'"},   {0x201F, "\""},   {0x2023, "•"},   {0x2024, "."},
    {0x2025, ".."},  {0x2027, "·"},   {0x2028, " "},    {0x2029, " "},   {0x202F, " "},
    {0x2032, "'"},   {0x2033, "\""},  {0x2034, "'''"},  {0x2035, "`"},   {0x203C, "!!"},
    {0x2043, "-"},   {0x2044, "/"},   {0x2047, "??"},   {0x2048, "?!"},  {0x2049, "!?"},
    {0x204E, "*"},   {0x205F, " "},   {0x2070, "0"},    {0x2071, "i"},   {0x2074, "4"},
    {0x2075, "5"},   {0x2076, "6"},   {0x2077, "7"},    {0x2078, "8"},   {0x2079, "9"},
    {0x207A, "+"},   {0x207B, "-"},   {0x207C, "="},    {0x207D, "("},   {0x207E, ")"},
    {0x207F, "n"},   {0x2080, "0"},   {0x2081, "1"},    {0x2082, "2"},   {0x2083, "3"},
    {0x2084, "4"},   {0x2085, "5"},   {0x2086, "6"},    {0x2087, "7"},   {0x2088, "8"},
    {0x2089, "9"},   {0x208A, "+"},   {0x208B, "-"},    {0x208C, "="},   {0x208D, "("},
    {0x208E, ")"},   {0x20A8, "Rs"},  {0x20B9, "Rs"},   {0x2103, "°C"},  {0x2109, "°F"},
    {0x2116, "No."}, {0x2117, "(P)"}, {0x2120, "SM"},   {0x212A, "K"},   {0x212B, "Å"},
    {0x2150, "1/7"}, {0x2151, "1/9"}, {0x2152, "1/10"}, {0x2153, "1/3"}, {0x2154, "2/3"},
    {0x2155, "1/5"}, {0x2156, "2/5"}, {0x2157, "3/5"},  {0x2158, "4/5"}, {0x2159, "1/6"},
    {0x215A, "5/6"}, {0x215B, "1/8"}, {0x215C, "3/8"},  {0x215D, "5/8"}, {0x215E, "7/8"},
    {0x2190, "<-"},  {0x2192, "->"},  {0x2194, "<->"},  {0x21D0, "<="},  {0x21D2, "=>"},
    {0x21D4, "<=>"}, {0x2212, "-"},   {0x2215, "/"},    {0x2216, "\\"},  {0x2217, "*"},
    {0x2219, "·"},   {0x2223, "|"},   {0x2236, ":"},    {0x223C, "~"},   {0x2248, "~"},
    {0x2260, "=/="}, {0x2264, "<="},  {0x2265, ">="},   {0x2500, "-"},   {0x2502, "|"},
    {0x25CF, "•"},   {0x3000, " "},   {0xFB00, "ff"},   {0xFB01, "fi"},  {0xFB02, "fl"},
    {0xFB03, "ffi"}, {0xFB04, "ffl"}, {0xFB05, "st"},   {0xFB06, "st"},
};

// A compile-time check that each key is strictly greater than the one before, which rules out
// duplicates as well as disorder. An empty range or a one-entry range counts as sorted.
constexpr bool IsSortedByCharacter(const TStandIn* First, const TStandIn* Last) {
  for (const TStandIn* at = First; at + 1 < Last; ++at) {
    if (!(at->Character < (at + 1)->Character)) {
      return false;
    }
  }
  return true;
}
static_assert(IsSortedByCharacter(std::begin(kStandIns), std::end(kStandIns)),
              "the stand-ins are searched by bisection");

// The ASCII characters from '!' to '~', which full-width forms stand for.
constexpr char kPrintableAscii[] =
    "!\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
static_assert(sizeof(kPrintableAscii) == 0x5E + 1, "one character per full-width form");

// Character must lie in the table's block, because no bound is checked here. For example, U+0132
// with First 0x0100 reads offset 0x32, and the '?' there yields an empty view instead of a letter.
std::string_view FromTable(const char* Table, char32_t First, char32_t Character) {
  const char* letter = Table + (Character - First);
  return *letter == '?' ? std::string_view() : std::string_view(letter, 1);
}

}  // namespace

std::string_view TransliterationOf(char32_t Character) {
  if (Character >= 0x0100 && Character <= 0x017F) {
    const std::string_view base = FromTable(kLatinExtendedA, 0x0100, Character);
    if (!base.empty()) {
      return base;
    }
  }
  if (Character >= 0x1E00 && Character <= 0x1EFF) {
    const std::string_view base = FromTable(kLatinExtendedAdditional, 0x1E00, Character);
    if (!base.empty()) {
      return base;
    }
  }
  // Full-width forms of the ASCII characters.
  if (Character >= 0xFF01 && Character <= 0xFF5E) {
    // The offset from U+FF01 indexes kPrintableAscii directly: U+FF21 is offset 0x20, which holds
    // 'A'.
    return std::string_view(kPrintableAscii + (Character - 0xFF01), 1);
  }
  // lower_bound with a heterogeneous comparison finds the first entry whose key is not below
  // Character. Because the keys are strictly increasing, an equal key at that place is the only
  // possible match.
  const auto found = std::lower_bound(
      std::begin(kStandIns), std::end(kStandIns), Character,
      [](const TStandIn& Entry, char32_t Wanted) { return Entry.Character < Wanted; });
  if (found != std::end(kStandIns) && found->Character == Character) {
    return found->Text;
  }
  return {};
}
