/*
 * Reads a tab-separated list of corrections and applies them to parsed FreeDict articles. Each
 * line becomes a headword, a run of given translations and their replacement. ApplySourceFixes
 * indexes the fixes by headword and splices each replacement in place of its run in every matching
 * sense.
 */
#include "datagen/uSourceFixes.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "formats/uTextLines.h"

namespace {

std::vector<std::string> Items(std::string_view Text) {
  std::vector<std::string> items;
  size_t start = 0;
  // Splits on '|' and drops empty items: "a||b|" gives {"a", "b"}, and an empty text gives none.
  // When no bar is left, bar clamps to the end; start then passes the size and ends the loop.
  while (start <= Text.size() && !Text.empty()) {
    const size_t bar = std::min(Text.find('|', start), Text.size());
    if (bar > start) {
      items.emplace_back(Text.substr(start, bar - start));
    }
    start = bar + 1;
  }
  return items;
}

}  // namespace

std::vector<TSourceFix> ReadSourceFixes(std::string_view Text, const std::string& Name) {
  std::vector<TSourceFix> fixes;
  ForEachLine(Text, [&](size_t Number, std::string_view Line) {
    if (Line.empty() || Line[0] == '#') {
      return;
    }
    const size_t first = Line.find('\t');
    const size_t second = first == std::string_view::npos ? first : Line.find('\t', first + 1);
    // Requires exactly two tabs, a non-empty headword and a non-empty given field. The replacement
    // field may be empty, which removes the given translations.
    if (second == std::string_view::npos || first == 0 || second == first + 1 ||
        Line.find('\t', second + 1) != std::string_view::npos) {
      throw std::runtime_error(Name + " line " + std::to_string(Number) +
                               ": expected headword TAB given TAB replacement");
    }
    fixes.push_back({std::string(Line.substr(0, first)),
                     Items(Line.substr(first + 1, second - first - 1)),
                     Items(Line.substr(second + 1))});
  });
  return fixes;
}

size_t ApplySourceFixes(std::vector<TFreedictArticle>& Articles,
                        const std::vector<TSourceFix>& Fixes) {
  // A multimap keeps several fixes for one headword, applied in the order they were read.
  std::multimap<std::string, const TSourceFix*> byHeadword;
  for (const TSourceFix& fix : Fixes) {
    byHeadword.emplace(fix.Headword, &fix);
  }
  size_t changed = 0;
  for (TFreedictArticle& article : Articles) {
    const auto [from, to] = byHeadword.equal_range(article.Headword);
    for (auto at = from; at != to; ++at) {
      const TSourceFix& fix = *at->second;
      for (TFreedictSense& sense : article.Senses) {
        auto& translations = sense.Translations;
        // Only the first contiguous, in-order run in a sense is replaced. Each fix that matches a
        // sense counts once toward the total.
        const auto found = std::search(translations.begin(), translations.end(), fix.Given.begin(),
                                       fix.Given.end());
        if (found == translations.end()) {
          continue;
        }
        const auto position = translations.erase(found, found + fix.Given.size());
        // erase returns the run's old position, so the replacement lands where the given
        // translations stood.
        translations.insert(position, fix.Replacement.begin(), fix.Replacement.end());
        ++changed;
      }
    }
  }
  return changed;
}
