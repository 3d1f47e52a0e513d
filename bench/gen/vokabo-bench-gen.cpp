// vokabo-bench-gen [--seed N] COUNT OUT.dic: writes a synthetic dictionary of
// COUNT entries for the benchmarks.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/gen/uSyntheticDictionary.h"

namespace {

constexpr const char* kUsage = "usage: vokabo-bench-gen [--seed N] COUNT OUT.dic";

// Only digits are accepted, at most 12 of them, so the value stays below 10^12 and strtoull cannot
// overflow; a sign, spaces or an empty text are refused.
bool ParseNumber(const std::string& Text, uint64_t& Value) {
  if (Text.empty() || Text.find_first_not_of("0123456789") != std::string::npos ||
      Text.size() > 12) {
    return false;
  }
  Value = std::strtoull(Text.c_str(), nullptr, 10);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  int at = 1;
  // --seed is recognised only as the first argument and only when a value follows it; without it
  // the seed stays 1.
  if (at + 1 < argc && std::string(argv[at]) == "--seed") {
    if (!ParseNumber(argv[at + 1], seed)) {
      std::cerr << "vokabo-bench-gen: bad seed " << argv[at + 1] << "\n" << kUsage << "\n";
      return 2;
    }
    at += 2;
  }
  uint64_t count = 0;
  // Exactly COUNT and OUT must remain. A count above 2147483647 is refused, so the cast to int64_t
  // keeps its value.
  if (argc - at != 2 || !ParseNumber(argv[at], count) || count > 0x7FFFFFFF) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  std::string error;
  if (!WriteSyntheticDictionary(argv[at + 1], static_cast<int64_t>(count), seed, error)) {
    std::cerr << "vokabo-bench-gen: " << error << "\n";
    return 1;
  }
  return 0;
}
