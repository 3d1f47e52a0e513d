/*
 * Turns draft entries into the meaning text the dictionary file holds, and merges sense lists from
 * several sources. RenderMeaning numbers the described senses of an entry and appends its
 * references. BriefSenses picks a few senses for a cross-reference to quote, and AppendNewSenses
 * adds a source's senses behind ours without repeating them. TDraftDictionary keeps entries in a
 * vector in first-added order, with a map from headword to position for lookups.
 */
#include "datagen/uSenses.h"

#include <algorithm>
#include <set>

#include "formats/uSenseText.h"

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
    // The separator goes only between parts, so when the senses render to nothing the first
    // reference opens the text.
    if (!meaning.empty()) {
      meaning += kSenseSeparator;
    }
    meaning += reference;
  }
  return meaning;
}

namespace {

// The words of a note that say how a sense may be used: a quoted sense keeps
// them, so that a slur never reads as a plain synonym.
std::string RegisterOf(const std::string& Note) {
  // Found words are listed in this array's order, not the note's: a note "slang, derogatory" gives
  // "derogatory, slang".
  static const char* const kRegisters[] = {"derogatory", "offensive", "vulgar",    "pejorative",
                                           "slang",      "informal",  "colloquial"};
  std::string words;
  for (const char* word : kRegisters) {
    if (Note.find(word) != std::string::npos) {
      words += (words.empty() ? "" : ", ") + std::string(word);
    }
  }
  return words;
}

}  // namespace

std::string BriefSenses(const std::vector<TSense>& Senses, size_t Count,
                        const std::string& PartOfSpeech) {
  // Our own senses, where a headword has any, are the ones to quote: the
  // sources' are unreviewed and may hold a homograph's ("terang": light).
  const bool anyOurs =
      std::any_of(Senses.begin(), Senses.end(), [](const TSense& Sense) { return Sense.Ours; });
  // When no sense is ours, every sense is quotable; once any is ours, only ours are.
  const auto quotable = [anyOurs](const TSense& Sense) { return Sense.Ours || !anyOurs; };
  // The part-of-speech filter applies only when some quotable sense has that part; otherwise every
  // quotable sense competes. An empty PartOfSpeech matches only senses whose part is also empty.
  const bool anyOfPart = std::any_of(Senses.begin(), Senses.end(), [&](const TSense& Sense) {
    return quotable(Sense) && Sense.PartOfSpeech == PartOfSpeech;
  });
  std::vector<std::string> parts;
  std::set<std::string> quoted;
  for (const TSense& sense : Senses) {
    // A sense sharing words with one quoted already is mostly the same
    // sense again ("membawa"; "bawa, membawa").
    const bool repeated =
        std::any_of(sense.Translations.begin(), sense.Translations.end(),
                    [&quoted](const std::string& T) { return quoted.count(T) > 0; });
    // A skipped sense does not use up Count, and the loop runs through every sense. For example,
    // "berangkat" after "pergi, berangkat" is skipped, so the next new sense still gets quoted.
    if (parts.size() < Count && quotable(sense) &&
        (!anyOfPart || sense.PartOfSpeech == PartOfSpeech) && !repeated) {
      quoted.insert(sense.Translations.begin(), sense.Translations.end());
      // The note is replaced by its register words alone. Ours is left false, since DescribeSense
      // does not read it.
      parts.push_back(
          DescribeSense({sense.PartOfSpeech, sense.Translations, RegisterOf(sense.Note)}));
    }
  }
  return JoinTexts(parts, "; ");
}

namespace {

bool Gives(const TSense& Sense, const std::string& Translation) {
  return std::find(Sense.Translations.begin(), Sense.Translations.end(), Translation) !=
         Sense.Translations.end();
}

}  // namespace

void AppendNewSenses(std::vector<TSense>& Into, const std::vector<TSense>& From,
                     size_t FirstFromSource) {
  // Each sense is taken by copy so its translations can be pruned and the copy moved into Into.
  for (TSense sense : From) {
    const auto givenBy = [&](auto First, auto Last, const std::string& Translation) {
      return std::any_of(First, Last, [&](const TSense& Given) {
        return Given.PartOfSpeech == sense.PartOfSpeech && Gives(Given, Translation);
      });
    };
    // Into[0, FirstFromSource) are our senses and the rest are source senses already merged. The
    // boundary is recomputed each pass because push_back may reallocate Into. FirstFromSource must
    // not exceed Into.size().
    const auto ours = Into.begin() + static_cast<std::ptrdiff_t>(FirstFromSource);
    auto& translations = sense.Translations;
    translations.erase(
        std::remove_if(translations.begin(), translations.end(),
                       [&](const std::string& t) { return givenBy(Into.begin(), ours, t); }),
        translations.end());
    // True when every remaining translation is already given by a merged source sense of the same
    // part, and some such sense also has the same note. The two tests may be met by different
    // senses. A sense whose note differs ("beneficial" beside "acting well") still stays.
    const bool sayingNothingNew =
        std::all_of(translations.begin(), translations.end(),
                    [&](const std::string& t) { return givenBy(ours, Into.end(), t); }) &&
        std::any_of(ours, Into.end(), [&](const TSense& Given) {
          return Given.PartOfSpeech == sense.PartOfSpeech && Given.Note == sense.Note;
        });
    // A sense whose every translation one of ours already gave is dropped whole.
    if (!translations.empty() && !sayingNothingNew) {
      Into.push_back(std::move(sense));
    }
  }
}

TDraftEntry& TDraftDictionary::operator[](const std::string& Headword) {
  // emplace inserts only for a new headword, whose position is FEntries.size() before the
  // push_back below.
  const auto [at, added] = FIndex.emplace(Headword, FEntries.size());
  if (added) {
    FEntries.push_back({Headword, {}, {}});
  }
  // The reference is invalidated by a later call that adds a headword, since FEntries may
  // reallocate.
  return FEntries[at->second];
}

const TDraftEntry* TDraftDictionary::Find(const std::string& Headword) const {
  const auto at = FIndex.find(Headword);
  // Null for an unknown headword. Like operator[]'s reference, the pointer is invalidated by a
  // later addition.
  return at == FIndex.end() ? nullptr : &FEntries[at->second];
}

TDraftEntry* TDraftDictionary::Find(const std::string& Headword) {
  const auto at = FIndex.find(Headword);
  return at == FIndex.end() ? nullptr : &FEntries[at->second];
}
