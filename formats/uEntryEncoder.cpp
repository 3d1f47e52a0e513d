/*
 * Converts UTF-8 entries to code page 1252 with Utf8ToCp1252Transliterated and gathers them in a
 * TEntryCollection. A shared meaning is converted once by AddMeaning and then given to each
 * headword by Add, which adds that meaning's counts once per entry. Finish sorts the collection
 * and moves the result out, so it comes last.
 */
#include "formats/uEntryEncoder.h"

#include <utility>

#include "dictionary/uHeadwordOrder.h"

TDictionaryEntry EncodeEntry(std::string_view Headword, std::string_view Meaning,
                             TConversionCounts& Counts) {
  TDictionaryEntry entry;
  entry.Headword = Utf8ToCp1252Transliterated(Headword, Counts);
  entry.Meaning = Utf8ToCp1252Transliterated(Meaning, Counts);
  return entry;
}

TEntryEncoder::TMeaning TEntryEncoder::AddMeaning(std::string_view Meaning) {
  TMeaning meaning;
  // The counts stay with the meaning, not the totals, so that Add can charge them once for each
  // entry that uses it.
  meaning.Id = FEncoded.Entries.AddMeaning(Utf8ToCp1252Transliterated(Meaning, meaning.Counts));
  return meaning;
}

void TEntryEncoder::Add(std::string_view Headword, const TMeaning& Meaning) {
  const std::string headword = Utf8ToCp1252Transliterated(Headword, FEncoded.Counts);
  // The meaning counts once for every entry that has it, as if each entry
  // had been converted on its own.
  FEncoded.Counts.Transliterated += Meaning.Counts.Transliterated;
  FEncoded.Counts.Dropped += Meaning.Counts.Dropped;
  // An empty converted headword is counted and left out, but its meaning stays stored and its
  // counts are already added.
  if (headword.empty()) {
    ++FEncoded.EmptyHeadwords;
  } else {
    FEncoded.Entries.Add(headword, Meaning.Id);
  }
}

void TEntryEncoder::Add(std::string_view Headword, std::string_view Meaning) {
  const TDictionaryEntry entry = EncodeEntry(Headword, Meaning, FEncoded.Counts);
  if (entry.Headword.empty()) {
    ++FEncoded.EmptyHeadwords;
  } else {
    FEncoded.Entries.Add(entry.Headword, entry.Meaning);
  }
}

TEncodedEntries TEntryEncoder::Finish() && {
  FEncoded.Entries.Sort([](std::string_view A, std::string_view B) {
    // When CompareHeadwords gives 0, the larger byte string goes first: of "apple" and "Apple",
    // "apple" comes first.
    const int order = CompareHeadwords(A, B);
    // Unsigned bytes: lower-case ASCII letters are the larger.
    return order != 0 ? order < 0 : B < A;
  });
  return std::move(FEncoded);
}

TEncodedEntries EncodeEntries(const std::vector<TTextEntry>& Entries) {
  TEntryEncoder encoder;
  for (const TTextEntry& entry : Entries) {
    encoder.Add(entry.Headword, entry.Meaning);
  }
  return std::move(encoder).Finish();
}

TEncodedEntries EncodeEntries(std::vector<TTextEntry>&& Entries) {
  TEntryEncoder encoder;
  for (TTextEntry& entry : Entries) {
    encoder.Add(entry.Headword, entry.Meaning);
    entry = TTextEntry();  // its memory goes back before the next is made
  }
  // Swapping with an empty vector also frees the vector's own storage before the sort.
  std::vector<TTextEntry>().swap(Entries);
  return std::move(encoder).Finish();
}
