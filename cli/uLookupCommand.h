// vokabo-lookup: the window's phrase lookup from the terminal.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/uFileSource.h"

// Runs "vokabo-lookup [--id] [--exact] [--dir DIR] [--] WORD..." (Arguments
// without the program's name), writing UTF-8 to Out (as SingleLookupText
// lays it out) and messages to Err. Returns the exit status: 0 when an entry
// was printed, 1 when none, 2 when the dictionary could not be used, the
// arguments are wrong, a write to Out or Err failed or memory ran out. With
// --exact only the entry whose headword is the words, joined by spaces, is
// printed. A lone word "-" reads the queries from In instead, one per line,
// and prints one answer line per query (see LookUpWordList).
//
// Without --dir the dictionary file is taken as the window takes it
// (DictionaryFilePath): from the current directory when it is there, else
// from InstalledFolder, the folder an installed copy keeps its default
// dictionaries in. The dictionary file is opened with Open.
int RunLookupCommand(const std::vector<std::string>& Arguments, std::istream& In, std::ostream& Out,
                     std::ostream& Err, const std::string& InstalledFolder = {},
                     const TFileOpener& Open = OpenFileForReading);
