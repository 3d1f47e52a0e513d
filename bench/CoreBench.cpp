// Benchmarks of the dictionary store and the lookup, without the window:
// loading against a plain read() of the same file, the longest-prefix lookup
// by query length and dictionary size, the lookup of a 20-word phrase, and
// the suggestions for a word without an entry, from the store and from the
// file read on demand.
//
// The dictionaries are synthetic (see gen/), kept in $VOKABO_BENCH_DATA; the
// sizes come from $VOKABO_BENCH_SIZES.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/gen/uBenchData.h"
#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "dictionary/uHeadwordOrder.h"
#include "lookup/uEntryWord.h"
#include "lookup/uFindWord.h"
#include "lookup/uPhraseLookup.h"
#include "lookup/uSuggestions.h"

namespace {

constexpr int64_t kMainSize = 1000000;
constexpr size_t kQueryCount = 512;  // a power of two

// The benchmarks run size by size, so one loaded dictionary at a time is kept.
const TDictionary& LoadedDictionary(int64_t Count) {
  static int64_t loadedCount = -1;
  static TDictionary dictionary;
  if (loadedCount != Count) {
    loadedCount = -1;
    if (!dictionary.LoadFromFile(SyntheticDictionaryPath(Count))) {
      throw std::runtime_error("cannot load the synthetic dictionary");
    }
    loadedCount = Count;
  }
  return dictionary;
}

// Reads the whole file with read() into Buffer, or into a new buffer when
// Buffer is null, as any program that loads a file does. Returns the number
// of bytes read.
size_t PlainRead(const std::string& Path, char* Buffer = nullptr) {
  const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    throw std::runtime_error("cannot open " + Path);
  }
  const size_t size = static_cast<size_t>(info.st_size);
  std::unique_ptr<char[]> owned(Buffer == nullptr ? new char[size] : nullptr);
  char* const buffer = Buffer != nullptr ? Buffer : owned.get();
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, buffer + done, size - done);
    if (got <= 0) {
      throw std::runtime_error("cannot read " + Path);
    }
    done += static_cast<size_t>(got);
  }
  ::close(fd);
  benchmark::DoNotOptimize(buffer);
  return done;
}

int64_t FileSize(const std::string& Path) {
  struct stat info;
  return ::stat(Path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
}

// The index of the K-th of a fixed scatter of entries over the dictionary.
int32_t ScatteredIndex(const TDictionary& Dictionary, size_t K) {
  return static_cast<int32_t>((K * 2654435761u + 12345u) % static_cast<size_t>(Dictionary.Count()));
}

// Typed prefixes: the first Length characters of headwords spread over the
// dictionary that begin with a letter and are at least that long, so every
// character of the query matches. Where too few headwords are that long,
// other headwords follow after a space, as when a phrase is typed.
std::vector<std::string> PrefixQueries(const TDictionary& Dictionary, size_t Length) {
  std::vector<std::string> queries;
  for (size_t k = 0; queries.size() < kQueryCount; ++k) {
    std::string query(Dictionary.HeadwordView(ScatteredIndex(Dictionary, k)));
    if (query.empty() || !IsAsciiLetter(static_cast<unsigned char>(query[0]))) {
      continue;
    }
    if (query.size() < Length && k < 64 * kQueryCount) {
      continue;
    }
    for (size_t more = 1; query.size() < Length; ++more) {
      query += ' ';
      query += Dictionary.HeadwordView(ScatteredIndex(Dictionary, k + more * 7919));
    }
    queries.push_back(query.substr(0, Length));
  }
  return queries;
}

// Mistyped words: Length random lower-case letters, which soon stop
// matching any headword.
std::vector<std::string> MissQueries(size_t Length) {
  std::mt19937_64 random(42);
  std::vector<std::string> queries;
  for (size_t k = 0; k < kQueryCount; ++k) {
    std::string query;
    for (size_t i = 0; i < Length; ++i) {
      query += static_cast<char>('a' + random() % 26);
    }
    queries.push_back(query);
  }
  return queries;
}

// Texts of 20 words, each a one-word headword of the dictionary.
std::vector<std::string> PhraseTexts(const TDictionary& Dictionary) {
  std::vector<std::string> texts;
  size_t k = 0;
  while (texts.size() < 64) {
    std::string text;
    for (int words = 0; words < 20; ++k) {
      const std::string_view word = Dictionary.HeadwordView(ScatteredIndex(Dictionary, k));
      if (!word.empty() && word.find(' ') == std::string_view::npos) {
        text += (words++ > 0 ? " " : "");
        text += word;
      }
    }
    texts.push_back(text);
  }
  return texts;
}

// Words without an entry, made from one-word headwords spread over the
// dictionary of at least five letters: Misspelt swaps two neighbouring
// letters inside the word, which usually leaves headwords within two edits;
// otherwise the first five letters are followed by "qzxjw", as script/bench's
// miss is, which leaves none: the whole neighbourhood is searched in vain.
std::vector<std::string> NoEntryWords(const TDictionary& Dictionary, bool Misspelt) {
  std::vector<std::string> words;
  for (size_t k = 0; words.size() < 64 && k < 64 * kQueryCount; ++k) {
    std::string word(Dictionary.HeadwordView(ScatteredIndex(Dictionary, k)));
    if (word.size() < 5 ||
        word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
      continue;
    }
    if (Misspelt) {
      const size_t at = 1 + k % (word.size() - 2);
      std::swap(word[at], word[at + 1]);
    } else {
      word = word.substr(0, 5) + "qzxjw";
    }
    if (FindEntryOf(Dictionary, word) == -1) {
      words.push_back(word);
    }
  }
  if (words.empty()) {
    words.push_back("qzxjwqzxjw");
  }
  return words;
}

void SuggestBench(benchmark::State& State, int64_t Count, bool Misspelt) {
  const TDictionary& dictionary = LoadedDictionary(Count);
  const std::vector<std::string> words = NoEntryWords(dictionary, Misspelt);
  size_t k = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(SuggestHeadwords(dictionary, words[k++ % words.size()]).data());
  }
}

