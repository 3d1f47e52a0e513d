#include "lookup/uResultHistory.h"

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "dictionary/uEntryLimits.h"
#include "lookup/uCollapseSpaces.h"

int32_t TDictionaryEntrySource::Count() const {
  return FDictionary.Count();
}

std::string TDictionaryEntrySource::Headword(int32_t Index) const {
  return std::string(FDictionary.HeadwordView(Index).substr(0, kMaxHeadwordBytes + 1));
}

std::string TDictionaryEntrySource::Meaning(int32_t Index) const {
  return std::string(FDictionary.EntryView(Index, epMeaning).substr(0, kMaxMeaningBytes + 1));
}

int32_t TReaderEntrySource::Count() const {
  return FReader.Count();
}

std::string TReaderEntrySource::Headword(int32_t Index) const {
  return FReader.Headword(Index).substr(0, kMaxHeadwordBytes + 1);
}

std::string TReaderEntrySource::Meaning(int32_t Index) const {
  return FReader.Meaning(Index, kMaxMeaningBytes + 1);
}

TShownEntry ShownEntry(const TEntrySource& Source, int32_t Index) {
  // Cut before the spaces are collapsed, so that the cut falls where the file
  // reaches the limit; the mark's own space then joins any left at the end.
  return {CutAtLimit(Source.Headword(Index), kMaxHeadwordBytes),
          CollapseSpaces(CutAtLimit(Source.Meaning(Index), kMaxMeaningBytes)), TEntryNote{}};
}

TResultHistory::TResultHistory(size_t MaxEntries, TResultHistoryObserver* Observer)
    : FMaxEntries(MaxEntries), FObserver(Observer) {}

bool TResultHistory::Show(const TEntrySource& Source, int32_t Index, TEntryNote Note) {
  if (Index == FLastIndex || Index < 0 || Index >= Source.Count()) {
    return false;
  }
  FLastIndex = Index;
  FEntries.push_front(ShownEntry(Source, Index));
  FEntries.front().Note = std::move(Note);
  if (FObserver != nullptr) {
    FObserver->EntryAdded(FEntries.front());
  }
  if (FMaxEntries != kUnbounded && FEntries.size() > FMaxEntries) {
    const TShownEntry oldest = std::move(FEntries.back());
    FEntries.pop_back();
    if (FObserver != nullptr) {
      FObserver->OldestDropped(oldest);
    }
  }
  return true;
}

void TResultHistory::ShowAll(const TEntrySource& Source, const std::vector<int32_t>& Indices,
                             const std::function<TEntryNote(size_t)>& NoteFor) {
  std::vector<int32_t> shown;  // the indices Show would not refuse outright
  std::vector<size_t> places;  // where each of them stands in Indices
  shown.reserve(Indices.size());
  places.reserve(Indices.size());
  for (size_t k = 0; k < Indices.size(); ++k) {
    if (Indices[k] >= 0 && Indices[k] < Source.Count()) {
      shown.push_back(Indices[k]);
      places.push_back(k);
    }
  }
  size_t start = 0;
  if (FMaxEntries != kUnbounded) {
    // Show adds an index when it differs from the one before it. Counting
    // those from the end finds where the last FMaxEntries begin: when that
    // many are added, they are all the history keeps.
    auto before = [&](size_t I) { return I == 0 ? FLastIndex : shown[I - 1]; };
    size_t added = 0;
    start = shown.size();
    while (start > 0 && added < FMaxEntries) {
      --start;
      added += shown[start] != before(start) ? 1 : 0;
    }
    if (added == FMaxEntries && start > 0) {
      Clear();  // shown[start] differs from the index before it: it is still added
    } else {
      start = 0;
    }
  }
  for (size_t i = start; i < shown.size(); ++i) {
    if (shown[i] != FLastIndex) {
      Show(Source, shown[i], NoteFor ? NoteFor(places[i]) : TEntryNote{});
    }
  }
}

void TResultHistory::Clear() {
  FEntries.clear();
  FLastIndex = -1;
  if (FObserver != nullptr) {
    FObserver->Cleared();
  }
}

std::string TResultHistory::Text() const {
  size_t size = 0;
  for (const TShownEntry& entry : FEntries) {
    size += entry.Note.Text.size() + 1 + entry.Headword.size() + entry.Meaning.size() + 3;
  }
  std::string text;
  text.reserve(size);
  for (const TShownEntry& entry : FEntries) {
    if (!text.empty()) {
      text += '\n';
    }
    if (!entry.Note.Text.empty()) {
      text += entry.Note.Text;
      text += '\n';
    }
    text += entry.Headword;
    text += '\n';
    text += entry.Meaning;
    text += '\n';
  }
  return text;
}
