// Arbitrary bytes as a dictionary file. The store must load the file exactly
// when every entry's two texts lie inside the text block and the header
// describes the file, serve what the file holds, and never read outside its
// buffers; lookups over whatever it loaded, sorted or not, stay in range.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryWriter.h"
#include "dictionary/uMemoryFile.h"
#include "lookup/uFindWord.h"
#include "lookup/uPhraseLookup.h"
#include "lookup/uSuggestions.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using TEntries = std::vector<std::pair<std::string, std::string>>;

uint32_t Le32(std::string_view Bytes, size_t At) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    value |= static_cast<uint32_t>(static_cast<unsigned char>(Bytes[At + i])) << (8 * i);
  }
  return value;
}

// The file decoded on its own terms, in 64-bit arithmetic: false when some
// entry cannot be read inside the file's text block.
bool Decode(std::string_view File, TEntries& Entries) {
  if (File.size() < 8) {
    return false;
  }
  const uint64_t indexOffset = Le32(File, 0);
  const int64_t count = static_cast<int32_t>(Le32(File, 4));
  if (count < 0 || indexOffset < 8 || indexOffset > File.size() ||
      static_cast<uint64_t>(count) * 4 != File.size() - indexOffset) {
    return false;
  }
  const std::string_view block = File.substr(0, indexOffset);
  for (int64_t k = 0; k < count; ++k) {
    const uint32_t offset = Le32(File, indexOffset + 4 * static_cast<uint64_t>(k));
    if (offset < 8 || offset >= indexOffset) {
      return false;
    }
    const size_t headwordEnd = block.find('\0', offset);
    if (headwordEnd == std::string_view::npos) {
      return false;
    }
    const size_t meaningEnd = block.find('\0', headwordEnd + 1);
    if (meaningEnd == std::string_view::npos) {
      return false;
    }
    Entries.emplace_back(block.substr(offset, headwordEnd - offset),
                         block.substr(headwordEnd + 1, meaningEnd - headwordEnd - 1));
  }
  return true;
}

const std::string& ValidImage() {
  static const std::string image = BuildDictionaryImage({{"air", "water"}, {"api", "fire"}});
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view file(reinterpret_cast<const char*>(Data), Size);
  TDictionary dictionary;
  // A failed load must also empty a store that held a dictionary before.
  FUZZ_REQUIRE(dictionary.LoadFromFile("valid.dic", MemoryFileOpener(ValidImage())) &&
                   dictionary.Count() == 2,
               "the valid image loads");

  const bool loaded = dictionary.LoadFromFile("fuzz.dic", MemoryFileOpener(file));
  TEntries expected;
  const bool sound = Decode(file, expected);
  FUZZ_REQUIRE(loaded == sound, loaded ? "loaded an unsound file" : "refused a sound file");
  FUZZ_REQUIRE(dictionary.Loaded() == loaded, "Loaded() agrees with the result");
  if (!loaded) {
    FUZZ_REQUIRE(dictionary.Count() == 0, "a failed load leaves the store empty");
    return 0;
  }

  FUZZ_REQUIRE(dictionary.Count() == static_cast<int32_t>(expected.size()), "entry count");
  for (int32_t k = 0; k < dictionary.Count(); ++k) {
    const auto& [headword, meaning] = expected[static_cast<size_t>(k)];
    FUZZ_REQUIRE(dictionary.GetEntryText(k, epHeadword) == headword, "headword");
    FUZZ_REQUIRE(dictionary.GetEntryText(k, epMeaning) == meaning, "meaning");
    FUZZ_REQUIRE(dictionary.HeadwordView(k) == headword, "headword view");
    FUZZ_REQUIRE(dictionary.EntryView(k, epMeaning) == meaning, "meaning view");
  }

  // The file's own texts as queries: the order may be broken, the answers
  // must still be entries.
  const int32_t count = dictionary.Count();
  for (size_t k = 0; k < expected.size() && k < 16; ++k) {
    for (const std::string& query : {expected[k].first, expected[k].second}) {
      const int32_t found = FindLongestPrefix(dictionary, query);
      FUZZ_REQUIRE(found >= -1 && found < count, "lookup answer in range");
      for (const int32_t index : IndicesOf(LookupPhrase(dictionary, query))) {
        FUZZ_REQUIRE(index >= 0 && index < count, "phrase answer in range");
      }
      const std::vector<int32_t> suggested = SuggestHeadwords(dictionary, query);
      FUZZ_REQUIRE(suggested.size() <= kMaxSuggestions, "at most five suggestions");
      for (const int32_t index : suggested) {
        FUZZ_REQUIRE(index >= 0 && index < count, "suggestion in range");
      }
    }
  }
  dictionary.Clear();
  FUZZ_REQUIRE(!dictionary.Loaded() && dictionary.Count() == 0, "Clear empties the store");
  return 0;
}
