// The index of a dictd database: one line per headword, "headword TAB offset
// TAB length", with the two numbers in dictd's base-64 digits.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The entries of an index, in file order; empty lines are skipped and a
// fourth column (the original spelling some indexes keep) is ignored. Throws
// std::runtime_error "line N: ..." for the first malformed line.
std::vector<TDictdIndexEntry> ParseDictdIndex(std::string_view Text);
