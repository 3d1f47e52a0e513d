/*
 * Reads a StarDict dictionary (its .ifo header, .idx word list, .dict data and optional .syn
 * synonyms) into one encoded list of words and meanings. ParseIfo checks the header and yields the
 * counts and the offset width, against which ParseIdx and AddSynonyms check their lists.
 * ParseArticle and FieldText turn each entry's data into text, and FirstWithTheSameData lets
 * entries whose data is the same bytes share one meaning. TEntryEncoder gathers the words and
 * meanings, and Finish gives the result once every word and synonym has been added. ReadStarDict
 * finds the files beside the .ifo and reads them before ParseStarDict.
 */
#include "formats/uStarDictReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "formats/uInputFiles.h"
#include "formats/uMarkupText.h"
#include "formats/uTextLines.h"
#include "formats/uUtf8ToCp1252.h"

namespace {

constexpr std::string_view kIfoMagic = "StarDict's dict ifo file";

[[noreturn]] void Fail(const std::string& Name, const std::string& Message) {
  throw std::runtime_error(Name + ": " + Message);
}

// Width bytes from At, most significant first: 00 00 01 02 with Width 4 gives 258. Callers check
// beforehand that the bytes lie within Bytes.
uint64_t ReadBigEndian(std::string_view Bytes, size_t At, size_t Width) {
  uint64_t value = 0;
  for (size_t i = 0; i < Width; ++i) {
    value = (value << 8) | static_cast<unsigned char>(Bytes[At + i]);
  }
  return value;
}

// A word or synonym quoted in a message, cut short.
std::string Quoted(std::string_view Word) {
  // Words of up to 60 bytes are quoted whole; longer ones are cut to 60 bytes and marked with
  // "...".
  constexpr size_t kShown = 60;
  return "\"" + std::string(Word.substr(0, kShown)) + (Word.size() > kShown ? "...\"" : "\"");
}

// At most 15 digits keeps the value below 10^15, so stoull can neither overflow nor throw; empty
// text, signs and spaces are refused.
bool ParseCount(const std::string& Text, uint64_t& Value) {
  if (Text.empty() || Text.size() > 15 ||
      Text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  Value = std::stoull(Text);
  return true;
}

struct TIfo {
  uint64_t WordCount = 0;
  uint64_t SynonymCount = 0;
  // Compared with the size of the list after decompression.
  uint64_t IdxFileSize = 0;
  size_t OffsetWidth = 4;    // bytes of a data offset in the list
  std::string TypeSequence;  // sametypesequence, when every entry has the same types
};

TIfo ParseIfo(std::string_view Text, const std::string& Name) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A UTF-8 byte order mark is dropped before the first line is compared with the magic line.
  if (Text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    Text.remove_prefix(kByteOrderMark.size());
  }
  std::map<std::string, std::string> fields;
  bool magic = false;
  ForEachLine(Text, [&](size_t lineNumber, std::string_view line) {
    if (!magic) {
      if (lineNumber != 1 || line != kIfoMagic) {
        Fail(Name,
             "not a StarDict .ifo file (its first line is not \"" + std::string(kIfoMagic) + "\")");
      }
      magic = true;
      return;
    }
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      fields[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    }
  });
  if (!magic) {
    Fail(Name, "not a StarDict .ifo file (it is empty)");
  }
  // operator[] inserts an empty value for a missing key, so a missing version reads as "" and is
  // refused like any unknown one.
  const std::string version = fields["version"];
  if (version != "2.4.2" && version != "3.0.0") {
    Fail(Name,
         "version \"" + version.substr(0, 20) + "\" is not one this reader knows (2.4.2, 3.0.0)");
  }
  TIfo ifo;
  if (!ParseCount(fields["wordcount"], ifo.WordCount)) {
    Fail(Name, "wordcount is missing or not a number");
  }
  if (!ParseCount(fields["idxfilesize"], ifo.IdxFileSize)) {
    Fail(Name, "idxfilesize is missing or not a number");
  }
  // synwordcount is optional: when it is absent the count stays 0, and when it is present it must
  // be a number.
  if (fields.count("synwordcount") != 0 && !ParseCount(fields["synwordcount"], ifo.SynonymCount)) {
    Fail(Name, "synwordcount is not a number");
  }
  // Without idxoffsetbits, offsets are 32 bits.
  const std::string bits = fields.count("idxoffsetbits") != 0 ? fields["idxoffsetbits"] : "32";
  if (bits != "32" && bits != "64") {
    Fail(Name, "idxoffsetbits is " + bits.substr(0, 20) + ", not 32 or 64");
  }
  ifo.OffsetWidth = bits == "64" ? 8 : 4;
  ifo.TypeSequence = fields["sametypesequence"];
  // An empty sametypesequence passes; the data then marks each field with its own type.
  for (const char type : ifo.TypeSequence) {
    if (!((type >= 'a' && type <= 'z') || (type >= 'A' && type <= 'Z'))) {
      Fail(Name, "sametypesequence holds a character that is no type");
    }
  }
  return ifo;
}

struct TIdxEntry {
  std::string_view Word;
  uint64_t Offset = 0;
  uint64_t Size = 0;
};

// Each entry is a zero-ended word, then an offset of OffsetWidth bytes and a size of 4, both
// big-endian; with 32-bit offsets the word "go" takes 2 + 1 + 4 + 4 = 11 bytes.
std::vector<TIdxEntry> ParseIdx(std::string_view Bytes, const TIfo& Ifo, const std::string& Name) {
  if (Bytes.size() != Ifo.IdxFileSize) {
    Fail(Name, std::to_string(Bytes.size()) +
                   " bytes, but the .ifo gives idxfilesize=" + std::to_string(Ifo.IdxFileSize));
  }
  std::vector<TIdxEntry> entries;
  size_t at = 0;
  while (at < Bytes.size()) {
    const std::string where =
        "entry " + std::to_string(entries.size()) + " at byte " + std::to_string(at) + ": ";
    const size_t end = Bytes.find('\0', at);
    // end is below Bytes.size() here, so the subtraction cannot wrap, and the check can never
    // overflow as an addition could.
    if (end == std::string_view::npos || Bytes.size() - end - 1 < Ifo.OffsetWidth + 4) {
      Fail(Name, where + "ends before its word, offset and size");
    }
    TIdxEntry entry;
    entry.Word = Bytes.substr(at, end - at);
    entry.Offset = ReadBigEndian(Bytes, end + 1, Ifo.OffsetWidth);
    entry.Size = ReadBigEndian(Bytes, end + 1 + Ifo.OffsetWidth, 4);
    size_t bad = 0;
    if (!IsValidUtf8(entry.Word, &bad)) {
      Fail(Name, where + "the word is not valid UTF-8 (at its byte " + std::to_string(bad) + ")");
    }
    entries.push_back(entry);
    at = end + 1 + Ifo.OffsetWidth + 4;
  }
  // The count is checked only after the whole list has been read, so a message about a damaged
  // entry comes first.
  if (entries.size() != Ifo.WordCount) {
    Fail(Name, std::to_string(entries.size()) +
                   " entries, but the .ifo gives wordcount=" + std::to_string(Ifo.WordCount));
  }
  return entries;
}

// The text one field of type Type adds to a meaning; empty for a type that
// holds no text to show.
std::string FieldText(char Type, std::string_view Data) {
  // 'm' is plain text joined to one line, 't' is put in brackets unless empty, and 'g', 'h' and
  // 'x' are reduced from markup; every other type adds nothing.
  switch (Type) {
    case 'm':
      return JoinLines(Data);
    case 't': {
      const std::string pronunciation = JoinLines(Data);
      return pronunciation.empty() ? "" : "[" + pronunciation + "]";
    }
    case 'g':
    case 'h':
    case 'x':
      return MarkupToText(Data);
    default:
      return {};
  }
}

// The meaning of one entry's data, whose fields are of the types Sequence
// lists or, when it is empty, each start with their type.
std::string ParseArticle(std::string_view Data, const std::string& Sequence,
                         const std::string& Where) {
  std::string meaning;
  size_t at = 0;
  size_t field = 0;
  const auto take = [&](char Type, bool Last) {
    // Lower-case types are zero-ended text; upper-case types are binary, led by a 4-byte
    // big-endian length.
    const bool text = Type >= 'a' && Type <= 'z';
    std::string_view content;
    if (Last && !Sequence.empty()) {
      // The last field of a fixed sequence has no end mark; text ends at a
      // zero byte all the same, as some writers add one.
      content = Data.substr(at);
      if (text) {
        content = content.substr(0, content.find('\0'));
      }
    } else if (text) {
      const size_t end = Data.find('\0', at);
      if (end == std::string_view::npos) {
        throw std::runtime_error(Where + "field " + std::to_string(field) + " ('" + Type +
                                 "') has no end");
      }
      content = Data.substr(at, end - at);
    } else {
      // Both checks subtract from what remains, so no addition can overflow: the 4 length bytes
      // must fit first, then the length must fit after them.
      if (Data.size() - at < 4 || Data.size() - at - 4 < ReadBigEndian(Data, at, 4)) {
        throw std::runtime_error(Where + "field " + std::to_string(field) + " ('" + Type +
                                 "') runs past the entry's data");
      }
      at += 4;
      content = Data.substr(at, static_cast<size_t>(ReadBigEndian(Data, at - 4, 4)));
    }
    // The zero byte that ends a text field is stepped over, except after the last field of a fixed
    // sequence, which has none to step over.
    at += content.size() + (text && !(Last && !Sequence.empty()) ? 1 : 0);
    if (text) {
      size_t bad = 0;
      if (!IsValidUtf8(content, &bad)) {
        throw std::runtime_error(Where + "field " + std::to_string(field) + " ('" + Type +
                                 "') is not valid UTF-8 (at its byte " + std::to_string(bad) + ")");
      }
      const std::string shown = FieldText(Type, content);
      if (!shown.empty()) {
        // Shown texts are joined with one space, and fields that show nothing add no space.
        meaning += meaning.empty() ? shown : " " + shown;
      }
    }
    ++field;
  };
  // With a fixed sequence exactly that many fields are read, and the last takes the rest of the
  // data. Otherwise each field is led by its type byte until the data is used up.
  if (!Sequence.empty()) {
    for (size_t i = 0; i < Sequence.size(); ++i) {
      take(Sequence[i], i + 1 == Sequence.size());
    }
  } else {
    while (at < Data.size()) {
      const char type = Data[at++];
      if (!((type >= 'a' && type <= 'z') || (type >= 'A' && type <= 'Z'))) {
        throw std::runtime_error(Where + "field " + std::to_string(field) + " has no type");
      }
      take(type, false);
    }
  }
  return meaning;
}

// What an error of the entry gathering says, after where it happened.
[[noreturn]] void FailGathering(const std::string& Name, const std::string& Where,
                                const std::length_error& Error) {
  Fail(Name, Where + Error.what());
}

void AddSynonyms(std::string_view Bytes, const TIfo& Ifo, const std::string& Name,
                 const std::vector<TEntryEncoder::TMeaning>& Meanings, TEntryEncoder& Encoder,
                 TStarDictContents& Contents) {
  size_t at = 0;
  // Each synonym is a zero-ended word followed by a 4-byte big-endian entry number, so the next
  // one starts at end + 5.
  while (at < Bytes.size()) {
    const std::string where =
        "synonym " + std::to_string(Contents.Synonyms) + " at byte " + std::to_string(at) + ": ";
    const size_t end = Bytes.find('\0', at);
    if (end == std::string_view::npos || Bytes.size() - end - 1 < 4) {
      Fail(Name, where + "ends before its word and entry number");
    }
    const std::string_view synonym = Bytes.substr(at, end - at);
    const uint64_t target = ReadBigEndian(Bytes, end + 1, 4);
    size_t bad = 0;
    if (!IsValidUtf8(synonym, &bad)) {
      Fail(Name, where + "the word is not valid UTF-8 (at its byte " + std::to_string(bad) + ")");
    }
    // The entry number must name one of the words already read, whose meaning is set by then.
    if (target >= Meanings.size()) {
      Fail(Name, where + Quoted(synonym) + " points at entry " + std::to_string(target) +
                     ", beyond the " + std::to_string(Meanings.size()) + " words");
    }
    // The synonym shares its word's meaning, stored once.
    try {
      Encoder.Add(synonym, Meanings[target]);
    } catch (const std::length_error& e) {
      FailGathering(Name, where + Quoted(synonym) + ": ", e);
    }
    ++Contents.Synonyms;
    at = end + 5;
  }
  // As in ParseIdx, the count is checked only after every synonym has been read.
  if (Contents.Synonyms != Ifo.SynonymCount) {
    Fail(Name, std::to_string(Contents.Synonyms) + " synonyms, but the .ifo gives synwordcount=" +
                   std::to_string(Ifo.SynonymCount));
  }
}

// Bytes with gzip compression undone; plain bytes are viewed where they lie,
// not copied, so that the data is held once.
std::string_view Uncompressed(std::string_view Bytes, const std::string& Name,
                              std::string& Storage) {
  if (Bytes.size() >= 2 && static_cast<unsigned char>(Bytes[0]) == 0x1F &&
      static_cast<unsigned char>(Bytes[1]) == 0x8B) {
    Storage = Uncompress(Bytes, Name);
    return Storage;
  }
  return Bytes;
}

// For each entry of List, the first entry in list order whose data is the
// same bytes of the data file: entries that share data share its meaning.
std::vector<uint32_t> FirstWithTheSameData(const std::vector<TIdxEntry>& List) {
  std::vector<uint32_t> order(List.size());
  for (size_t k = 0; k < order.size(); ++k) {
    order[k] = static_cast<uint32_t>(k);
  }
  // Sorting the indices by offset, size and then index puts entries with the same data side by
  // side, the lowest index first. Entries 0 (10, 5), 1 (0, 3) and 2 (10, 5) sort to 1, 0, 2 and
  // give first = {0, 1, 0}.
  std::sort(order.begin(), order.end(), [&List](uint32_t A, uint32_t B) {
    return std::tie(List[A].Offset, List[A].Size, A) < std::tie(List[B].Offset, List[B].Size, B);
  });
  std::vector<uint32_t> first(List.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const bool same = i > 0 && List[order[i]].Offset == List[order[i - 1]].Offset &&
                      List[order[i]].Size == List[order[i - 1]].Size;
    first[order[i]] = same ? first[order[i - 1]] : order[i];
  }
  return first;
}

}  // namespace

