/*
 * Adds entries that send an inflected or derived form to the entries of its bases in a dictionary
 * being built. Candidates are grouped by form and checked against a misleading list and against
 * bases that have senses; a form with its own entry may get the references merged in, and the rest
 * are queued. Queued forms are looked up with FindLandings, which builds a headword-only image of
 * the current draft and searches it for the longest prefix. A form gets its own entry only when
 * that lookup reaches neither the form nor any base, and counters record each outcome.
 */
#include "uCrossReferences.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "uDictdConversion.h"
#include "uDictionary.h"
#include "uDictionaryWriter.h"
#include "uFindWord.h"
#include "uHeadwordOrder.h"

namespace {

// One form and its bases in first-seen order, each with the labels gathered for it joined by ", ".
struct TFormBases {
  std::string Form;
  std::vector<std::pair<std::string, std::string>> BaseLabels;  // base, labels
};

std::vector<TFormBases> GroupByForm(const TDraftDictionary& Dictionary,
                                    const std::vector<TFormCandidate>& Candidates,
                                    const TCrossReferenceOptions& Options,
                                    TCrossReferenceCounts& Counts) {
  // groups keeps forms in the order first met; index maps a form to its position in groups.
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
    // A base must exist and have senses, which References relies on when it dereferences the base
    // without a check.
    if (base == nullptr || base->Senses.empty()) {
      ++Counts.NoBase;
      continue;
    }
    const auto [at, added] = index.emplace(candidate.Form, groups.size());
    if (added) {
      groups.push_back({candidate.Form, {}});
    }
    auto& bases = groups[at->second].BaseLabels;
    bool known = false;
    for (auto& [baseWord, labels] : bases) {
      if (baseWord == candidate.Base) {
        known = true;
        // The label is added only if it does not already occur as a substring of the labels, so a
        // repeated reading adds nothing.
        if (labels.find(candidate.Label) == std::string::npos) {
          labels += ", " + candidate.Label;
        }
      }
    }
    // Bases beyond Options.BasesPerForm are dropped without a count, so the order of Candidates
    // decides which bases are kept.
    if (!known && bases.size() < Options.BasesPerForm) {
      bases.emplace_back(candidate.Base, candidate.Label);
    }
  }
  return groups;
}

// Two headwords count as the same when CompareHeadwords, the headword ordering, finds no
// difference between them.
bool SameFolded(std::string_view A, std::string_view B) {
  return CompareHeadwords(A, B) == 0;
}

std::vector<std::string> References(const TDraftDictionary& Dictionary, const TFormBases& Group,
                                    const TCrossReferenceOptions& Options) {
  std::vector<std::string> references;
  for (const auto& [base, labels] : Group.BaseLabels) {
    references.push_back(
        CrossReferenceText(base, labels, Dictionary.Find(base)->Senses, Options.SensesQuoted));
  }
  return references;
}

}  // namespace

std::string CrossReferenceText(const std::string& Base, const std::string& Label,
                               const std::vector<TSense>& BaseSenses, size_t SensesQuoted) {
  // Example: base "go" with label "past" gives the mark, then "go (past): ", then the brief text
  // of the base's senses.
  return std::string(kCrossReferenceMark) + " " + Base + " (" + Label +
         "): " + BriefSenses(BaseSenses, SensesQuoted);
}

TCrossReferenceCounts AddCrossReferences(TDraftDictionary& Dictionary,
                                         const std::vector<TFormCandidate>& Candidates,
                                         const TCrossReferenceOptions& Options,
                                         const TLandingFinder& FindLandings) {
  TCrossReferenceCounts counts;
  std::vector<TFormBases> pending;
  for (TFormBases& group : GroupByForm(Dictionary, Candidates, Options, counts)) {
    TDraftEntry* own = Dictionary.Find(group.Form);
    if (own == nullptr) {
      pending.push_back(std::move(group));
    } else if (Options.MergeIntoHeadwords) {
      for (std::string& reference : References(Dictionary, group, Options)) {
        own->References.push_back(std::move(reference));
      }
      ++counts.Merged;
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
    // FindLandings must return one landing per query in the same order, as landings[i] is read for
    // pending[i]; all landings of a round are taken before any entry of that round is added.
    const std::vector<std::string> landings = FindLandings(Dictionary, queries);
    std::vector<TFormBases> stillPending;
    for (size_t i = 0; i < pending.size(); ++i) {
      TFormBases& group = pending[i];
      bool reached = false;
      for (const auto& base : group.BaseLabels) {
        reached = reached || SameFolded(landings[i], base.first);
      }
      // A lookup that already lands on a base or on the form itself needs no entry; such forms
      // wait for the next round, where an entry added in this round may now be their longer
      // prefix.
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
  // Whatever remains when a round adds nothing is reached by the lookup as the dictionary stands.
  counts.Reached = pending.size();
  return counts;
}

std::vector<std::string> FindLandings(const TDraftDictionary& Dictionary,
                                      const std::vector<std::string>& Queries) {
  std::vector<TTextEntry> headwords;
  headwords.reserve(Dictionary.Size());
  for (const TDraftEntry& entry : Dictionary.Entries()) {
    headwords.push_back({entry.Headword, {}});
  }
  // Meanings are left empty, as only the headwords decide where a lookup lands.
  const std::string image = BuildDictionaryImage(EncodeEntries(headwords).Entries);

  // mkstemp replaces the XXXXXX in place, so path must be a writable array.
  char path[] = "/tmp/vokabo-landing-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    throw std::runtime_error("cannot create a temporary file for the lookup");
  }
  // A single write call that writes fewer bytes than the image counts as failure.
  const bool written = write(fd, image.data(), image.size()) == static_cast<ssize_t>(image.size());
  close(fd);
  TDictionary dictionary;
  const bool loaded = written && dictionary.LoadFromFile(path);
  // The file is unlinked whether or not loading succeeded, before any exception is thrown.
  unlink(path);
  if (!loaded) {
    throw std::runtime_error("the dictionary being built does not load");
  }
  std::vector<std::string> landings;
  landings.reserve(Queries.size());
  for (const std::string& query : Queries) {
    const int32_t index = FindLongestPrefix(dictionary, query);
    // A query with no matching prefix lands on the empty string.
    landings.push_back(index < 0 ? std::string() : dictionary.GetEntryText(index, epHeadword));
  }
  return landings;
}
