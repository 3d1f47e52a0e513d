/*
 * Builds the note in one string, and names the nearest headword only when there is no suggestion
 * to list.
 */
#include "lookup/uNoEntryNote.h"

std::string NoEntryNote(std::string_view EntryWord, const std::vector<std::string>& Suggestions,
                        std::string_view Nearest) {
  std::string note = "No entry for \"";
  note += EntryWord;
  note += '"';
  if (Suggestions.empty()) {
    note += "; nearest: ";
    note += Nearest;
    return note;
  }
  note += ". Did you mean: ";
  // Commas go between suggestions: {"a", "b"} gives "a, b?".
  for (size_t k = 0; k < Suggestions.size(); ++k) {
    if (k > 0) {
      note += ", ";
    }
    note += Suggestions[k];
  }
  note += '?';
  return note;
}
