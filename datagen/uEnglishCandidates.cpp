#include "datagen/uEnglishCandidates.h"

#include <algorithm>
#include <map>
#include <set>

#include "datagen/uEnglishForms.h"

namespace {

bool IsLowerWord(const std::string& Word) {
  return !Word.empty() &&
         std::all_of(Word.begin(), Word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool EndsWith(const std::string& Word, const std::string& Ending) {
  return Word.size() >= Ending.size() &&
         Word.compare(Word.size() - Ending.size(), Ending.size(), Ending) == 0;
}

std::vector<TWordClass> WordClasses(const TDraftEntry& Entry) {
  std::vector<TWordClass> classes;
  auto add = [&classes](TWordClass Class) {
    if (std::find(classes.begin(), classes.end(), Class) == classes.end()) {
      classes.push_back(Class);
    }
  };
  for (const TSense& sense : Entry.Senses) {
    if (sense.PartOfSpeech == "n") {
      add(TWordClass::Noun);
    } else if (sense.PartOfSpeech == "v") {
      add(TWordClass::Verb);
    } else if (sense.PartOfSpeech == "adj") {
      add(TWordClass::Adjective);
    }
  }
  return classes;
}

// Past forms that differ from each other in one vowel, a in the past tense
// and u in the participle: sank and sunk, swam and swum, began and begun.
std::string VowelShiftLabel(const std::string& Form, const std::vector<std::string>& Others) {
  for (const std::string& other : Others) {
    if (other.size() != Form.size() || other == Form) {
      continue;
    }
    size_t differences = 0;
    size_t at = 0;
    for (size_t i = 0; i < Form.size(); ++i) {
      if (Form[i] != other[i]) {
        ++differences;
        at = i;
      }
    }
    if (differences == 1 && Form[at] == 'u' && other[at] == 'a') {
      return "past participle";
    }
    if (differences == 1 && Form[at] == 'a' && other[at] == 'u') {
      return "past tense";
    }
  }
  return {};
}

std::vector<TFormCandidate> IrregularForms(const TEnglishFormSources& Sources) {
  std::vector<TFormCandidate> irregular;
  const std::pair<const std::string*, TWordClass> lists[] = {
      {&Sources.VerbExceptions, TWordClass::Verb},
      {&Sources.NounExceptions, TWordClass::Noun},
      {&Sources.AdjectiveExceptions, TWordClass::Adjective},
      {&Sources.AdverbExceptions, TWordClass::Adverb}};
  for (const auto& [text, wordClass] : lists) {
    std::vector<TFormCandidate> forms = ReadWordnetExceptions(*text, wordClass);
    std::map<std::string, std::vector<std::string>> pastForms;
    for (const TFormCandidate& form : forms) {
      pastForms[form.Base].push_back(form.Form);
    }
    for (TFormCandidate& form : forms) {
      if (Sources.Words.count(form.Form) == 0 ||
          (EndsWith(form.Form, "ings") && Sources.Used.count(form.Form) == 0)) {
        continue;
      }
      // "deeper" compares "deep", not "deeply".
      if (wordClass == TWordClass::Adverb && EndsWith(form.Base, "ly")) {
        continue;
      }
      // A two-letter noun's plural is a verb form first ("goes").
      if (wordClass == TWordClass::Noun && form.Base.size() < 3) {
        continue;
      }
      if (wordClass == TWordClass::Verb && form.Label == "past tense") {
        const std::string shifted = VowelShiftLabel(form.Form, pastForms[form.Base]);
        form.Label = shifted.empty() ? form.Label : shifted;
      }
      irregular.push_back(std::move(form));
    }
  }
  return irregular;
}

// The forms of multi-word verbs ("look after", "give up") made by
// inflecting their first word: "looked after", "gave up", "putting off".
std::vector<TFormCandidate> PhrasalForms(const TDraftDictionary& Dictionary,
                                         const TEnglishFormSources& Sources,
                                         const std::vector<TFormCandidate>& Irregular) {
  std::map<std::string, std::vector<const TFormCandidate*>> irregularOf;
  for (const TFormCandidate& form : Irregular) {
    if (form.PartOfSpeech == "v") {
      irregularOf[form.Base].push_back(&form);
    }
  }
  std::vector<TFormCandidate> forms;
  for (const TDraftEntry& entry : Dictionary.Entries()) {
    const size_t space = entry.Headword.find(' ');
    if (space == std::string::npos || entry.Senses.empty()) {
      continue;
    }
    const bool verbal = std::any_of(entry.Senses.begin(), entry.Senses.end(), [](const TSense& S) {
      return S.PartOfSpeech == "v" || S.PartOfSpeech == "phrase";
    });
    const std::string verb = entry.Headword.substr(0, space);
    const std::string rest = entry.Headword.substr(space);
    const TDraftEntry* verbEntry = Dictionary.Find(verb);
    const bool verbIsVerb =
        verbEntry != nullptr && std::any_of(verbEntry->Senses.begin(), verbEntry->Senses.end(),
                                            [](const TSense& S) { return S.PartOfSpeech == "v"; });
    // A question or a phrase spoken to someone does not inflect: "will you
    // marry me", "take your time" ("took your time" is no form of advice).
    static const std::set<std::string> kFixed = {"will",   "would", "can",   "could", "shall",
                                                 "should", "may",   "might", "must"};
    const bool spokenTo = rest.find(" your") != std::string::npos ||
                          rest.find(" you ") != std::string::npos ||
                          rest.find(" my ") != std::string::npos;
    if (!verbal || !verbIsVerb || !IsLowerWord(verb) || kFixed.count(verb) > 0 || spokenTo) {
      continue;
    }
    const auto irregular = irregularOf.find(verb);
    std::vector<TFormCandidate> inflected;
    if (irregular != irregularOf.end()) {
      for (const TFormCandidate* form : irregular->second) {
        inflected.push_back(*form);
      }
    }
    for (TFormCandidate& form : RegularEnglishForms(verb, TWordClass::Verb)) {
      if (verb.size() < 3 && form.Form == verb + "s") {
        continue;  // "dos away with"
      }
      const bool hasIrregularPast =
          irregular != irregularOf.end() && form.Label == "past" &&
          std::none_of(irregular->second.begin(), irregular->second.end(),
                       [&form](const TFormCandidate* I) { return I->Form == form.Form; });
      if (!hasIrregularPast) {
        inflected.push_back(std::move(form));
      }
    }
    for (const TFormCandidate& form : inflected) {
      if (Sources.Words.count(form.Form) > 0) {
        forms.push_back({form.Form + rest, entry.Headword, form.Label, {}});
      }
    }
  }
  return forms;
}

}  // namespace

std::vector<TFormCandidate> WithLongestBases(std::vector<TFormCandidate> Forms) {
  std::map<std::string, size_t> longest;
  for (const TFormCandidate& form : Forms) {
    size_t& length = longest[form.Form];
    length = std::max(length, form.Base.size());
  }
  Forms.erase(std::remove_if(Forms.begin(), Forms.end(),
                             [&longest](const TFormCandidate& Form) {
                               return Form.Base.size() < longest[Form.Form];
                             }),
              Forms.end());
  return Forms;
}

bool SaysItIsAFormOf(const TDraftEntry& Entry, const std::string& Base) {
  for (const TSense& sense : Entry.Senses) {
    const std::string& note = sense.Note;
    for (size_t at = note.find(Base); at != std::string::npos; at = note.find(Base, at + 1)) {
      const bool startsWord = at == 0 || !IsLowerWord(note.substr(at - 1, 1));
      const size_t end = at + Base.size();
      const bool endsWord = end == note.size() || !IsLowerWord(note.substr(end, 1));
      if (startsWord && endsWord && note.find(" of ") != std::string::npos) {
        return true;
      }
    }
  }
  return false;
}

TEnglishCandidates EnglishCandidates(const TDraftDictionary& Dictionary,
                                     const TEnglishFormSources& Sources) {
  TEnglishCandidates candidates;
  candidates.Irregular = IrregularForms(Sources);

  // A verb whose irregular past is in commoner use than its regular one makes
  // no regular past: "singed" is not "sing" (sang), "leaded" not "lead"
  // (led), while "worked" stays beside "wrought". A headword spelt like one
  // ("seed", "bed") is another word.
  const auto rankOf = [&Sources](const std::string& Word) {
    const auto at = Sources.Used.find(Word);
    return at == Sources.Used.end() ? Sources.Used.size() : at->second;
  };
  std::map<std::string, size_t> commonestIrregularPast;  // base -> rank
  for (const TFormCandidate& form : candidates.Irregular) {
    if (form.PartOfSpeech != "v" || form.Label == "-ing form" || form.Label == "present") {
      continue;
    }
    const std::vector<TFormCandidate> regularForms =
        RegularEnglishForms(form.Base, TWordClass::Verb);
    if (std::none_of(regularForms.begin(), regularForms.end(),
                     [&form](const TFormCandidate& R) { return R.Form == form.Form; })) {
      const auto [at, added] = commonestIrregularPast.emplace(form.Base, rankOf(form.Form));
      at->second = std::min(at->second, rankOf(form.Form));
    }
  }
  const auto irregularInUse = [&](const TFormCandidate& Form) {
    const auto at = commonestIrregularPast.find(Form.Base);
    return at != commonestIrregularPast.end() &&
           (Dictionary.Find(Form.Form) != nullptr || at->second <= rankOf(Form.Form));
  };

  std::vector<TFormCandidate> regular;
  for (const TDraftEntry& entry : Dictionary.Entries()) {
    if (entry.Senses.empty()) {
      continue;
    }
    // Two-letter words are inflected only as verbs, and take -es, not -s:
    // "goes", "doing", but "dos" is no form of "do".
    const bool twoLetters = entry.Headword.size() < 3;
    {
      for (const TWordClass wordClass : WordClasses(entry)) {
        if (twoLetters && wordClass != TWordClass::Verb) {
          continue;
        }
        for (TFormCandidate& form : RegularEnglishForms(entry.Headword, wordClass)) {
          if (twoLetters && form.Form == entry.Headword + "s") {
            continue;
          }
          const bool irregularVerb = form.Label == "past" && irregularInUse(form);
          // "tenses" is "tense" + s before it is "tens" + es.
          const bool plainerReading = EndsWith(form.Form, "es") &&
                                      form.Base.size() + 2 == form.Form.size() &&
                                      Dictionary.Find(form.Form.substr(0, form.Form.size() - 1));
          // A form of a form ("cryings") only where it is in use ("buildings").
          const bool ofAForm = EndsWith(form.Base, "ing") && Sources.Used.count(form.Form) == 0;
          if (Sources.Words.count(form.Form) > 0 && !irregularVerb && !plainerReading && !ofAForm) {
            regular.push_back(std::move(form));
          }
        }
      }
    }
    const std::string plain = WithoutApostrophe(entry.Headword);
    if (IsLowerWord(plain) && Sources.Words.count(plain) == 0) {
      candidates.Unapostrophised.push_back({plain, entry.Headword, "without apostrophe", {}});
    }
  }
  candidates.Phrasal = PhrasalForms(Dictionary, Sources, candidates.Irregular);
  for (TFormCandidate& form : WithLongestBases(std::move(regular))) {
    if (form.PartOfSpeech != "adj") {
      candidates.Inflected.push_back(std::move(form));
    } else if (Sources.Used.count(form.Form) > 0 && Sources.Nouns.count(form.Form) == 0 &&
               Sources.Verbs.count(form.Form) == 0) {
      // A comparative is made only where it is in use and no word of its
      // own: "colder", but not "setter", "livest" or "saltest".
      candidates.Compared.push_back(std::move(form));
    }
  }
  return candidates;
}
