// vokabo-bench-suggestions DICTIONARY LIST.tsv: how often the word meant is
// among the suggestions for a misspelling, and what the suggestions cost.
//
// LIST holds "misspelling<TAB>word meant" lines (# starts a comment). A word
// meant that is not a headword of DICTIONARY is reported and the pair left
// out, as is a misspelling that is a headword itself: it gets its own entry
// and no suggestions. For every other pair the suggestions are searched for
// in the store (the window's search) and in the file read on demand through
// the block cache vokabo-lookup uses (a new reader each time, as a new
// process would have), timed in the thread's CPU time.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "lookup/uEntryWord.h"
#include "lookup/uExactHeadword.h"
#include "lookup/uSuggestions.h"

namespace {

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The least CPU time of Runs calls of Search, in milliseconds: other
// programs on the machine can only add time.
template <typename TSearch>
double LeastMilliseconds(int Runs, TSearch&& Search) {
  double least = 1e300;
  for (int run = 0; run < Runs; ++run) {
    const double start = ThreadSeconds();
    Search();
    least = std::min(least, ThreadSeconds() - start);
  }
  return least * 1e3;
}

double Quantile(std::vector<double> Values, double Share) {
  if (Values.empty()) {
    return 0;
  }
  std::sort(Values.begin(), Values.end());
  return Values[static_cast<size_t>(Share * static_cast<double>(Values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vokabo-bench-suggestions DICTIONARY LIST.tsv\n";
    return 2;
  }
  const std::string path = argv[1];
  TDictionary dictionary;
  if (!dictionary.LoadFromFile(path)) {
    std::cerr << "vokabo-bench-suggestions: " << path << ": " << dictionary.LastError() << "\n";
    return 2;
  }
  std::ifstream list(argv[2]);
  if (!list) {
    std::cerr << "vokabo-bench-suggestions: cannot read " << argv[2] << "\n";
    return 2;
  }

  int pairs = 0;
  int notInDictionary = 0;
  int ownEntry = 0;
  int measured = 0;
  int found = 0;
  std::vector<double> storeTimes;
  std::vector<double> fileTimes;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    const size_t tab = line.find('\t');
    const std::string word = line.substr(0, tab);
    const std::string meant = tab == std::string::npos ? "" : line.substr(tab + 1);
    ++pairs;
    const int32_t meantIndex = FindExactHeadword(dictionary, meant);
    if (meantIndex < 0) {
      std::cout << "not in the dictionary: " << meant << " (for " << word << ")\n";
      ++notInDictionary;
      continue;
    }
    if (FindEntryOf(dictionary, word) >= 0) {
      ++ownEntry;
      continue;
    }
    ++measured;
    std::vector<int32_t> suggested;
    storeTimes.push_back(
        LeastMilliseconds(5, [&] { suggested = SuggestHeadwords(dictionary, word); }));
    fileTimes.push_back(LeastMilliseconds(3, [&] {
      TDictionaryFileReader reader(OpenFileForReading(path), kSuggestionCachedBlocks);
      SuggestHeadwords(reader, word);
    }));
    bool hit = false;
    std::string shown;
    for (const int32_t index : suggested) {
      const std::string headword = dictionary.GetEntryText(index, epHeadword);
      hit = hit || FindExactHeadword(dictionary, headword) == meantIndex;
      shown += (shown.empty() ? "" : ", ") + headword;
    }
    if (hit) {
      ++found;
    } else {
      std::cout << "missed: " << word << " -> " << meant << " (suggested: " << shown << ")\n";
    }
  }

  const double share = measured > 0 ? 100.0 * found / measured : 0;
  std::printf(
      "pairs %d; word meant not in the dictionary %d; misspelling with an entry of its own %d\n",
      pairs, notInDictionary, ownEntry);
  std::printf("found %d of %d (%.1f %%)\n", found, measured, share);
  std::printf("store: median %.3f ms, 90th percentile %.3f ms, largest %.3f ms\n",
              Quantile(storeTimes, 0.5), Quantile(storeTimes, 0.9), Quantile(storeTimes, 1));
  std::printf("file: median %.3f ms, 90th percentile %.3f ms, largest %.3f ms\n",
              Quantile(fileTimes, 0.5), Quantile(fileTimes, 0.9), Quantile(fileTimes, 1));
  // For script/bench.
  std::printf("result %d %d %.1f %.3f %.3f %.3f %.3f\n", measured, found, share,
              Quantile(storeTimes, 0.5), Quantile(storeTimes, 1), Quantile(fileTimes, 0.5),
              Quantile(fileTimes, 1));
  return notInDictionary > 0 ? 1 : 0;
}
