// The longest-prefix lookup over a sorted dictionary.
#pragma once

#include <cstdint>
#include <string_view>

class TDictionary;

// The first entry, in dictionary order, whose headword begins with the longest
// possible prefix of Query, ignoring ASCII letter case. Leading characters of
// Query that are no ASCII letter are dropped. -1 when Query holds no letter or
// no headword begins with its first letter. Costs O(length x log Count)
// headword views and allocates nothing.
int32_t FindLongestPrefix(const TDictionary& Dictionary, std::string_view Query);

class TDictionaryFileReader;

// The same answer from a file read on demand, on a sorted file: O(log Count)
// positioned reads of offsets and headwords, the ones read by earlier
// searches kept while they are few. Throws EDamagedDictionary or EInOutError.
int32_t FindLongestPrefix(TDictionaryFileReader& Reader, std::string_view Query);
