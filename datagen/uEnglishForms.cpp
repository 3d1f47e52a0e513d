/*
 * Builds candidate English inflections as TFormCandidate records of form, base, label and part of
 * speech. RegularEnglishForms runs a headword through small spelling helpers (drop a silent e,
 * turn consonant + y into i, double a final consonant) and labels each result by word class.
 * ReadWordnetExceptions reads exception text in two passes: it first collects (form, base) pairs
 * and counts each verb base's past forms, then labels every pair using those counts.
 * WithoutApostrophe strips apostrophes from contractions.
 */
#include "datagen/uEnglishForms.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "formats/uTextLines.h"

namespace {

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

bool EndsWith(const std::string& Word, std::string_view Ending) {
  return Word.size() >= Ending.size() &&
         Word.compare(Word.size() - Ending.size(), Ending.size(), Ending) == 0;
}

bool IsPlainWord(const std::string& Word) {
  return Word.size() >= 2 &&
         std::all_of(Word.begin(), Word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Counts runs of vowels as a rough syllable count: "stop" gives 1, "prefer" gives 2.
size_t VowelGroups(const std::string& Word) {
  size_t groups = 0;
  bool inGroup = false;
  for (size_t i = 0; i < Word.size(); ++i) {
    // A leading y is a consonant ("yell"); anywhere else it counts as a vowel, so "myth" has one
    // group.
    const bool vowel = IsVowel(Word[i]) || (Word[i] == 'y' && i > 0);
    groups += vowel && !inGroup ? 1 : 0;
    inGroup = vowel;
  }
  return groups;
}

// Ends in consonant, single vowel, consonant (stop, begin): the last
// consonant may double before -ed, -ing, -er and -est.
bool EndsInDoublingPattern(const std::string& Word) {
  const size_t n = Word.size();
  if (n < 3) {
    return false;
  }
  const char last = Word[n - 1];
  // A final w, x or y never doubles: "show" gives "showed", not "showwed".
  return !IsVowel(last) && last != 'w' && last != 'x' && last != 'y' && IsVowel(Word[n - 2]) &&
         !IsVowel(Word[n - 3]);
}

bool EndsInConsonantY(const std::string& Word) {
  return Word.size() >= 2 && Word.back() == 'y' && !IsVowel(Word[Word.size() - 2]);
}

// Word + Ending with the spelling changes of a vowel ending: a silent e goes,
// consonant + y becomes i, and a final consonant doubles (always in one
// syllable, "stopped"; possibly in more, "preferred" beside "visited").
std::vector<std::string> WithVowelEnding(const std::string& Word, const std::string& Ending) {
  // Word must be non-empty; RegularEnglishForms passes only words of two or more letters. "hope" +
  // "ed" gives "hoped", and "free" + "er" gives "freer".
  if (Word.back() == 'e') {
    return {Word.substr(0, Word.size() - 1) + Ending};
  }
  // Only endings beginning with e change the y: "happy" + "er" gives "happier".
  if (EndsInConsonantY(Word) && Ending[0] == 'e') {
    return {Word.substr(0, Word.size() - 1) + "i" + Ending};
  }
  if (EndsInDoublingPattern(Word)) {
    const std::string doubled = Word + Word.back() + Ending;
    if (VowelGroups(Word) == 1) {
      return {doubled};
    }
    // With more than one vowel group, both spellings are proposed: "prefer" gives "preferred" and
    // "prefered", "visit" gives "visitted" and "visited". The word list later keeps the real ones.
    return {doubled, Word + Ending};
  }
  return {Word + Ending};
}

std::vector<std::string> WithS(const std::string& Word) {
  // Sibilant endings take -es: "box" gives "boxes", "church" gives "churches".
  if (EndsWith(Word, "s") || EndsWith(Word, "x") || EndsWith(Word, "z") || EndsWith(Word, "ch") ||
      EndsWith(Word, "sh")) {
    return {Word + "es"};
  }
  if (EndsInConsonantY(Word)) {
    return {Word.substr(0, Word.size() - 1) + "ies"};
  }
  if (Word.back() == 'o') {
    // A final o could take either ending ("potatoes", "photos"), so both are proposed.
    return {Word + "es", Word + "s"};
  }
  return {Word + "s"};
}

std::vector<std::string> WithIng(const std::string& Word) {
  // "die" gives "dying".
  if (EndsWith(Word, "ie")) {
    return {Word.substr(0, Word.size() - 2) + "ying"};
  }
  // Here the final e stays: "see" gives "seeing". These endings would otherwise lose it in
  // WithVowelEnding.
  if (EndsWith(Word, "ee") || EndsWith(Word, "ye") || EndsWith(Word, "oe")) {
    return {Word + "ing"};
  }
  if (EndsInConsonantY(Word)) {
    // The y is kept before -ing ("crying"); WithVowelEnding would only change it before an e
    // ending.
    return {Word + "ing"};
  }
  return WithVowelEnding(Word, "ing");
}

const char* PartOfSpeechOf(TWordClass Class) {
  switch (Class) {
    case TWordClass::Noun:
      return "n";
    case TWordClass::Verb:
      return "v";
    case TWordClass::Adjective:
      return "adj";
    case TWordClass::Adverb:
      break;
  }
  return "adv";
}

void AddAll(std::vector<TFormCandidate>& Into, const std::vector<std::string>& Forms,
            const std::string& Base, const char* Label, TWordClass Class) {
  for (const std::string& form : Forms) {
    // A form identical to its base would point the word at itself, so it is skipped.
    if (form != Base) {
      Into.push_back({form, Base, Label, PartOfSpeechOf(Class)});
    }
  }
}

// The irregular present forms the verb list holds beside past forms.
bool IsPresentForm(const std::string& Form) {
  return Form == "am" || Form == "are" || Form == "is" || Form == "has" || Form == "does";
}

}  // namespace

// Adverbs get no regular forms, and neither does anything that is not at least two lower-case
// letters.
std::vector<TFormCandidate> RegularEnglishForms(const std::string& Word, TWordClass Class) {
  std::vector<TFormCandidate> forms;
  if (!IsPlainWord(Word)) {
    return forms;
  }
  switch (Class) {
    case TWordClass::Noun:
      AddAll(forms, WithS(Word), Word, "plural", Class);
      break;
    case TWordClass::Verb:
      AddAll(forms, WithS(Word), Word, "3rd person singular", Class);
      AddAll(forms, WithVowelEnding(Word, "ed"), Word, "past", Class);
      AddAll(forms, WithIng(Word), Word, "-ing form", Class);
      break;
    case TWordClass::Adjective:
      AddAll(forms, WithVowelEnding(Word, "er"), Word, "comparative", Class);
      AddAll(forms, WithVowelEnding(Word, "est"), Word, "superlative", Class);
      break;
    case TWordClass::Adverb:
      break;
  }
  return forms;
}

std::vector<TFormCandidate> ReadWordnetExceptions(std::string_view Text, TWordClass Class) {
  std::vector<std::pair<std::string, std::string>> pairs;
  // Counts, per verb base, the forms that are neither -ing nor present forms. A base with two or
  // more of them has separate past tense and past participle forms.
  std::map<std::string, size_t> pastFormsOfBase;
  ForEachLine(Text, [&](size_t, std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string form, base;
    words >> form;
    // A line may give several bases, and each one makes its own pair with the line's form.
    while (words >> base) {
      // The noun list also holds gerunds ("crying cry"), which are no plurals.
      if (base == form || !IsPlainWord(form) || !IsPlainWord(base) ||
          (Class == TWordClass::Noun && EndsWith(form, "ing"))) {
        continue;
      }
      pairs.emplace_back(form, base);
      if (Class == TWordClass::Verb && !EndsWith(form, "ing") && !IsPresentForm(form)) {
        ++pastFormsOfBase[base];
      }
    }
  });
  std::vector<TFormCandidate> forms;
  for (const auto& [form, base] : pairs) {
    const char* label = "plural";
    if (Class == TWordClass::Adjective || Class == TWordClass::Adverb) {
      // "best" ends in st and so is a superlative; "better" is a comparative.
      label = EndsWith(form, "st") ? "superlative" : "comparative";
    } else if (Class == TWordClass::Verb) {
      if (EndsWith(form, "ing")) {
        label = "-ing form";
      } else if (IsPresentForm(form)) {
        label = "present";
      } else if (pastFormsOfBase[base] < 2) {
        label = "past";
      } else {
        // "gone" and "taken" end in n or ne and become participles; "went" becomes "past tense".
        label = EndsWith(form, "n") || EndsWith(form, "ne") ? "past participle" : "past tense";
      }
    }
    forms.push_back({form, base, label, PartOfSpeechOf(Class)});
  }
  return forms;
}

std::string WithoutApostrophe(const std::string& Word) {
  // "don't" gives "dont".
  if (Word.find('\'') == std::string::npos) {
    return {};
  }
  std::string plain;
  std::copy_if(Word.begin(), Word.end(), std::back_inserter(plain),
               [](char c) { return c != '\''; });
  return plain;
}
