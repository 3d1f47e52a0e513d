#include "datagen/uIndonesianCandidates.h"

#include <algorithm>
#include <map>

#include "datagen/uIndonesianForms.h"

const char* const kPrepositionDiLabel = "di + place: at, in";

namespace {

bool IsLowerWord(const std::string& Word) {
  return !Word.empty() &&
         std::all_of(Word.begin(), Word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool EndsWith(const std::string& Word, const std::string& Ending) {
  return Word.size() > Ending.size() &&
         Word.compare(Word.size() - Ending.size(), Ending.size(), Ending) == 0;
}

struct TRootClasses {
  bool Verb = false;
  bool Adjective = false;
  bool Noun = false;
  std::string First;  // the part of speech of the root's commonest sense
};

// Loanwords in -si name an action and take verbal affixes as verbs do
// ("identifikasi": mengidentifikasi, terinfeksi).
bool IsActionLoanword(const std::string& Word) {
  return Word.size() >= 6 && EndsWith(Word, "si") &&
         std::string("aeiuk").find(Word[Word.size() - 3]) != std::string::npos;
}

TRootClasses ClassesOf(const TDraftEntry& Entry, bool Verbal) {
  TRootClasses classes;
  classes.Verb = Verbal || IsActionLoanword(Entry.Headword);
  for (const TSense& sense : Entry.Senses) {
    classes.Verb = classes.Verb || sense.PartOfSpeech == "v";
    classes.Adjective = classes.Adjective || sense.PartOfSpeech == "adj";
    classes.Noun = classes.Noun || sense.PartOfSpeech == "n";
  }
  classes.First = Entry.Senses.empty() ? std::string() : Entry.Senses[0].PartOfSpeech;
  return classes;
}

// A headword made with ku- or kau- from a verb ("kupikir") is no root:
// "kupikirkan" is ku- + pikir + -kan.
bool CarriesPersonPrefix(const TDraftDictionary& Dictionary, const std::string& Word) {
  for (const std::string prefix : {"ku", "kau"}) {
    if (Word.rfind(prefix, 0) == 0 && Word.size() >= prefix.size() + 4) {
      const TDraftEntry* root = Dictionary.Find(Word.substr(prefix.size()));
      if (root != nullptr && std::any_of(root->Senses.begin(), root->Senses.end(),
                                         [](const TSense& S) { return S.PartOfSpeech == "v"; })) {
        return true;
      }
    }
  }
  return false;
}

// A headword that already carries a clitic ("akhirnya" is akhir + -nya) is
// no root: "berakhirnya" is berakhir + -nya, never ber- + akhirnya.
bool CarriesClitic(const TDraftDictionary& Dictionary, const std::string& Word) {
  for (const std::string clitic : {"nya", "pun"}) {
    if (EndsWith(Word, clitic) &&
        Dictionary.Find(Word.substr(0, Word.size() - clitic.size())) != nullptr) {
      return true;
    }
  }
  return false;
}

// The first half of a reduplicated headword, which the subtitles' words
// split off ("berhati" of "berhati-hati", "sekurang" of
// "sekurang-kurangnya"), is no word of its own.
bool IsHalfOfReduplication(const TDraftDictionary& Dictionary, const std::string& Form,
                           const std::string& Root) {
  return Dictionary.Find(Form + "-" + Root) != nullptr ||
         Dictionary.Find(Form + "-" + Root + "nya") != nullptr;
}

enum class TReading { Kept, Dropped, Preposition };

// Whether the root can take the form's affixes. Bare verbal prefixes need a
// verb (di-, ku-, kau-) or a verb or adjective (meN-, peN-, ter-); where meN-
// or peN- replaced the root's first consonant, the root must be such a word
// whatever follows, since a look-alike root ("karung" for mengarungi) is
// likelier wrong than right. "di" before a noun is the preposition.
TReading ReadingOf(const TIndonesianForm& Form, const TRootClasses& Root) {
  const bool nasal = Form.Prefix == "meN" || Form.Prefix == "peN";
  if (nasal && Form.ConsonantDropped && !Root.Verb && !Root.Adjective) {
    return TReading::Dropped;
  }
  if (!Form.Suffix.empty()) {
    // A verb or noun made of an adverb or a particle is a homograph's
    // ("diamati" is amat "observe", not amat "very").
    return Root.Verb || Root.Adjective || Root.Noun ? TReading::Kept : TReading::Dropped;
  }
  // ber- and per- make collectives and fractions of numerals (berlima, dua
  // pertiga), which no label says.
  if ((Form.Prefix == "ber" || Form.Prefix == "per") && Root.First == "numeral") {
    return TReading::Dropped;
  }
  if (Form.Prefix == "di") {
    if (Root.Verb) {
      return TReading::Kept;
    }
    return Root.Noun ? TReading::Preposition : TReading::Dropped;
  }
  if (Form.Prefix == "ku" || Form.Prefix == "kau") {
    return Root.Verb ? TReading::Kept : TReading::Dropped;
  }
  if (nasal || Form.Prefix == "ter") {
    return Root.Verb || Root.Adjective ? TReading::Kept : TReading::Dropped;
  }
  return TReading::Kept;
}

// "di" + clitic keeps the clitic's part of the label: "dirumahnya".
std::string PrepositionLabel(const std::string& Label) {
  const size_t clitic = Label.find(" + -");
  const size_t functions = Label.find(": ");
  if (clitic == std::string::npos || functions == std::string::npos) {
    return kPrepositionDiLabel;
  }
  const size_t lastFunction = Label.rfind("; ");
  const std::string cliticFunction =
      Label.substr(lastFunction == std::string::npos ? functions + 2 : lastFunction + 2);
  return std::string(kPrepositionDiLabel) + "; " +
         Label.substr(clitic + 3, functions - clitic - 3) + ": " + cliticFunction;
}

void ReplaceAll(std::string& Text, const std::string& From, const std::string& To) {
  for (size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size())) {
    Text.replace(at, From.size(), To);
  }
}

// The affixes' general labels said as they read on this root: ter- on an
// adjective is "most" (tertinggi), on a verb a state (tersimpan); se- on an
// adjective compares (sebodoh); ber- on a noun is "having" (berkulit);
// memper- makes an adjective more (memperbesar) and causes otherwise
// (mempertemukan); -nya after a verb or preposition is its object
// (menggantinya, baginya), after a passive its agent (dilihatnya).
std::string LabelOnRoot(const TIndonesianForm& Form, const TRootClasses& Root) {
  std::string label = Form.Label;
  const bool adjective = Root.First == "adj";
  if (Form.Prefix == "ter") {
    ReplaceAll(label, "accidental or most",
               adjective ? "most, or in that state" : "done, in that state, or by accident");
  } else if (Form.Prefix == "se" && label.find(" + -nya") != std::string::npos) {
    label = "se-\u2026-nya: adverb of manner or degree";  // sewajarnya, secukupnya
  } else if (Form.Prefix == "se" && adjective) {
    ReplaceAll(label, "one, same", "as \u2026 as");
  } else if (Form.Prefix == "ber" && Form.Suffix.empty() && Root.First == "n") {
    ReplaceAll(label, "ber-: verb", "ber-: having, using or doing");
  } else if ((Form.Prefix == "memper" || Form.Prefix == "diper") && !adjective) {
    ReplaceAll(label, "make more", "cause to");
    ReplaceAll(label, "made more", "caused to");
  }
  const bool passive = Form.Prefix == "di" || Form.Prefix == "diper";
  const bool transitive = Form.Prefix == "meN" || Form.Prefix == "ku" || Form.Prefix == "kau" ||
                          Form.Prefix == "memper" || Form.Suffix == "kan" || Form.Suffix == "i";
  const bool bare = Form.Prefix.empty() && Form.Suffix.empty();
  if (passive) {
    ReplaceAll(label, "his, her, its, the", "by him, by her");
  } else if (transitive || (bare && Root.First == "preposition")) {
    ReplaceAll(label, "his, her, its, the", "him, her, it");
  }
  return label;
}

struct TRanked {
  TFormCandidate Candidate;
  bool CliticOnly;
  bool Confix;
  size_t AffixCount;
  bool Core;
  size_t RootRank;
};

}  // namespace

std::vector<TFormCandidate> IndonesianCandidates(const TDraftDictionary& Dictionary,
                                                 const TIndonesianFormRules& Rules) {
  std::vector<TRanked> ranked;
  for (const TDraftEntry& entry : Dictionary.Entries()) {
    // Roots of three letters make too many chance look-alikes with affixes
    // ("rasi" is no form of "ras", nor "berak" of "rak"); only a clitic is
    // safe on them ("ibunya").
    if (entry.Senses.empty() || entry.Headword.size() < 3 || !IsLowerWord(entry.Headword) ||
        CarriesClitic(Dictionary, entry.Headword) ||
        CarriesPersonPrefix(Dictionary, entry.Headword)) {
      continue;
    }
    const bool shortRoot = entry.Headword.size() < 4;
    const TRootClasses classes = ClassesOf(entry, Rules.VerbalRoots.count(entry.Headword) > 0);
    const auto at = Rules.Rank.find(entry.Headword);
    const size_t rootRank = at == Rules.Rank.end() ? Rules.Rank.size() : at->second;
    for (TIndonesianForm& form : IndonesianForms(entry.Headword)) {
      const bool cliticOnly = form.Prefix.empty() && form.Suffix.empty();
      if ((shortRoot && !cliticOnly) || Rules.Attested.count(form.Form) == 0 ||
          Rules.NoReference.count(form.Form) > 0 ||
          Rules.Misleading.count({form.Form, entry.Headword}) > 0) {
        continue;
      }
      if (IsHalfOfReduplication(Dictionary, form.Form, entry.Headword)) {
        continue;
      }
      const TReading reading = ReadingOf(form, classes);
      if (reading == TReading::Dropped) {
        continue;
      }
      if (reading == TReading::Preposition) {
        form.Label = PrepositionLabel(form.Label);
        form.PartOfSpeech = "n";
      } else {
        form.Label = LabelOnRoot(form, classes);
        // "tercepat" and "sebesar" quote the adjective, not a verb sense.
        if ((form.Prefix == "ter" || form.Prefix == "se") && form.Suffix.empty() &&
            classes.First == "adj") {
          form.PartOfSpeech = "adj";
        }
      }
      ranked.push_back({{std::move(form.Form), entry.Headword, std::move(form.Label),
                         std::move(form.PartOfSpeech)},
                        form.Prefix.empty() && form.Suffix.empty(),
                        form.Confix,
                        form.AffixCount,
                        Rules.CoreHeadwords.count(entry.Headword) > 0,
                        rootRank});
    }
  }
  // Two look-alike roots that meN- or peN- make the same ("menyanyi": nyanyi
  // or sanyi) leave the form without a reference: neither is sure. Other
  // look-alikes ("berubah": ubah or rubah) are ranked below.
  std::map<std::pair<std::string, std::string>, std::set<std::string>> rootsOfReading;
  for (const TRanked& item : ranked) {
    rootsOfReading[{item.Candidate.Form, item.Candidate.Label}].insert(item.Candidate.Base);
  }
  std::set<std::string> ambiguous;
  for (const auto& [reading, roots] : rootsOfReading) {
    const bool nasal = reading.second.rfind("meN", 0) == 0 || reading.second.rfind("peN", 0) == 0;
    if (nasal && roots.size() > 1) {
      ambiguous.insert(reading.first);
    }
  }
  ranked.erase(std::remove_if(ranked.begin(), ranked.end(),
                              [&ambiguous](const TRanked& Item) {
                                return ambiguous.count(Item.Candidate.Form) > 0;
                              }),
               ranked.end());
  // The likeliest analysis of a form first: a clitic on a headword
  // ("perusahaannya" is perusahaan + -nya), then a circumfix whose root exists
  // ("pemakaian" is pakai + peN-…-an, not pakaian + peN-), then the fewest
  // affixes, then a root of our own vocabulary, then the more frequent root.
  std::stable_sort(ranked.begin(), ranked.end(), [](const TRanked& A, const TRanked& B) {
    if (A.Candidate.Form != B.Candidate.Form) {
      return A.Candidate.Form < B.Candidate.Form;
    }
    if (A.CliticOnly != B.CliticOnly) {
      return A.CliticOnly;
    }
    if (A.Confix != B.Confix) {
      return A.Confix;
    }
    if (A.AffixCount != B.AffixCount) {
      return A.AffixCount < B.AffixCount;
    }
    if (A.Core != B.Core) {
      return A.Core;
    }
    return A.RootRank < B.RootRank;
  });
  std::vector<TFormCandidate> candidates;
  candidates.reserve(ranked.size());
  for (TRanked& item : ranked) {
    candidates.push_back(std::move(item.Candidate));
  }
  return candidates;
}
