#include "datagen/uIndonesianForms.h"

#include <algorithm>

namespace {

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

size_t Syllables(const std::string& Word) {
  return static_cast<size_t>(std::count_if(Word.begin(), Word.end(), IsVowel));
}

bool StartsWith(const std::string& Word, const char* Start) {
  return Word.rfind(Start, 0) == 0;
}

struct TPrefix {
  const char* Name;      // as the label shows it
  const char* Function;  // what it does, for the label
  const char* Suffixes;  // the derivational suffixes it combines with, "|"-separated; "" is none
};

struct TAffix {
  const char* Name;
  const char* Function;
};

// Prefixes and the suffixes each takes; "" stands for no prefix.
constexpr TPrefix kPrefixes[] = {
    {"", "", "|kan|i|an"},
    {"di", "passive", "|kan|i"},
    {"meN", "active verb", "|kan|i"},
    {"ber", "verb", "|an|kan"},
    {"ter", "accidental or most", "|kan"},
    {"peN", "doer or tool", "|an"},
    {"per", "", "|an|kan|i"},
    {"ke", "state or event", "an"},
    {"se", "one, same", ""},
    {"memper", "make more", "|kan|i"},
    {"diper", "made more", "|kan|i"},
    {"ku", "I do", "|kan|i"},
    {"kau", "you do", "|kan|i"},
};

constexpr TAffix kSuffixes[] = {
    {"kan", "causative"},
    {"i", "applicative"},
    {"an", "noun"},
};

constexpr TAffix kClitics[] = {
    {"", ""},
    {"nya", "his, her, its, the"},
    {"ku", "my, me"},
    {"mu", "your, you"},
    {"lah", "emphasis"},
    {"kah", "question"},
    {"pun", "even, also"},
};

const char* SuffixFunction(const std::string& Suffix) {
  for (const TAffix& suffix : kSuffixes) {
    if (Suffix == suffix.Name) {
      return suffix.Function;
    }
  }
  return "";
}

std::vector<std::string> Split(const char* List) {
  std::vector<std::string> parts;
  std::string part;
  for (const char* c = List;; ++c) {
    if (*c == '|' || *c == '\0') {
      parts.push_back(part);
      part.clear();
      if (*c == '\0') {
        return parts;
      }
    } else {
      part += *c;
    }
  }
}

// The root with Prefix in front, in each spelling it may take.
std::vector<std::string> Prefixed(const std::string& Prefix, const std::string& Root) {
  if (Prefix.empty()) {
    return {Root};
  }
  if (Prefix == "meN") {
    return WithNasalPrefix("me", Root);
  }
  if (Prefix == "peN") {
    return WithNasalPrefix("pe", Root);
  }
  // ber-, ter- and per- lose their r before a root starting with r, and ber-
  // also before a first syllable ending in "er" (beserta, bekerja).
  if ((Prefix == "ber" || Prefix == "ter" || Prefix == "per") && Root[0] == 'r') {
    return {Prefix.substr(0, 2) + Root};
  }
  if (Prefix == "ber" && Root.size() > 3 && Root.compare(2, 2, "er") == 0 && !IsVowel(Root[0])) {
    return {"be" + Root};  // "berkerja" is a common misspelling, no word
  }
  return {Prefix + Root};
}

std::string Label(const std::string& Prefix, const std::string& Suffix, const TAffix& Clitic) {
  std::string pattern = Prefix.empty() ? "" : Prefix + "-";
  if (!Suffix.empty()) {
    pattern += (Prefix.empty() ? "-" : "\u2026-") + Suffix;
  }
  if (*Clitic.Name != '\0') {
    pattern += (pattern.empty() ? "-" : " + -") + std::string(Clitic.Name);
  }
  std::string functions;
  for (const TPrefix& prefix : kPrefixes) {
    if (Prefix == prefix.Name && *prefix.Function != '\0') {
      functions = prefix.Function;
    }
  }
  if (Prefix == "ke" && Suffix == "an") {
    functions = "state or event";
  } else if (Prefix == "peN" && Suffix == "an") {
    functions = "process";
  } else if (Prefix == "per" && Suffix == "an") {
    functions = "matter or place";
  } else if (Prefix == "ber" && Suffix == "an") {
    functions = "verb: each other, or many at once";
  } else if (!Suffix.empty() && Prefix != "ke") {
    functions += (functions.empty() ? "" : "; ") + std::string(SuffixFunction(Suffix));
  }
  if (*Clitic.Function != '\0') {
    functions += (functions.empty() ? "" : "; ") + std::string(Clitic.Function);
  }
  return functions.empty() ? pattern : pattern + ": " + functions;
}

// The part of speech of the root's senses that explain the form best.
const char* PartOfSpeechOf(const std::string& Prefix, const std::string& Suffix) {
  // The doer, tool or process of peN- is made from what the root does:
  // pelontar (thrower) from lontar "throw", pendakian (climb) from daki
  // "climb", not from the nouns "palm leaf" and "grime".
  if (Prefix == "peN") {
    return "v";
  }
  if (Suffix == "an" && Prefix != "ber") {
    return "n";
  }
  if (Suffix.empty() && (Prefix.empty() || Prefix == "se")) {
    return "";
  }
  return "v";
}

}  // namespace

