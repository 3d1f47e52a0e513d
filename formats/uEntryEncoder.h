// Brings the entries that the readers of outside formats make (TSV, FreeDict
// dictd databases, StarDict) into code page 1252, the one way for all of
// them: characters the code page lacks are transliterated or dropped and
// counted, and an entry whose headword keeps no character is left out.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "dictionary/uDictionaryWriter.h"
#include "dictionary/uEntryCollection.h"
#include "formats/uTextEntry.h"
#include "formats/uUtf8ToCp1252.h"

// Headword and Meaning (UTF-8) in code page 1252, what the conversion did
// added to Counts. The headword is empty when none of it survives: such an
// entry is to be left out and counted. No limit is checked here.
TDictionaryEntry EncodeEntry(std::string_view Headword, std::string_view Meaning,
                             TConversionCounts& Counts);

struct TEncodedEntries {
  TEntryCollection Entries;  // code page 1252
  TConversionCounts Counts;
  size_t EmptyHeadwords = 0;  // entries left out: nothing of the headword survived
};

// Brings entries into code page 1252 one at a time, as EncodeEntry does, and
// gathers them: a meaning that several entries share is converted and stored
// once, and the gathering stops at the file format's 4 GiB.
class TEntryEncoder {
 public:
  // A meaning converted for entries to share, with what its conversion did.
  struct TMeaning {
    TEntryCollection::TMeaningId Id = 0;
    TConversionCounts Counts;
  };

  // Converts and stores Meaning (UTF-8). Throws EEntryOverLimit when it is
  // longer than a meaning may be.
  TMeaning AddMeaning(std::string_view Meaning);
  // Adds the entry of Headword (UTF-8) and Meaning. One whose headword keeps
  // no character is left out and counted. Throws EEntryOverLimit for a text
  // beyond its limit and std::length_error when the file would reach 4 GiB.
  void Add(std::string_view Headword, const TMeaning& Meaning);
  void Add(std::string_view Headword, std::string_view Meaning);

  // The entries, ordered as the file will hold them. Among headwords that
  // differ only in letter case the lower-case spelling comes first, since a
  // lookup finds the first of them.
  TEncodedEntries Finish() &&;

 private:
  TEncodedEntries FEncoded;
};

// Entries in code page 1252, as TEntryEncoder gathers them.
TEncodedEntries EncodeEntries(const std::vector<TTextEntry>& Entries);
// The same, letting go of each UTF-8 entry as soon as it is converted, so
// that the two forms of a large dictionary are not held at once.
TEncodedEntries EncodeEntries(std::vector<TTextEntry>&& Entries);
