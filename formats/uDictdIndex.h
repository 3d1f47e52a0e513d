// The index of a dictd database: one line per headword, "headword TAB offset
// TAB length", with the two numbers in dictd's base-64 digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TDictdIndexEntry {
  std::string Headword;
  uint64_t Offset = 0;  // of the article in the uncompressed data
  uint64_t Length = 0;
  size_t Line = 0;  // counted from 1
};

// The value of dictd base-64 digits (A-Z a-z 0-9 + /, most significant first).
// False for no digits, a character outside the alphabet or a value beyond 2^48.
bool DecodeDictdNumber(std::string_view Digits, uint64_t& Value);

// One entry of an index as it stands in the text, the headword not copied.
struct TDictdIndexLine {
  std::string_view Headword;
  uint64_t Offset = 0;
  uint64_t Length = 0;
  size_t Line = 0;  // counted from 1
};

// Calls Visit for each entry of an index, in file order, with the rules and
// errors of ParseDictdIndex.
void ForEachDictdIndexLine(std::string_view Text,
                           const std::function<void(const TDictdIndexLine&)>& Visit);

// The entries of an index, in file order; empty lines are skipped and a
// fourth column (the original spelling some indexes keep) is ignored. Throws
// std::runtime_error "line N: ..." for the first malformed line.
std::vector<TDictdIndexEntry> ParseDictdIndex(std::string_view Text);
