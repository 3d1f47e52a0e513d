// Entries as the default dictionaries are assembled: a headword with its
// senses, kept apart until the meaning is written out, so that sources can be
// merged sense by sense and cross-references can quote a base's first senses.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct TSense {
  std::string PartOfSpeech;               // "n", "v", "adj"...; may be empty
  std::vector<std::string> Translations;  // most common first
  std::string Note;                       // a short gloss or usage note; may be empty
  bool Ours = false;                      // from our own reviewed vocabulary
};

struct TDraftEntry {
  std::string Headword;
  std::vector<TSense> Senses;
  std::vector<std::string> References;  // cross-references, shown after the senses
};

// "baik, bagus (adj: acting well)": translations, then part of speech and note.
std::string DescribeSense(const TSense& Sense);

// The meaning as the dictionary file holds it: the senses, numbered when there
// are several, then the cross-references.
std::string RenderMeaning(const TDraftEntry& Entry);

// The first Count senses without their notes, "pergi, berangkat (v); jalan (v)",
// for a cross-reference to quote: those of PartOfSpeech when there are any.
// Of a note only the words of register stay: "maho (n: derogatory, slang)".
// Where the senses include our own, only ours are quoted.
std::string BriefSenses(const std::vector<TSense>& Senses, size_t Count,
                        const std::string& PartOfSpeech = {});

// Appends the senses of From to Into. Translations that one of our own
// senses (Into's first FirstFromSource) of the same part of speech gives are
// left out, since ours say it in our words. Another source sense with the
// same translations stays when its note says what differs ("good": "acting
// in the interest of good" and "beneficial" are two senses of "baik, bagus").
void AppendNewSenses(std::vector<TSense>& Into, const std::vector<TSense>& From,
                     size_t FirstFromSource);

// Entries by headword, in the order headwords were first added.
class TDraftDictionary {
 public:
  TDraftEntry& operator[](const std::string& Headword);
  const TDraftEntry* Find(const std::string& Headword) const;
  TDraftEntry* Find(const std::string& Headword);
  const std::vector<TDraftEntry>& Entries() const { return FEntries; }
  size_t Size() const { return FEntries.size(); }

 private:
  std::map<std::string, size_t> FIndex;
  std::vector<TDraftEntry> FEntries;
};
