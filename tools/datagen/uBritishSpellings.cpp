/*
 * Derives, for each American spelling in a word list, the British spellings that the British list
 * holds and the American list lacks. Candidates come from two places: substitution rules, each
 * applied at one occurrence of its fragment at a time, and whole-word pairs with any of the
 * inflection endings added to both sides. SpellingPairs walks the American words in sorted order,
 * so its output is the same on every run, and pairs each British spelling with its American one,
 * British first.
 */
#include "uBritishSpellings.h"

#include <algorithm>
#include <set>

namespace {

// Whole words that differ in more than a rule can say.
constexpr std::pair<const char*, const char*> kWords[] = {
    {"gray", "grey"},           {"program", "programme"},  {"check", "cheque"},
    {"tire", "tyre"},           {"aluminum", "aluminium"}, {"plow", "plough"},
    {"mold", "mould"},          {"mustache", "moustache"}, {"pajamas", "pyjamas"},
    {"cozy", "cosy"},           {"curb", "kerb"},          {"skeptic", "sceptic"},
    {"skeptical", "sceptical"}, {"artifact", "artefact"},  {"judgment", "judgement"},
    {"aging", "ageing"},        {"jewelry", "jewellery"},  {"mom", "mum"},
    {"math", "maths"},          {"donut", "doughnut"},     {"pudgy", "podgy"},
    {"sulfur", "sulphur"},      {"story", "storey"},       {"airplane", "aeroplane"},
};

// A part of an American word and how British writes it.
struct TRule {
  const char* American;
  const char* British;
  bool AtEnd;  // only as the word's ending (or before an inflection)
};

// Each rule is tried at every place its American fragment occurs, one place per candidate, so a
// word with two occurrences yields two candidates, each changed once.
constexpr TRule kRules[] = {
    {"or", "our", false},     // color, favorite, behavior
    {"iz", "is", false},      // organize, realization
    {"yz", "ys", false},      // analyze
    {"er", "re", true},       // center, theater, fiber
    {"og", "ogue", true},     // catalog, dialog
    {"ense", "ence", true},   // defense, offense, license
    {"led", "lled", true},    // traveled
    {"ling", "lling", true},  // traveling
    {"ler", "ller", true},    // traveler
    {"e", "ae", false},       // anemia, pediatric
    {"e", "oe", false},       // estrogen, maneuver
};

// The endings allowed after an AtEnd fragment and after a whole word of kWords; the empty string
// lets the bare word match.
constexpr const char* kInflections[] = {"", "s", "es", "d", "ed", "ing"};

bool EndsWith(const std::string& Word, const std::string& Ending) {
  return Word.size() >= Ending.size() &&
         Word.compare(Word.size() - Ending.size(), Ending.size(), Ending) == 0;
}

void AddRuleSpellings(const std::string& American, const TRule& Rule, std::set<std::string>& Into) {
  const std::string from = Rule.American;
  // Searching again from at + 1 finds overlapping occurrences too.
  for (size_t at = American.find(from); at != std::string::npos; at = American.find(from, at + 1)) {
    const std::string rest = American.substr(at + from.size());
    // Example: "center" leaves rest "" and "centers" leaves "s", both in kInflections;
    // "centerpiece" leaves "piece" and is skipped.
    if (Rule.AtEnd && std::find(std::begin(kInflections), std::end(kInflections), rest) ==
                          std::end(kInflections)) {
      continue;
    }
    // "centered" is "centred": the e of -re takes the inflection's place.
    std::string british = American.substr(0, at) + Rule.British + rest;
    // For "centering", "er" at index 4 leaves "ing", giving "centring" and not "centreing"; the
    // plain substitution is replaced, not kept alongside.
    if (from == "er" && !rest.empty() && (rest[0] == 'e' || rest[0] == 'i')) {
      british = American.substr(0, at) + "r" + rest;
      Into.insert(American.substr(0, at) + "r" + rest);
    }
    Into.insert(british);
  }
}

}  // namespace

// Returns nothing when the American word is itself a British word, since a spelling both share
// needs no pair; otherwise the candidates, in sorted set order, that differ from it, are British
// words and are not also American words.
std::vector<std::string> BritishSpellingsOf(const std::string& American,
                                            const std::unordered_set<std::string>& AmericanWords,
                                            const std::unordered_set<std::string>& BritishWords) {
  std::set<std::string> made;
  for (const TRule& rule : kRules) {
    AddRuleSpellings(American, rule, made);
  }
  for (const auto& [american, british] : kWords) {
    // Whole-word pairs carry the inflection over: "grays" equals "gray" + "s" and yields "greys".
    for (const char* inflection : kInflections) {
      if (American == std::string(american) + inflection) {
        made.insert(std::string(british) + inflection);
      }
    }
  }
  std::vector<std::string> pairs;
  if (BritishWords.count(American) > 0) {
    return pairs;
  }
  for (const std::string& british : made) {
    if (british != American && BritishWords.count(british) > 0 &&
        AmericanWords.count(british) == 0) {
      pairs.push_back(british);
    }
  }
  return pairs;
}

std::vector<std::pair<std::string, std::string>> SpellingPairs(
    const std::unordered_set<std::string>& AmericanWords,
    const std::unordered_set<std::string>& BritishWords) {
  std::vector<std::string> sorted(AmericanWords.begin(), AmericanWords.end());
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& american : sorted) {
    for (std::string& british : BritishSpellingsOf(american, AmericanWords, BritishWords)) {
      pairs.emplace_back(std::move(british), american);
    }
  }
  return pairs;
}
