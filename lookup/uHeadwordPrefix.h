// Whether a word can still grow into a headword, for telling the user while
// typing that no headword begins the way the word does.
#pragma once

#include <string_view>

class TDictionary;

// True when some headword of Dictionary begins with Word, ignoring ASCII
// letter case; an empty Word begins every headword of a dictionary that has
// one. A binary search over the headword order: O(log Count) headword views.
bool IsHeadwordBeginning(const TDictionary& Dictionary, std::string_view Word);
