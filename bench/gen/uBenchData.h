// The dictionaries the benchmarks run on, kept between runs in one folder and
// generated only when missing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// $VOKABO_BENCH_DATA, or "bench-data" in the current directory; created when
// missing.
std::string BenchDataFolder();

// The synthetic dictionary of Count entries made with Seed, in that folder as
// synthetic-COUNT-sSEED.dic (the name script/bench gives it too), generated
// when missing. Throws std::runtime_error when it cannot be written.
std::string SyntheticDictionaryPath(int64_t Count, uint64_t Seed = 1);

// A folder in which en_to_id.dic and id_to_en.dic are links to the synthetic
// dictionaries of EnglishCount entries (seed 1) and IndonesianCount entries
// (seed 2), for the window, which opens its files from the current directory.
std::string WindowFolder(int64_t EnglishCount, int64_t IndonesianCount);

// A folder whose en_to_id.dic holds 20 entries with headwords of 400 KB each
// (written when missing) and whose id_to_en.dic links to the synthetic
// dictionary of 1000 entries: a list whose every row is far wider than any
// screen.
std::string LongHeadwordFolder();

// A folder whose en_to_id.dic holds two entries beyond the limits of
// uEntryLimits.h, written as another program might: "kata", whose meaning is
// one word of 8 MiB, and a headword of 8 MiB. Its id_to_en.dic links to the
// synthetic dictionary of 1000 entries.
std::string LongWordFolder();

// The dictionary sizes to run: $VOKABO_BENCH_SIZES, a comma-separated list,
// or Default when it is not set.
std::vector<int64_t> BenchSizes(const std::vector<int64_t>& Default);
