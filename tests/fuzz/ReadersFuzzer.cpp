// Arbitrary bytes for the readers of vokabo-mkdic's inputs: TSV, a dictd
// index with its articles (plain or gzip), the UTF-8 conversion, and StarDict
// files. The first byte picks the reader; the rest is cut into that reader's
// files at each "\n@@\n". A reader may refuse its input with
// std::runtime_error but must not crash, hang or read outside its buffers, and
// what it accepts must be fit for a dictionary file.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/uEntryCollection.h"
#include "dictionary/uEntryLimits.h"
#include "formats/uDictdConversion.h"
#include "formats/uDictdIndex.h"
#include "formats/uEntryEncoder.h"
#include "formats/uInputFiles.h"
#include "formats/uStarDictReader.h"
#include "formats/uTsvReader.h"
#include "formats/uUtf8ToCp1252.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

std::vector<std::string> Parts(std::string_view Bytes, size_t Count) {
  constexpr std::string_view kSeparator = "\n@@\n";
  std::vector<std::string> parts;
  while (parts.size() + 1 < Count) {
    const size_t at = Bytes.find(kSeparator);
    if (at == std::string_view::npos) {
      break;
    }
    parts.emplace_back(Bytes.substr(0, at));
    Bytes.remove_prefix(at + kSeparator.size());
  }
  parts.emplace_back(Bytes);
  parts.resize(Count);
  return parts;
}

// Code page 1252 text fit for a dictionary: no zero byte; a headword not empty.
void RequireFit(std::string_view Headword, std::string_view Meaning) {
  FUZZ_REQUIRE(!Headword.empty(), "no empty headword is kept");
  FUZZ_REQUIRE(Headword.find('\0') == std::string::npos && Meaning.find('\0') == std::string::npos,
               "no zero byte reaches a dictionary");
  FUZZ_REQUIRE(Headword.size() <= kMaxHeadwordBytes && Meaning.size() <= kMaxMeaningBytes,
               "no text beyond its limit reaches a dictionary");
}

void RequireFit(const TEntryCollection& Entries) {
  for (size_t k = 0; k < Entries.Count(); ++k) {
    RequireFit(Entries.Headword(k), Entries.Meaning(k));
  }
}

void FuzzTsv(std::string_view Bytes) {
  const TTsvContents contents = ReadTsv(Bytes);
  for (const TDictionaryEntry& entry : contents.Entries) {
    RequireFit(entry.Headword, entry.Meaning);
  }
}

void FuzzDictd(std::string_view Bytes) {
  const std::vector<std::string> parts = Parts(Bytes, 2);
  const std::vector<TDictdIndexEntry> index = ParseDictdIndex(parts[0]);
  const std::string data = Uncompress(parts[1], "data");
  const std::vector<TFreedictArticle> articles = ReadFreedictArticles(index, data);
  for (const std::vector<TTextEntry>& entries :
       {BuildForwardEntries(articles), BuildReverseEntries(articles)}) {
    RequireFit(EncodeEntries(entries).Entries);
  }
}

void FuzzConversion(std::string_view Bytes) {
  TConversionCounts counts;
  const std::string converted = Utf8ToCp1252Transliterated(Bytes, counts);
  if (IsValidUtf8(Bytes) && Bytes.find('\0') == std::string_view::npos) {
    FUZZ_REQUIRE(converted.find('\0') == std::string::npos, "no zero byte appears");
  }
  Utf8ToCp1252Typed(Bytes);
}

void FuzzStarDict(std::string_view Bytes) {
  const std::vector<std::string> parts = Parts(Bytes, 4);
  TStarDictFiles files{parts[0], parts[1], parts[2], parts[3],         "d.ifo",
                       "d.idx",  "d.dict", "d.syn",  !parts[3].empty()};
  const TStarDictContents contents = ParseStarDict(files);
  FUZZ_REQUIRE(contents.Encoded.Entries.Count() + contents.Encoded.EmptyHeadwords ==
                   contents.Words + contents.Synonyms,
               "every word and synonym becomes one entry");
  RequireFit(contents.Encoded.Entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) {
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  try {
    switch (Data[0] % 4) {
      case 0:
        FuzzTsv(bytes);
        break;
      case 1:
        FuzzDictd(bytes);
        break;
      case 2:
        FuzzConversion(bytes);
        break;
      default:
        FuzzStarDict(bytes);
    }
  } catch (const std::runtime_error&) {
    // a refusal with a message is the right answer to damaged input
  } catch (const std::length_error&) {
    // and to a text beyond its limit, or a dictionary beyond the format
  }
  return 0;
}