// As vokabo-lookup searches: a new reader of the file, through the block
// cache it uses for suggestions, for each word.
void SuggestFileBench(benchmark::State& State, int64_t Count, bool Misspelt) {
  const std::vector<std::string> words = NoEntryWords(LoadedDictionary(Count), Misspelt);
  const std::string path = SyntheticDictionaryPath(Count);
  size_t k = 0;
  for (auto _ : State) {
    TDictionaryFileReader reader(OpenFileForReading(path), kSuggestionCachedBlocks);
    benchmark::DoNotOptimize(SuggestHeadwords(reader, words[k++ % words.size()]).data());
  }
}

void PlainReadBench(benchmark::State& State, int64_t Count) {
  const std::string path = SyntheticDictionaryPath(Count);
  for (auto _ : State) {
    PlainRead(path);
  }
  State.SetBytesProcessed(State.iterations() * FileSize(path));
}

// The same read into one buffer that every iteration reuses, so its memory
// is already mapped: what is left is the copy from the page cache.
void PlainReadWarmBench(benchmark::State& State, int64_t Count) {
  const std::string path = SyntheticDictionaryPath(Count);
  const std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(FileSize(path))]());
  for (auto _ : State) {
    PlainRead(path, buffer.get());
  }
  State.SetBytesProcessed(State.iterations() * FileSize(path));
}

void LoadFromFileBench(benchmark::State& State, int64_t Count) {
  const std::string path = SyntheticDictionaryPath(Count);
  for (auto _ : State) {
    TDictionary dictionary;
    if (!dictionary.LoadFromFile(path)) {
      State.SkipWithError("LoadFromFile failed");
      break;
    }
    benchmark::DoNotOptimize(dictionary.Count());
  }
  State.SetBytesProcessed(State.iterations() * FileSize(path));
}

void LookupBench(benchmark::State& State, int64_t Count, size_t Length, bool Miss) {
  const TDictionary& dictionary = LoadedDictionary(Count);
  const std::vector<std::string> queries =
      Miss ? MissQueries(Length) : PrefixQueries(dictionary, Length);
  size_t k = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(FindLongestPrefix(dictionary, queries[k++ % kQueryCount]));
  }
}

void PhraseBench(benchmark::State& State, int64_t Count) {
  const TDictionary& dictionary = LoadedDictionary(Count);
  const std::vector<std::string> texts = PhraseTexts(dictionary);
  size_t k = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(LookupPhrase(dictionary, texts[k++ % texts.size()]).data());
  }
}

void RegisterAll() {
  const std::vector<int64_t> sizes = BenchSizes({1000, 10000, 100000, 1000000, 10000000});
  // The per-length table is made at 10^6 entries, or at the largest size below.
  int64_t mainSize = 0;
  for (const int64_t size : sizes) {
    if (size <= kMainSize && size > mainSize) {
      mainSize = size;
    }
  }
  for (const int64_t size : sizes) {
    const std::string n = "/" + std::to_string(size);
    benchmark::RegisterBenchmark(("PlainRead" + n).c_str(), PlainReadBench, size);
    benchmark::RegisterBenchmark(("PlainReadWarm" + n).c_str(), PlainReadWarmBench, size);
    benchmark::RegisterBenchmark(("LoadFromFile" + n).c_str(), LoadFromFileBench, size);
    std::vector<size_t> lengths = {10};
    if (size == mainSize) {
      lengths = {1, 2, 3, 5, 10, 20};
    }
    for (const size_t length : lengths) {
      const std::string name = n + "/len:" + std::to_string(length);
      benchmark::RegisterBenchmark(("FindLongestPrefix" + name).c_str(), LookupBench, size, length,
                                   false);
      benchmark::RegisterBenchmark(("FindLongestPrefixMiss" + name).c_str(), LookupBench, size,
                                   length, true);
    }
    if (size == mainSize) {
      benchmark::RegisterBenchmark(("LookupPhrase" + n + "/words:20").c_str(), PhraseBench, size);
    }
    for (const bool misspelt : {true, false}) {
      const std::string name = n + (misspelt ? "/misspelt" : "/none");
      benchmark::RegisterBenchmark(("Suggest" + name).c_str(), SuggestBench, size, misspelt);
      benchmark::RegisterBenchmark(("SuggestFile" + name).c_str(), SuggestFileBench, size,
                                   misspelt);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
