// Small dictionaries for the generator's tests, and what an entry says.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "datagen/uSenses.h"

// A dictionary of the given senses, each added to its headword in order.
inline TDraftDictionary Dictionary(const std::vector<std::pair<std::string, TSense>>& Entries) {
  TDraftDictionary dictionary;
  for (const auto& [headword, sense] : Entries) {
    dictionary[headword].Senses.push_back(sense);
  }
  return dictionary;
}

// The meaning of Headword, or "(none)" when it is no headword.
inline std::string MeaningOf(const TDraftDictionary& Dictionary, const std::string& Headword) {
  const TDraftEntry* entry = Dictionary.Find(Headword);
  return entry == nullptr ? "(none)" : RenderMeaning(*entry);
}
