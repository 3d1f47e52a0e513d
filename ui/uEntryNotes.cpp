#include "ui/uEntryNotes.h"

#include <string>
#include <vector>

#include "dictionary/uDictionary.h"
#include "dictionary/uEntryLimits.h"
#include "lookup/uEntryWord.h"
#include "lookup/uNoEntryNote.h"
#include "lookup/uSuggestions.h"

namespace {

// A headword as the pane shows one.
std::string ShownHeadword(const TDictionary& Dictionary, int32_t Index) {
  return CutAtLimit(Dictionary.HeadwordView(Index), kMaxHeadwordBytes);
}

}  // namespace

TEntryNote NoEntryNoteFor(const TDictionary& Dictionary, int DictIndex, const TPhraseEntry& Found) {
  TEntryNote note;
  note.Source = DictIndex;
  const std::string_view word = EntryWordOf(Found.Words);
  if (Found.HasEntry || word.empty() || Found.Index < 0 || Found.Index >= Dictionary.Count()) {
    return note;
  }
  const std::vector<int32_t> suggested = SuggestHeadwords(Dictionary, Found.Words);
  std::vector<std::string> headwords;
  headwords.reserve(suggested.size());
  for (const int32_t index : suggested) {
    headwords.push_back(ShownHeadword(Dictionary, index));
  }
  // A word longer than any headword the pane shows is shown cut as well.
  note.Text = NoEntryNote(CutAtLimit(word, kMaxHeadwordBytes), headwords,
                          ShownHeadword(Dictionary, Found.Index));
  // The suggestions close the note, joined by ", " and followed by "?".
  size_t end = note.Text.size() - (headwords.empty() ? 0 : 1);
  note.Links.resize(headwords.size());
  for (size_t k = headwords.size(); k-- > 0;) {
    const size_t length = headwords[k].size();
    if (end < length + 2 || note.Text.compare(end - length, length, headwords[k]) != 0) {
      note.Links.clear();  // not the note's form: no links rather than wrong ones
      break;
    }
    note.Links[k] = {end - length, length, suggested[k]};
    end -= length + 2;
  }
  // One line, whatever the typed word or a headword of another program's
  // file holds.
  for (char& c : note.Text) {
    if (c == '\r' || c == '\n') {
      c = ' ';
    }
  }
  return note;
}
