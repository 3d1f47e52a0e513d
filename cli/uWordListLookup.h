// vokabo-lookup's word-list mode: one query per input line, one answer per
// output line, for scripts that look up many words in one call.
#pragma once

#include <cstddef>
#include <iosfwd>

class TDictionaryFileReader;

// Reads In to its end, one query per line (the line's "\n", or "\r\n", is not
// part of it), and writes one answer line per query, in UTF-8 with each field
// escaped as AppendWordListField does: "QUERY\tHEADWORD\tMEANING\n", the
// meaning as the result pane shows it; a query that finds nothing, an empty
// one too, gives "QUERY\t\t\n".
//
// A query is looked up as the search box looks up its text: the whole line
// through the longest-prefix search, or with Exact only the entry whose
// headword is the line. Answers are written in batches, and whenever In has
// nothing more waiting, so that a program writing one line at a time reads
// each answer before it writes the next. Before each batch, and once more at
// the end of In, the file must be found unchanged (Reader.CheckUnchanged), so
// that no batch whose reads may have met two versions of it is written.
// Memory does not grow with the number of lines.
//
// Returns the number of queries that found an entry; stops at the first
// batch that fails to be written, leaving Out failed. Throws
// EDamagedDictionary or EInOutError, std::bad_alloc for a line too long for
// memory and std::ios_base::failure when In fails to be read; the answers
// written before stand.
size_t LookUpWordList(TDictionaryFileReader& Reader, bool Exact, std::istream& In,
                      std::ostream& Out);