std::vector<std::string> WithNasalPrefix(const std::string& Prefix, const std::string& Root) {
  const std::string ng = Prefix + "ng";
  if (Syllables(Root) == 1) {
    return {ng + "e" + Root};
  }
  const char first = Root[0];
  const std::string rest = Root.substr(1);
  if (IsVowel(first) || first == 'g' || first == 'h') {
    return {ng + Root};
  }
  if (first == 'k') {
    return {ng + rest, ng + Root};
  }
  if (first == 'p') {
    return {Prefix + "m" + rest, Prefix + "m" + Root};
  }
  if (first == 'b' || first == 'f' || first == 'v') {
    return {Prefix + "m" + Root};
  }
  if (first == 't') {
    return {Prefix + "n" + rest, Prefix + "n" + Root};
  }
  if (StartsWith(Root, "sy")) {
    return {Prefix + "n" + Root};
  }
  if (first == 's') {
    return {Prefix + "ny" + rest, Prefix + "n" + Root};
  }
  if (first == 'd' || first == 'c' || first == 'j' || first == 'z') {
    return {Prefix + "n" + Root};
  }
  return {Prefix + Root};  // l, m, n, r, w, y, and ng- or ny- roots
}

namespace {

// One way of combining affixes, with what the label says of it: the same for
// every root, so made once.
struct TAffixCombination {
  std::string Prefix;
  std::string Suffix;  // derivational suffix and clitic, as appended
  bool DerivationalI = false;
  std::string Label;
  size_t AffixCount = 0;
  std::string PartOfSpeech;
  std::string DerivationalSuffix;
};

const std::vector<TAffixCombination>& AffixCombinations() {
  static const std::vector<TAffixCombination> combinations = [] {
    std::vector<TAffixCombination> all;
    for (const TPrefix& prefix : kPrefixes) {
      const std::string prefixName = prefix.Name;
      for (const std::string& suffix : Split(prefix.Suffixes)) {
        for (const TAffix& clitic : kClitics) {
          const size_t affixes = (prefixName.empty() ? 0 : 1) + (suffix.empty() ? 0 : 1) +
                                 (*clitic.Name == '\0' ? 0 : 1);
          if (affixes > 0) {
            all.push_back({prefixName, suffix + clitic.Name, suffix == "i",
                           Label(prefixName, suffix, clitic), affixes,
                           PartOfSpeechOf(prefixName, suffix), suffix});
          }
        }
      }
    }
    return all;
  }();
  return combinations;
}

}  // namespace

std::vector<TIndonesianForm> IndonesianForms(const std::string& Root) {
  std::vector<TIndonesianForm> forms;
  if (Root.size() < 2 ||
      !std::all_of(Root.begin(), Root.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return forms;
  }
  for (const TAffixCombination& combination : AffixCombinations()) {
    // A root ending in i takes no -i.
    if (combination.DerivationalI && Root.back() == 'i') {
      continue;
    }
    const bool confix = combination.DerivationalSuffix == "an" &&
                        (combination.Prefix == "peN" || combination.Prefix == "per" ||
                         combination.Prefix == "ke" || combination.Prefix == "ber");
    for (const std::string& stem : Prefixed(combination.Prefix, Root)) {
      const bool dropped = stem.size() < Root.size() ||
                           stem.compare(stem.size() - Root.size(), Root.size(), Root) != 0;
      forms.push_back({stem + combination.Suffix, combination.Label, combination.AffixCount,
                       combination.PartOfSpeech, combination.Prefix, combination.DerivationalSuffix,
                       dropped, confix});
    }
  }
  return forms;
}
