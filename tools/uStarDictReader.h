// StarDict dictionaries: FILE.ifo describes the dictionary, FILE.idx (or
// FILE.idx.gz) lists its words with where their data lies in FILE.dict (or the
// dictzip FILE.dict.dz), and an optional FILE.syn adds synonyms that point at
// words of the list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "uDictdConversion.h"

// The files of one dictionary, read whole (compressed ones as they are), with
// the names messages give them.
struct TStarDictFiles {
  std::string Ifo, Idx, Dict, Syn;
  std::string IfoName, IdxName, DictName, SynName;
  bool HasSyn = false;
};

struct TStarDictContents {
  std::vector<TTextEntry> Entries;  // UTF-8: the words in list order, then the synonyms
  size_t Words = 0;
  size_t Synonyms = 0;
};

// The entries of a dictionary. Each word's meaning is the text of its data:
// plain text (type m) as it is, a pronunciation (t) in brackets, HTML and XDXF
// (h, x, and Pango markup, g) reduced to their text, all on one line; data of
// other types is left out. Each synonym becomes an entry with the meaning of
// the word it points at. Throws std::runtime_error naming the file and the
// entry (or byte offset) for anything damaged or inconsistent.
TStarDictContents ParseStarDict(const TStarDictFiles& Files);

// The paths of the files of the dictionary IfoPath names (it ends in ".ifo"),
// those that exist: the .ifo itself, its list, its data and its synonyms.
std::vector<std::string> StarDictFiles(const std::string& IfoPath);

// Reads the files of the dictionary IfoPath names and parses them. Throws
// std::runtime_error for a missing or unreadable file and for damage.
TStarDictContents ReadStarDict(const std::string& IfoPath);
