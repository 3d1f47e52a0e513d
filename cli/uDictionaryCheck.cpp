/*
 * A dictionary file is checked in two stages. The store's load comes first, and its failures are
 * sorted into unreadable and unsound reports. Then a pass over the loaded entries checks the text
 * limits and the headword order. A check stops at the first problem, and only a sound report
 * carries the entry count.
 */
#include "cli/uDictionaryCheck.h"

#include <string_view>

#include "dictionary/uCodePage1252.h"
#include "dictionary/uDictionary.h"
#include "dictionary/uEntryLimits.h"
#include "dictionary/uHeadwordOrder.h"

namespace {

TCheckReport Unsound(std::string Message, int32_t BadEntry = -1) {
  TCheckReport report;
  report.Verdict = TCheckVerdict::Unsound;
  report.BadEntry = BadEntry;
  // A problem of a single entry is prefixed with its index, as in "entry 7: ...".
  report.Message = BadEntry >= 0 ? "entry " + std::to_string(BadEntry) + ": " + Message : Message;
  return report;
}

TCheckReport Unreadable(std::string Message) {
  TCheckReport report;
  report.Verdict = TCheckVerdict::Unreadable;
  report.Message = std::move(Message);
  return report;
}

// Cut short: a hostile file's headword may be megabytes long.
std::string Quoted(std::string_view Headword) {
  constexpr size_t kShown = 60;
  // Only the first 60 bytes are converted from code page 1252 to UTF-8, and "..." marks a cut.
  return "\"" + Cp1252ToUtf8(Headword.substr(0, kShown)) +
         (Headword.size() > kShown ? "...\"" : "\"");
}

// What the store does not check of a file it loaded: the limits of each
// entry's texts and the order of the headwords.
TCheckReport CheckEntries(const TDictionary& Dictionary) {
  for (int32_t k = 0; k < Dictionary.Count(); ++k) {
    const std::string_view current = Dictionary.HeadwordView(k);
    const std::string problem =
        DescribeOverLimit(current.size(), Dictionary.EntryView(k, epMeaning).size());
    if (!problem.empty()) {
      return Unsound(problem, k);
    }
    if (k == 0) {
      continue;
    }
    const std::string_view previous = Dictionary.HeadwordView(k - 1);
    // Equal neighbouring headwords pass; a pair is out of order only when the earlier one sorts
    // after the later one.
    if (CompareHeadwords(previous, current) > 0) {
      return Unsound("out of order: headword " + Quoted(current) + " sorts before " +
                         Quoted(previous) + " of entry " + std::to_string(k - 1),
                     k);
    }
  }
  TCheckReport report;
  report.EntryCount = Dictionary.Count();
  return report;
}

}  // namespace

TCheckReport CheckDictionaryFile(const std::string& Path, const TFileOpener& Open) {
  TDictionary dictionary;
  try {
    if (!dictionary.LoadFromFile(Path, Open)) {
      // Any failure other than Malformed counts as unreadable. A malformed layout is unsound and
      // keeps the index of the bad entry that the store found.
      if (dictionary.LastFailure() != TDictionary::TLoadFailure::Malformed) {
        return Unreadable(dictionary.LastError());
      }
      // The store's text already names the entry.
      TCheckReport report = Unsound(dictionary.LastError());
      report.BadEntry = dictionary.LastBadEntry();
      return report;
    }
  } catch (const EInOutError& e) {
    return Unreadable(e.what());
  }
  return CheckEntries(dictionary);
}
