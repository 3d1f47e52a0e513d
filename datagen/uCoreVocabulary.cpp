/*
 * Parses the project's own tab-separated data files into memory. Vocabulary lines become draft
 * entries with senses, reviewed lines become a sorted, duplicate-free set of (form, base) pairs,
 * and plain lists yield their first words. The first two readers share ForEachDataLine, which
 * skips comment lines and rejects lines that are not UTF-8. It hands each line's tab-split fields
 * to a visitor together with a "NAME line N: " prefix, so every std::runtime_error thrown names
 * the file and line.
 */
#include "datagen/uCoreVocabulary.h"

#include <map>
#include <stdexcept>

#include "formats/uTextLines.h"
#include "formats/uUtf8ToCp1252.h"

namespace {

// Splits at every comma, trims each piece and drops the empty ones, so "house, home," gives
// {"house", "home"}; after a trailing comma, the last pass reads an empty piece at Text.size() and
// stops.
std::vector<std::string> SplitTranslations(std::string_view Text) {
  std::vector<std::string> translations;
  size_t from = 0;
  while (from <= Text.size()) {
    const size_t comma = Text.find(',', from);
    std::string part = std::string(
        Trimmed(Text.substr(from, comma == std::string_view::npos ? comma : comma - from)));
    if (!part.empty()) {
      translations.push_back(std::move(part));
    }
    if (comma == std::string_view::npos) {
      break;
    }
    from = comma + 1;
  }
  return translations;
}

template <typename TVisit>
void ForEachDataLine(std::string_view Text, const std::string& Name, TVisit&& Visit) {
  ForEachLine(Text, [&](size_t number, std::string_view line) {
    // Comment lines are skipped before the UTF-8 check, so a comment may hold any bytes.
    if (line[0] == '#') {
      return;
    }
    const std::string where = Name + " line " + std::to_string(number) + ": ";
    if (!IsValidUtf8(line)) {
      throw std::runtime_error(where + "not valid UTF-8");
    }
    Visit(where, SplitTabs(line));
  });
}

}  // namespace

std::vector<TDraftEntry> ReadCoreVocabulary(std::string_view Text, const std::string& Name) {
  std::vector<TDraftEntry> entries;
  std::map<std::string, size_t> index;
  ForEachDataLine(Text, Name, [&](const std::string& where, const auto& fields) {
    if (fields.size() != 4) {
      throw std::runtime_error(where + "expected 4 tab-separated fields, found " +
                               std::to_string(fields.size()));
    }
    const std::string headword = std::string(Trimmed(fields[0]));
    TSense sense{std::string(Trimmed(fields[1])), SplitTranslations(fields[2]),
                 std::string(Trimmed(fields[3])), true};
    // The note is not checked: it may be empty.
    if (headword.empty() || sense.PartOfSpeech.empty() || sense.Translations.empty()) {
      throw std::runtime_error(where + "empty headword, part of speech or translations");
    }
    // A repeated headword adds its sense to the entry made by its first line, so entries keep
    // first-appearance order and each entry's senses keep line order.
    const auto [at, added] = index.emplace(headword, entries.size());
    if (added) {
      entries.push_back({headword, {}, {}});
    }
    entries[at->second].Senses.push_back(std::move(sense));
  });
  return entries;
}

std::set<std::pair<std::string, std::string>> ReadFormBasePairs(std::string_view Text,
                                                                const std::string& Name) {
  std::set<std::pair<std::string, std::string>> pairs;
  ForEachDataLine(Text, Name, [&](const std::string& where, const auto& fields) {
    if (fields.size() != 2 || Trimmed(fields[0]).empty() || Trimmed(fields[1]).empty()) {
      throw std::runtime_error(where + "expected form TAB base");
    }
    pairs.emplace(std::string(Trimmed(fields[0])), std::string(Trimmed(fields[1])));
  });
  return pairs;
}

std::vector<std::string> ReadWordList(std::string_view Text) {
  std::vector<std::string> words;
  ForEachLine(Text, [&words](size_t, std::string_view line) {
    // A line starting with a space or tab gives no word; a line with no blank is taken whole.
    const size_t end = line.find_first_of(" \t");
    if (end != 0) {
      words.emplace_back(line.substr(0, end));
    }
  });
  return words;
}
