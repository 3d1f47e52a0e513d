#include "datagen/uBritishSpellings.h"

#include <algorithm>
#include <set>

namespace {

// Whole words that differ in more than a rule can say. Left out: those whose
// British spelling is one sense of the American word only ("storey" is no
// tale, "kerb" no restraint); cheque and tyre have entries of their own.
constexpr std::pair<const char*, const char*> kWords[] = {
    {"gray", "grey"},           {"maneuver", "manoeuvre"},
    {"inquiry", "enquiry"},     {"inquire", "enquire"},
    {"yogurt", "yoghurt"},      {"cantaloupe", "cantaloup"},
    {"program", "programme"},   {"check", "cheque"},
    {"tire", "tyre"},           {"aluminum", "aluminium"},
    {"plow", "plough"},         {"mold", "mould"},
    {"mustache", "moustache"},  {"pajamas", "pyjamas"},
    {"cozy", "cosy"},           {"skeptic", "sceptic"},
    {"skeptical", "sceptical"}, {"artifact", "artefact"},
    {"judgment", "judgement"},  {"aging", "ageing"},
    {"jewelry", "jewellery"},   {"mom", "mum"},
    {"math", "maths"},          {"donut", "doughnut"},
    {"pudgy", "podgy"},         {"sulfur", "sulphur"},
    {"airplane", "aeroplane"},
};

// A part of an American word and how British writes it.
struct TRule {
  const char* American;
  const char* British;
  bool AtEnd;  // only as the word's ending (or before an inflection)
  // American lists have many British spellings too ("traveller",
  // "enrolment", "sombre"): a pair holds when the British list lacks the
  // American spelling.
  bool BothInAmerican = false;
  // At the word's first letters the pair must be told apart by both lists
  // ("egis" is no American "aegis").
  bool StrictAtStart = false;
};

constexpr TRule kRules[] = {
    {"or", "our", false},                // color, favorite, behavior
    {"iz", "is", false},                 // organize, realization
    {"yz", "ys", false},                 // analyze
    {"er", "re", true, true},            // center, theater, fiber, somber
    {"og", "ogue", true},                // catalog, dialog
    {"ense", "ence", true, true},        // defense, offense, license, pretense
    {"led", "lled", true, true},         // traveled
    {"ling", "lling", true, true},       // traveling
    {"ler", "ller", true, true},         // traveler
    {"e", "ae", false, true, true},      // anemia, pediatric, hemorrhage
    {"e", "oe", false, true, true},      // fetus, diarrhea
    {"ll", "l", false, true},            // enroll, fulfill, skillful, installment
    {"dgment", "dgement", false, true},  // acknowledgment
};

constexpr const char* kInflections[] = {"", "s", "es", "d", "ed", "ing"};

// Adds the British spellings Rule makes of American to Strict, or to
// DecidedByBritishList where that list alone tells the pair apart.
void AddRuleSpellings(const std::string& American, const TRule& Rule, std::set<std::string>& Strict,
                      std::set<std::string>& DecidedByBritishList) {
  const std::string from = Rule.American;
  for (size_t at = American.find(from); at != std::string::npos; at = American.find(from, at + 1)) {
    std::set<std::string>& Into =
        Rule.BothInAmerican && !(Rule.StrictAtStart && at == 0) ? DecidedByBritishList : Strict;
    const std::string rest = American.substr(at + from.size());
    if (Rule.AtEnd && std::find(std::begin(kInflections), std::end(kInflections), rest) ==
                          std::end(kInflections)) {
      continue;
    }
    // "centered" is "centred": the e of -re takes the inflection's place.
    std::string british = American.substr(0, at) + Rule.British + rest;
    if (from == "er" && !rest.empty() && (rest[0] == 'e' || rest[0] == 'i')) {
      british = American.substr(0, at) + "r" + rest;
      Into.insert(American.substr(0, at) + "r" + rest);
    }
    Into.insert(british);
  }
}

// Form is Base with an inflection: colors, organized, traveling, centers,
// but not the agent noun "analyzer".
bool IsInflectionOf(const std::string& Form, const std::string& Base) {
  if (Base.empty() || Form.size() <= Base.size() - 1) {
    return false;
  }
  for (const std::string ending : {"s", "es", "d", "ed", "ing"}) {
    for (const std::string& stem : {Base, Base.substr(0, Base.size() - 1),
                                    Base.substr(0, Base.size() - 1) + "i", Base + Base.back()}) {
      if (Form == stem + ending) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> BritishSpellingsOf(const std::string& American,
                                            const std::unordered_set<std::string>& AmericanWords,
                                            const std::unordered_set<std::string>& BritishWords) {
  std::vector<std::string> pairs;
  if (AmericanWords.count(American) == 0) {
    return pairs;
  }
  // The table's pairs are known: each list need only have its own spelling
  // (both have "gray" and "program" in some sense).
  for (const auto& [american, british] : kWords) {
    for (const char* inflection : kInflections) {
      const std::string form = std::string(british) + inflection;
      if (American == std::string(american) + inflection && BritishWords.count(form) > 0) {
        pairs.push_back(form);
      }
    }
  }
  // A rule's pair must be told apart by the lists: the British list lacks
  // the American spelling and the American list the British one ("for" and
  // "four" are both words of both).
  if (BritishWords.count(American) > 0) {
    return pairs;
  }
  std::set<std::string> made, madeDecidedByBritishList;
  for (const TRule& rule : kRules) {
    AddRuleSpellings(American, rule, made, madeDecidedByBritishList);
  }
  for (const std::string& british : madeDecidedByBritishList) {
    if (british != American && BritishWords.count(british) > 0) {
      made.insert(british);
      pairs.push_back(british);
    }
  }
  for (const std::string& british : made) {
    if (british != American && BritishWords.count(british) > 0 &&
        (AmericanWords.count(british) == 0 || madeDecidedByBritishList.count(british) > 0) &&
        std::find(pairs.begin(), pairs.end(), british) == pairs.end()) {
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

std::vector<TFormCandidate> SpellingCandidates(
    const TDraftDictionary& Dictionary,
    const std::vector<std::pair<std::string, std::string>>& Pairs,
    const TLandingFinder& FindLandings) {
  auto hasSenses = [&Dictionary](const std::string& Word) {
    const TDraftEntry* entry = Dictionary.Find(Word);
    return entry != nullptr && !entry->Senses.empty();
  };
  std::vector<TFormCandidate> candidates;
  std::vector<std::pair<std::string, std::string>> inflected;
  for (const auto& [british, american] : Pairs) {
    if (hasSenses(american)) {
      candidates.push_back({british, american, "British spelling"});
    } else if (hasSenses(british)) {
      candidates.push_back({american, british, "American spelling"});
    } else {
      inflected.emplace_back(british, american);
    }
  }
  std::vector<std::string> queries;
  for (const auto& pair : inflected) {
    queries.push_back(pair.second);
    queries.push_back(pair.first);
  }
  std::vector<std::string> landings = FindLandings(Dictionary, queries);
  // An American form that is itself a reference ("organizing" » organize)
  // stands for its base.
  for (size_t i = 0; i < landings.size(); i += 2) {
    const TDraftEntry* entry = Dictionary.Find(landings[i]);
    if (entry != nullptr && entry->Senses.empty() && !entry->References.empty()) {
      const std::string& reference = entry->References[0];
      const size_t start = reference.find(' ') + 1;
      landings[i] = reference.substr(start, reference.find(" (", start) - start);
    }
  }
  for (size_t i = 0; i < inflected.size(); ++i) {
    const std::string& british = inflected[i].first;
    const std::string& american = inflected[i].second;
    const std::string& base = landings[2 * i];
    // The British form reaches a British headword of its own ("cheques",
    // "cheque"): that one says what it means.
    const std::string& own = landings[2 * i + 1];
    if (!own.empty() && own != base && british.compare(0, own.size(), own) == 0) {
      continue;
    }
    if (IsInflectionOf(american, base) && hasSenses(base)) {
      // "centring" quotes the verb "center", not the noun.
      const bool verbForm =
          american.size() > 3 && (american.compare(american.size() - 2, 2, "ed") == 0 ||
                                  american.compare(american.size() - 3, 3, "ing") == 0);
      candidates.push_back({british, base, "British spelling of " + american, verbForm ? "v" : ""});
    }
  }
  return candidates;
}
