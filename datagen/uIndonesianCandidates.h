// Which affixed Indonesian forms get a cross-reference to which root: the
// forms the affix rules make of every headword, kept when real text uses
// them and the root can take the affix, best reading first.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "datagen/uFormCandidate.h"
#include "datagen/uSenses.h"

struct TIndonesianFormRules {
  std::unordered_set<std::string> Attested;      // forms in use in real text
  std::unordered_map<std::string, size_t> Rank;  // subtitle frequency rank of a word
  std::set<std::string> CoreHeadwords;           // our own vocabulary's headwords
  // Reviewed forms that get no reference: words whose meaning is not their
  // parts' (pemilu), misspellings (dirubah) and non-words (kelaki).
  std::set<std::string> NoReference;
  // Reviewed roots of other word classes that verbal affixes take (sapu:
  // menyapu, disapu).
  std::set<std::string> VerbalRoots;
  // Reviewed (form, root) pairs whose meanings differ: such a reading is no
  // rival to another root's ("mengurusi" is urus, never kurus).
  std::set<std::pair<std::string, std::string>> Misleading;
};

// The label of "di" written together with a place or time ("dikamar").
extern const char* const kPrepositionDiLabel;

// The candidates for every form, in order of preference per form.
std::vector<TFormCandidate> IndonesianCandidates(const TDraftDictionary& Dictionary,
                                                 const TIndonesianFormRules& Rules);