TStarDictContents ParseStarDict(const TStarDictFiles& Files) {
  const TIfo ifo = ParseIfo(Files.Ifo, Files.IfoName);
  std::string idxStorage;
  const std::vector<TIdxEntry> list =
      ParseIdx(Uncompressed(Files.Idx, Files.IdxName, idxStorage), ifo, Files.IdxName);
  std::string dictStorage;
  const std::string_view dict = Uncompressed(Files.Dict, Files.DictName, dictStorage);

  const std::vector<uint32_t> first = FirstWithTheSameData(list);
  std::vector<TEntryEncoder::TMeaning> meanings(list.size());
  TEntryEncoder encoder;
  TStarDictContents contents;
  uint64_t dataUsed = 0;  // bytes of the data file the entries point at, each once
  for (size_t k = 0; k < list.size(); ++k) {
    const TIdxEntry& entry = list[k];
    const std::string where = "entry " + std::to_string(k) + " (" + Quoted(entry.Word) + "): ";
    // Offset is checked against the size first, then Size against what remains after it, so
    // neither comparison overflows.
    if (entry.Offset > dict.size() || entry.Size > dict.size() - entry.Offset) {
      Fail(Files.DictName, where + "its data at byte " + std::to_string(entry.Offset) + ", " +
                               std::to_string(entry.Size) + " bytes long, lies beyond the end (" +
                               std::to_string(dict.size()) + " bytes)");
    }
    // first[k] is never after k, so the meaning copied from it is already set.
    if (first[k] != k) {
      meanings[k] = meanings[first[k]];
    } else {
      // Entries whose data overlaps without being the same would each make a
      // meaning of their own out of bytes read many times over.
      dataUsed += entry.Size;
      if (dataUsed > dict.size()) {
        Fail(Files.IdxName, where + "the entries point at " + std::to_string(dataUsed) +
                                " bytes of data by here, more than the " +
                                std::to_string(dict.size()) +
                                " the data holds: their data overlaps");
      }
      const std::string_view data = dict.substr(entry.Offset, entry.Size);
      try {
        // ParseArticle's runtime_error already names the entry through where, so only the data
        // file's name is put before it.
        meanings[k] = encoder.AddMeaning(ParseArticle(data, ifo.TypeSequence, where));
      } catch (const std::length_error& e) {
        FailGathering(Files.DictName, where, e);
      } catch (const std::runtime_error& e) {
        Fail(Files.DictName, e.what());
      }
    }
    try {
      // Every word is added, a word that shares another's meaning included.
      encoder.Add(entry.Word, meanings[k]);
    } catch (const std::length_error& e) {
      FailGathering(Files.IdxName, where, e);
    }
  }
  contents.Words = list.size();
  // Synonyms come after all the words, because they name meanings by entry number.
  if (Files.HasSyn) {
    AddSynonyms(Files.Syn, ifo, Files.SynName, meanings, encoder, contents);
  } else if (ifo.SynonymCount != 0) {
    Fail(Files.IfoName, "synwordcount=" + std::to_string(ifo.SynonymCount) +
                            ", but there is no .syn file beside it");
  }
  // Finish is called on the moved encoder, after which nothing more can be added.
  contents.Encoded = std::move(encoder).Finish();
  return contents;
}

