// The note Go puts above the entry that a word without an entry of its own
// reaches, with the headwords the word may have meant as links.
#pragma once

#include "lookup/uPhraseLookup.h"
#include "lookup/uResultHistory.h"

class TDictionary;

// The note for Found, one of the entries LookupPhrase gave for Dictionary,
// whose links lead into it; DictIndex is the note's Source. No note (an empty
// text) when Found's words have an entry of their own.
TEntryNote NoEntryNoteFor(const TDictionary& Dictionary, int DictIndex, const TPhraseEntry& Found);
