// Large synthetic dictionaries for the benchmarks: made-up words built from
// syllables, in families that share prefixes (a root, its derived forms and
// phrases that start with it), with the word lengths of a real dictionary.
// The same count and seed always give the same entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/uDictionaryWriter.h"

// Count entries with distinct headwords, in headword order.
std::vector<TDictionaryEntry> SyntheticEntries(int64_t Count, uint64_t Seed);

// Writes SyntheticEntries(Count, Seed) to Path through the dictionary writer.
// False with a message in Error on failure.
bool WriteSyntheticDictionary(const std::string& Path, int64_t Count, uint64_t Seed,
                              std::string& Error);