namespace {

std::string Base(const std::string& IfoPath) {
  constexpr std::string_view kSuffix = ".ifo";
  // Only a path that ends in ".ifo" with something before it is taken: "x.ifo" gives "x", and
  // ".ifo" alone is refused.
  if (IfoPath.size() <= kSuffix.size() ||
      IfoPath.compare(IfoPath.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
    throw std::runtime_error(IfoPath + ": a StarDict dictionary is named by its .ifo file");
  }
  return IfoPath.substr(0, IfoPath.size() - kSuffix.size());
}

bool Exists(const std::string& Path) {
  struct stat info;
  return ::stat(Path.c_str(), &info) == 0;
}

// The first of Candidates that exists, else the first.
std::string FirstExisting(const std::vector<std::string>& Candidates) {
  for (const std::string& candidate : Candidates) {
    if (Exists(candidate)) {
      return candidate;
    }
  }
  // With no candidate present the first is returned, so the read that follows fails naming the
  // uncompressed file.
  return Candidates.front();
}

}  // namespace

std::vector<std::string> StarDictFiles(const std::string& IfoPath) {
  const std::string base = Base(IfoPath);
  std::vector<std::string> files = {IfoPath};
  // Only the files that exist are listed, in this order, after the .ifo itself.
  for (const std::string& path :
       {base + ".idx", base + ".idx.gz", base + ".dict", base + ".dict.dz", base + ".syn"}) {
    if (Exists(path)) {
      files.push_back(path);
    }
  }
  return files;
}

TStarDictContents ReadStarDict(const std::string& IfoPath) {
  const std::string base = Base(IfoPath);
  TStarDictFiles files;
  files.IfoName = IfoPath;
  // The uncompressed file is preferred when both exist.
  files.IdxName = FirstExisting({base + ".idx", base + ".idx.gz"});
  files.DictName = FirstExisting({base + ".dict", base + ".dict.dz"});
  files.SynName = base + ".syn";
  // The .ifo and the .syn are read as they are; only the list and the data may be compressed.
  // Without a .syn, ParseStarDict requires synwordcount to be 0.
  files.Ifo = ReadInputFile(files.IfoName);
  files.Idx = ReadPossiblyCompressedFile(files.IdxName);
  files.Dict = ReadPossiblyCompressedFile(files.DictName);
  files.HasSyn = Exists(files.SynName);
  if (files.HasSyn) {
    files.Syn = ReadInputFile(files.SynName);
  }
  return ParseStarDict(files);
}
