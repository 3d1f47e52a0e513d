// When a typed word has an entry of its own, rather than reaching a
// neighbour's entry through the longest-prefix rule.
#pragma once

#include <cstdint>
#include <string_view>

class TDictionary;
class TDictionaryFileReader;

// Word with the characters the search skips at its start set aside (anything
// before the first ASCII letter) and its trailing characters that are neither
// letters (an ASCII letter or a byte of 0x80 or more) nor digits: "(went" and
// "went," give "went". Empty when Word holds no ASCII letter.
std::string_view EntryWordOf(std::string_view Word);

// The first entry whose headword equals EntryWordOf(Word), ignoring ASCII
// letter case; -1 when Word has no entry of its own.
int32_t FindEntryOf(const TDictionary& Dictionary, std::string_view Word);

// The same answer from a file read on demand. Throws EDamagedDictionary or
// EInOutError.
int32_t FindEntryOf(TDictionaryFileReader& Reader, std::string_view Word);
