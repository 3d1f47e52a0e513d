// StarDict dictionaries: FILE.ifo describes the dictionary, FILE.idx (or
// FILE.idx.gz) lists its words with where their data lies in FILE.dict (or the
// dictzip FILE.dict.dz), and an optional FILE.syn adds synonyms that point at
// words of the list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "formats/uEntryEncoder.h"

// The files of one dictionary, read whole, with the names messages give them.
// The list and the data may be compressed or not.
struct TStarDictFiles {
  std::string Ifo, Idx, Dict, Syn;
  std::string IfoName, IdxName, DictName, SynName;
  bool HasSyn = false;
};

struct TStarDictContents {
  TEncodedEntries Encoded;  // the words and the synonyms, ordered for the file
  size_t Words = 0;
  size_t Synonyms = 0;
};

// The entries of a dictionary, in code page 1252. Each word's meaning is the
// text of its data: plain text (type m) as it is, a pronunciation (t) in
// brackets, HTML and XDXF (h, x, and Pango markup, g) reduced to their text,
// all on one line; data of other types is left out. Each synonym becomes an
// entry with the meaning of the word it points at. Words whose data is the
// same bytes, and synonyms, share one meaning in memory. Throws
// std::runtime_error naming the file and the entry (or byte offset) for
// anything damaged or inconsistent, for words whose data overlaps without
// being the same (together more than the data holds), for a headword or
// meaning beyond the limits of uEntryLimits.h, and when the dictionary would
// reach 4 GiB; it stops there, before holding more.
TStarDictContents ParseStarDict(const TStarDictFiles& Files);

// The paths of the files of the dictionary IfoPath names (it ends in ".ifo"),
// those that exist: the .ifo itself, its list, its data and its synonyms.
std::vector<std::string> StarDictFiles(const std::string& IfoPath);

// Reads the files of the dictionary IfoPath names and parses them. Throws
// std::runtime_error for a missing or unreadable file and for damage.
TStarDictContents ReadStarDict(const std::string& IfoPath);
