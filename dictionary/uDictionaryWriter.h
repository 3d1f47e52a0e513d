// Builds dictionary files: the one writer of the format, used by the tools and
// by the tests' fixtures.
#pragma once

#include <string>
#include <vector>

class TEntryCollection;

struct TDictionaryEntry {
  std::string Headword;  // bytes, no zero byte
  std::string Meaning;   // bytes, no zero byte
};

// Sorts Entries stably into headword order (folded, unsigned, prefixes first),
// so that entries with equal headwords keep the order they came in.
void SortEntries(std::vector<TDictionaryEntry>& Entries);

// The file image of Entries in the order given: header, text block, offset
// table. Throws std::invalid_argument for a zero byte inside a text and
// std::length_error when the file would reach 4 GiB. Texts beyond the limits
// of uEntryLimits.h are taken too, as another program might write them.
std::string BuildDictionaryImage(const std::vector<TDictionaryEntry>& Entries);

// Sorts Entries and writes them to Path through a temporary file in the same
// folder (a short hidden name, so any name the folder allows works for Path),
// renamed into place only when complete, so a failed write never leaves a
// partial file. Its data is synced to the disk before the rename and the
// folder after it, so that after a crash Path is the old file or the whole
// new one. An interrupt, termination or hang-up meanwhile removes the
// temporary file before the process ends. The file keeps the mode of the one
// it replaces, or gets a new file's, 0666 less the umask. An entry beyond the
// limits of uEntryLimits.h is refused, naming its headword, and nothing is
// written. Returns false with a message in Error on failure.
bool WriteDictionaryFile(const std::string& Path, std::vector<TDictionaryEntry> Entries,
                         std::string& Error);

// Writes the entries of Entries, in the order it holds them, to Path the same
// safe way. The collection kept them within the limits as it gathered them.
bool WriteDictionaryFile(const std::string& Path, const TEntryCollection& Entries,
                         std::string& Error);
// The file image of the entries of Entries, in the order it holds them.
std::string BuildCollectionImage(const TEntryCollection& Entries);

// Writes Bytes to Path the same safe way.
bool WriteFileAtomically(const std::string& Path, const std::string& Bytes, std::string& Error);
