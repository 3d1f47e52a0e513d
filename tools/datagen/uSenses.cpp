/*
 * Turns draft senses into dictionary text and keeps a draft dictionary whose entries stay in the
 * order their headwords were first added. RenderMeaning and BriefSenses both describe each sense
 * through DescribeSense and the shared sense-text helpers. AppendNewSenses merges one sense list
 * into another without repeating a translation. TDraftDictionary pairs a headword index with entry
 * positions, so lookups go by headword while the entries keep their insertion order.
 */
#include "uSenses.h"

#include <algorithm>
#include <set>

#include "uSenseText.h"

std::string DescribeSense(const TSense& Sense) {
  return SenseText(Sense.Translations, Sense.PartOfSpeech, Sense.Note);
}

std::string RenderMeaning(const TDraftEntry& Entry) {
  std::vector<std::string> described;
  for (const TSense& sense : Entry.Senses) {
    described.push_back(DescribeSense(sense));
  }
  std::string meaning = NumberedSenses(described);
  for (const std::string& reference : Entry.References) {
    // References follow the numbered senses, separated by spaces; with no senses, the first
    // reference starts the text without a leading space.
    meaning += (meaning.empty() ? "" : " ") + reference;
  }
  return meaning;
}

std::string BriefSenses(const std::vector<TSense>& Senses, size_t Count,
                        const std::string& PartOfSpeech) {
  // When no sense has the requested part of speech, the filter is off and the first Count senses
  // of any part are taken; otherwise only matching senses count toward Count.
  const bool anyOfPart = std::any_of(
      Senses.begin(), Senses.end(),
      [&PartOfSpeech](const TSense& Sense) { return Sense.PartOfSpeech == PartOfSpeech; });
  std::vector<std::string> parts;
  for (const TSense& sense : Senses) {
    if (parts.size() < Count && (!anyOfPart || sense.PartOfSpeech == PartOfSpeech)) {
      // Each kept sense is described from its part of speech and translations alone; the third
      // field is left empty.
      parts.push_back(DescribeSense({sense.PartOfSpeech, sense.Translations, {}}));
    }
  }
  return JoinTexts(parts, "; ");
}

void AppendNewSenses(std::vector<TSense>& Into, const std::vector<TSense>& From) {
  std::set<std::string> given;
  for (const TSense& sense : Into) {
    given.insert(sense.Translations.begin(), sense.Translations.end());
  }
  for (TSense sense : From) {
    auto& translations = sense.Translations;
    // Drops translations already present in Into or in an earlier sense of From: with Into holding
    // "baik", a From sense ["baik", "bagus"] is appended as ["bagus"]. A sense left with no
    // translations is skipped.
    translations.erase(
        std::remove_if(translations.begin(), translations.end(),
                       [&given](const std::string& t) { return given.count(t) > 0; }),
        translations.end());
    if (translations.empty()) {
      continue;
    }
    given.insert(translations.begin(), translations.end());
    Into.push_back(std::move(sense));
  }
}

TDraftEntry& TDraftDictionary::operator[](const std::string& Headword) {
  // The index stores the position the entry is about to take, so a new headword is mapped to
  // FEntries.size() before its entry is pushed.
  const auto [at, added] = FIndex.emplace(Headword, FEntries.size());
  if (added) {
    FEntries.push_back({Headword, {}, {}});
  }
  return FEntries[at->second];
}

// nullptr when the headword was never added through operator[].
const TDraftEntry* TDraftDictionary::Find(const std::string& Headword) const {
  const auto at = FIndex.find(Headword);
  return at == FIndex.end() ? nullptr : &FEntries[at->second];
}

TDraftEntry* TDraftDictionary::Find(const std::string& Headword) {
  const auto at = FIndex.find(Headword);
  return at == FIndex.end() ? nullptr : &FEntries[at->second];
}
