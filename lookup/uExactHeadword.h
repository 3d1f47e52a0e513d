// Finding a headword itself, rather than the nearest one.
#pragma once

#include <cstdint>
#include <string_view>

class TDictionary;

// The first entry, in dictionary order, whose headword equals Headword,
// ignoring ASCII letter case; -1 when there is none. A binary search over the
// headword order, O(log Count) headword views.
int32_t FindExactHeadword(const TDictionary& Dictionary, std::string_view Headword);

class TDictionaryFileReader;

// The same answer from a file read on demand. Throws EDamagedDictionary or
// EInOutError.
int32_t FindExactHeadword(TDictionaryFileReader& Reader, std::string_view Headword);
