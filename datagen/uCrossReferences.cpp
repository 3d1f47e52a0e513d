/*
 * Turns (form, base, label) candidates into cross-references that send a form's lookup to its base
 * headword. GroupByForm drops a candidate whose form is its base, a pair listed as misleading, and
 * a base that is absent or lacks the wanted part of speech, then gathers the rest per form.
 * AddCrossReferences appends reference texts to forms that already have an entry. It adds a new
 * entry for a form only while a longest-prefix lookup does not already land on one of its bases or
 * on the form itself. FindLandings runs those lookups on an in-memory image of the current
 * headwords.
 */
#include "datagen/uCrossReferences.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryWriter.h"
#include "dictionary/uHeadwordOrder.h"
#include "dictionary/uMemoryFile.h"
#include "formats/uEntryEncoder.h"
#include "formats/uTextEntry.h"
#include "lookup/uFindWord.h"

namespace {

// Labels joins with ", " the labels of every candidate naming this base for one form; PartOfSpeech
// comes from the first such candidate.
struct TBaseLabels {
  std::string Base;
  std::string Labels;
  std::string PartOfSpeech;
};

struct TFormBases {
  std::string Form;
  std::vector<TBaseLabels> Bases;
};

// True when Entry has a sense of PartOfSpeech, or any sense when it is empty:
// "babied" is no form of a "baby" that is only a noun here.
bool HasSenseOf(const TDraftEntry& Entry, const std::string& PartOfSpeech) {
  return std::any_of(Entry.Senses.begin(), Entry.Senses.end(), [&](const TSense& Sense) {
    return PartOfSpeech.empty() || Sense.PartOfSpeech == PartOfSpeech;
  });
}

std::vector<TFormBases> GroupByForm(const TDraftDictionary& Dictionary,
                                    const std::vector<TFormCandidate>& Candidates,
                                    const TCrossReferenceOptions& Options,
                                    TCrossReferenceCounts& Counts) {
  std::vector<TFormBases> groups;
  std::map<std::string, size_t> index;
  for (const TFormCandidate& candidate : Candidates) {
    if (candidate.Form == candidate.Base) {
      continue;
    }
    if (Options.Misleading.count({candidate.Form, candidate.Base}) > 0) {
      ++Counts.Misleading;
      continue;
    }
    const TDraftEntry* base = Dictionary.Find(candidate.Base);
    if (base == nullptr ||
        !HasSenseOf(*base, Options.BaseNeedsPartOfSpeech ? candidate.PartOfSpeech : "")) {
      ++Counts.NoBase;
      continue;
    }
    const auto [at, added] = index.emplace(candidate.Form, groups.size());
    if (added) {
      groups.push_back({candidate.Form, {}});
    }
    auto& bases = groups[at->second].Bases;
    bool known = false;
    for (TBaseLabels& base : bases) {
      if (base.Base == candidate.Base) {
        known = true;
        // A label already found anywhere in Labels, even inside a longer label, is not appended
        // again.
        if (base.Labels.find(candidate.Label) == std::string::npos) {
          base.Labels += ", " + candidate.Label;
        }
      }
    }
    // Bases beyond Options.BasesPerForm are dropped without being counted, though labels for a
    // base already kept are still merged.
    if (!known && bases.size() < Options.BasesPerForm) {
      bases.push_back({candidate.Base, candidate.Label, candidate.PartOfSpeech});
    }
  }
  return groups;
}

bool SameFolded(std::string_view A, std::string_view B) {
  return CompareHeadwords(A, B) == 0;
}

std::vector<std::string> References(const TDraftDictionary& Dictionary, const TFormBases& Group,
                                    const TCrossReferenceOptions& Options) {
  std::vector<std::string> references;
  for (const TBaseLabels& base : Group.Bases) {
    // GroupByForm kept only bases it found in Dictionary, so this Find is expected to succeed.
    references.push_back(CrossReferenceText(base.Base, base.Labels,
                                            Dictionary.Find(base.Base)->Senses,
                                            Options.SensesQuoted, base.PartOfSpeech));
  }
  return references;
}

}  // namespace

