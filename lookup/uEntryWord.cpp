/*
 * Trims a typed word to the part a headword could equal, then looks that part up exactly, in
 * memory or in a file; an empty part gives -1 without searching.
 */
#include "lookup/uEntryWord.h"

#include "dictionary/uHeadwordOrder.h"
#include "lookup/uExactHeadword.h"

namespace {

bool IsLetterOrDigit(unsigned char c) {
  return IsAsciiLetter(c) || c >= 0x80 || (c >= '0' && c <= '9');
}

}  // namespace

std::string_view EntryWordOf(std::string_view Word) {
  size_t first = 0;
  while (first < Word.size() && !IsAsciiLetter(static_cast<unsigned char>(Word[first]))) {
    ++first;
  }
  size_t end = Word.size();
  // The start must be an ASCII letter, but the end also keeps digits and high bytes: "(2nd)" gives
  // "nd".
  while (end > first && !IsLetterOrDigit(static_cast<unsigned char>(Word[end - 1]))) {
    --end;
  }
  return Word.substr(first, end - first);
}

int32_t FindEntryOf(const TDictionary& Dictionary, std::string_view Word) {
  const std::string_view wanted = EntryWordOf(Word);
  return wanted.empty() ? -1 : FindExactHeadword(Dictionary, wanted);
}

int32_t FindEntryOf(TDictionaryFileReader& Reader, std::string_view Word) {
  const std::string_view wanted = EntryWordOf(Word);
  return wanted.empty() ? -1 : FindExactHeadword(Reader, wanted);
}