std::string CrossReferenceText(const std::string& Base, const std::string& Label,
                               const std::vector<TSense>& BaseSenses, size_t SensesQuoted,
                               const std::string& PartOfSpeech) {
  // SpellingCandidates reads the base back as what lies between the first space and " (", so this
  // layout must stay.
  return std::string(kCrossReferenceMark) + " " + Base + " (" + Label +
         "): " + BriefSenses(BaseSenses, SensesQuoted, PartOfSpeech);
}

TCrossReferenceCounts AddCrossReferences(TDraftDictionary& Dictionary,
                                         const std::vector<TFormCandidate>& Candidates,
                                         const TCrossReferenceOptions& Options,
                                         const TLandingFinder& FindLandings) {
  TCrossReferenceCounts counts;
  std::vector<TFormBases> pending;
  for (TFormBases& group : GroupByForm(Dictionary, Candidates, Options, counts)) {
    // A form that has an entry is merged into only with MergeIntoHeadwords, a non-empty entry and
    // no hand-written text; otherwise its group is dropped uncounted.
    TDraftEntry* own = Dictionary.Find(group.Form);
    if (own == nullptr) {
      pending.push_back(std::move(group));
    } else if (Options.MergeIntoHeadwords && (!own->Senses.empty() || !own->References.empty()) &&
               Options.WrittenByHand.count(group.Form) == 0) {
      bool merged = false;
      for (std::string& reference : References(Dictionary, group, Options)) {
        auto& references = own->References;
        // Matching is by exact text, so a rerun adds nothing, and Merged counts only forms that
        // gained a new reference.
        if (std::find(references.begin(), references.end(), reference) == references.end()) {
          references.push_back(std::move(reference));
          merged = true;
        }
      }
      counts.Merged += merged ? 1 : 0;
    }
  }
  // New entries can capture the lookup of forms that reached their base
  // before, so the forms are checked again until no entry is added.
  for (bool added = true; added;) {
    added = false;
    std::vector<std::string> queries;
    for (const TFormBases& group : pending) {
      queries.push_back(group.Form);
    }
    const std::vector<std::string> landings = FindLandings(Dictionary, queries);
    std::vector<TFormBases> stillPending;
    for (size_t i = 0; i < pending.size(); ++i) {
      TFormBases& group = pending[i];
      bool reached = false;
      for (const TBaseLabels& base : group.Bases) {
        reached = reached || SameFolded(landings[i], base.Base);
      }
      // A form whose lookup already reaches one of its bases, or itself, needs no entry now and is
      // retried next pass; each adding pass removes at least one form, so the loop ends.
      if (reached || SameFolded(landings[i], group.Form)) {
        stillPending.push_back(std::move(group));
        continue;
      }
      Dictionary[group.Form].References = References(Dictionary, group, Options);
      ++counts.Added;
      added = true;
    }
    pending = std::move(stillPending);
  }
  // Reached counts the forms left pending, whose lookup finds a base or the form itself unaided.
  counts.Reached = pending.size();
  return counts;
}

std::vector<std::string> FindLandings(const TDraftDictionary& Dictionary,
                                      const std::vector<std::string>& Queries) {
  std::vector<TTextEntry> headwords;
  headwords.reserve(Dictionary.Size());
  for (const TDraftEntry& entry : Dictionary.Entries()) {
    // Only headwords go into the image, with empty text, because the answers are headwords alone;
    // it is rebuilt on every call, so each pass sees the entries added before.
    headwords.push_back({entry.Headword, {}});
  }
  const std::string image = BuildCollectionImage(EncodeEntries(headwords).Entries);
  TDictionary dictionary;
  if (!dictionary.LoadFromFile("dictionary being built", MemoryFileOpener(image))) {
    throw std::runtime_error("the dictionary being built does not load: " + dictionary.LastError());
  }
  std::vector<std::string> landings;
  landings.reserve(Queries.size());
  for (const std::string& query : Queries) {
    const int32_t index = FindLongestPrefix(dictionary, query);
    // The result runs parallel to Queries, with an empty string where nothing is found;
    // SpellingCandidates reads it in pairs.
    landings.push_back(index < 0 ? std::string() : dictionary.GetEntryText(index, epHeadword));
  }
  return landings;
}
