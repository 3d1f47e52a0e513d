// Writes the seed corpora: small dictionary files, sound and damaged, for the
// store and check targets, query-and-headwords inputs for the lookup target,
// and dictionaries with queries and file changes for the word-list target.
// Sound files come from the project's writer; damaged ones are its output
// with bytes changed.
//
//   vokabo_fuzz_seeds tests/fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary/uDictionaryLayout.h"
#include "dictionary/uDictionaryWriter.h"

using namespace std::string_literals;

namespace {

// Entries arrive by value, so sorting them leaves the caller's list alone; with Sort false the
// writer lays them out in the given order.
std::string Image(std::vector<TDictionaryEntry> Entries, bool Sort = true) {
  if (Sort) {
    SortEntries(Entries);
  }
  return BuildDictionaryImage(Entries);
}

// Overwrites four bytes at At in little-endian order; At plus four must lie within the image.
std::string Patched32(std::string Image, size_t At, uint32_t Value) {
  WriteLittleEndian32(Value, reinterpret_cast<unsigned char*>(&Image[At]));
  return Image;
}

// An input of the readers target: the reader's number, then its files.
std::string ReaderInput(char Reader, const std::vector<std::string>& Files) {
  // The reader's number goes in as a raw byte, which the readers target takes modulo 4 to pick
  // TSV, dictd, conversion or StarDict; "\n@@\n" is the separator that target splits files on.
  std::string input(1, Reader);
  for (size_t i = 0; i < Files.size(); ++i) {
    input += (i == 0 ? "" : "\n@@\n") + Files[i];
  }
  return input;
}

void Write(const std::filesystem::path& Folder, const std::string& Name, const std::string& Bytes) {
  std::filesystem::create_directories(Folder);
  // Writing a std::string through << keeps its embedded zero bytes, which the images and StarDict
  // seeds depend on.
  std::ofstream(Folder / Name, std::ios::binary) << Bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path files = std::filesystem::path(argv[1]) / "files";
  const std::string cat = Image({{"cat", "kucing"}});                     // slot at 19
  const std::string two = Image({{"cat", "kucing"}, {"dog", "anjing"}});  // slots at 30, 34
  // An empty entry list gives only the 8-byte header, index offset and count, with no text and no
  // slots.
  const std::string header8 = Image({});

  Write(files, "empty.dic", header8);
  Write(files, "cat.dic", cat);
  Write(files, "small.dic",
        Image({{"a", "1"},
               {"ab", ""},
               {"abc", "tiga  kata  "},
               {"Abd", "x"},
               {"abd", "y"},
               {"caf\xE9", "kafe"},
               {"\xC9t\xE9", "musim panas"},
               {"", "empty headword"}}));
  Write(files, "unsorted.dic", Image({{"dog", "anjing"}, {"cat", "kucing"}}, false));
  // Pointing dog's slot at 8, where the cat text starts, makes both entries read the same two
  // texts.
  Write(files, "shared-text.dic", Patched32(two, 34, 8));
  // Slot one goes to 19, where the dog text starts, and slot two to 8: every text stays in range,
  // but the headwords fall out of order.
  Write(files, "reversed-slots.dic", Patched32(Patched32(two, 30, 19), 34, 8));
  Write(files, "seven-bytes.dic", header8.substr(0, 7));
  Write(files, "appended.dic", cat + "x");
  Write(files, "truncated.dic", cat.substr(0, cat.size() - 1));
  // Offset 19 is where cat's index begins, so the slot points at the first byte past the text
  // block.
  Write(files, "slot-at-index.dic", Patched32(cat, 19, 19));
  Write(files, "slot-in-header.dic", Patched32(cat, 19, 4));
  // Offset 26 falls inside "anjing", so the headword read there ends at that meaning's terminator,
  // and no second terminator follows before the index at 30.
  Write(files, "unterminated.dic", Patched32(two, 34, 26));
  // Count 0x40000000 times 4 is 2^32, which a 32-bit product wraps to 0, the index length of the
  // empty file.
  Write(files, "count-wraps.dic", Patched32(header8, 4, 0x40000000u));
  // Read as signed 32 bits this count is negative, and times 4 it too wraps to 0 in 32 bits.
  Write(files, "negative-count.dic", Patched32(header8, 4, 0xC0000000u));
  // Index offset 12 lies past the 8-byte file, and count 0xFFFFFFFF reads as -1, so -4 bytes of
  // index match 8 minus 12 in signed arithmetic.
  Write(files, "index-past-end.dic", Patched32(Patched32(header8, 0, 12), 4, 0xFFFFFFFFu));
  // Index offset 4 is below 8, inside the header.
  Write(files, "index-in-header.dic", Patched32(Patched32(cat, 0, 4), 4, 0x40000005u));

  const std::filesystem::path lookup = std::filesystem::path(argv[1]) / "lookup";
  // Lookup inputs: the first line is the query, and each further line is a headword.
  Write(lookup, "prefixes", "abz\na\nab\nabc\nabd\nb");
  Write(lookup, "phrase", "  12 (good   mornings the The\ngood\nmorning\nthe\nThe\nzebra\n");
  Write(lookup, "duplicates", "ox oxen Ox!\nox\nOX\nox\nOxen\noy\n");
  Write(lookup, "high-bytes",
        "caf\xE9 \xC9t\xE9 a\x80z\ncafe\ncaf\xC9\ncaf\xE9\n\xC9t\xE9\na\x80\n");
  // With no line break the whole input is the query, and the dictionary is empty.
  Write(lookup, "no-dictionary", "anything at all");
  Write(lookup, "empty-headwords", "a b\n\n\na\n");
  Write(lookup, "runs",
        "12 (terima kasih) good morning star.\nterima\nkasih\nterima kasih\ngood\n"
        "good morning\nmorning star\nstar\n");
  Write(lookup, "misspellings",
        "recieve recieve, teh wnet\nreceive\nrelieve\nrecipe\nthe\nten\ntea\nwent\nwet\n"
        "Went\nwhen\n");

  const std::filesystem::path readers = std::filesystem::path(argv[1]) / "readers";
  Write(readers, "tsv",
        ReaderInput(0, {"\xEF\xBB\xBFgood\tbaik\r\nzebra \xF0\x9F\xA6\x93\tz\n\nbad\n"}));
  Write(readers, "dictd",
        ReaderInput(1, {"00-database-info\tA\tE\ngood\tE\tz\n",
                        "info\ngood /\xC9\xA1\xCA\x8A\x64/ <adj>\n1. baik, bagus 2.\n"
                        "beneficial; worthwhile\n 3.\n[[effective|works]]\n2. bagus\n"}));
  Write(readers, "conversion",
        ReaderInput(2, {"caf\xC3\xA9 \xE5\x8A\x89 Chi\xC8\x99in\xC4\x83u \xEF\xAC\x81 \xC3"}));
  // Each .idx record is a headword, its zero byte, then a big-endian 32-bit offset and size into
  // .dict: cat takes bytes 0-12, dog 13-27, and the two 12-byte records make the idxfilesize of
  // 24.
  const std::string idx = "cat\0\0\0\0\0\0\0\0\x0D"s + "dog\0\0\0\0\x0D\0\0\0\x0F"s;
  // Without sametypesequence each .dict field begins with its type letter and ends with a zero
  // byte; the .syn record maps "pup" to word 1, dog.
  Write(readers, "stardict",
        ReaderInput(3, {"StarDict's dict ifo file\nversion=2.4.2\nwordcount=2\nidxfilesize=24\n"
                        "synwordcount=1\n",
                        idx, "mkucing\0t[k]\0h<b>anjing</b>\0", "pup\0\0\0\0\1"s}));
  // With idxoffsetbits=64 the offset takes eight bytes, so the one record is 16 bytes;
  // sametypesequence=tx drops the type letters and the last field's terminator, which leaves 24
  // bytes for the size 0x18.
  Write(
      readers, "stardict-64",
      ReaderInput(3, {"StarDict's dict ifo file\nversion=3.0.0\nwordcount=1\nidxfilesize=16\n"
                      "idxoffsetbits=64\nsametypesequence=tx\n",
                      "cat\0\0\0\0\0\0\0\0\0\0\0\0\x18"s, "k\xC3\xA6t\0<k>cat</k>&lt;n&gt;"s, ""}));

  // Word lists: a flags byte (bit 0 --exact, bits 1-2 the change: rewritten,
  // truncated, touched, renamed over), entries, "\n@@\n", queries; 0x01
  // starts the line before which the file changes.
  const std::filesystem::path wordList = std::filesystem::path(argv[1]) / "wordlist";
  std::string many;
  // 7919 and 1000 share no factor, so k*7919 % 1000 gives 200 distinct headwords out of order;
  // k=1, for one, gives w919.
  for (int k = 0; k < 200; ++k) {
    many += "w" + std::to_string(k * 7919 % 1000) + "\tarti " + std::to_string(k) + "\n";
  }
  // Flags 0 and no 0x01 line, so only the run on the unchanged file is checked.
  Write(wordList, "unchanged",
        "\0good\tbaik\nmorning\tpagi\r\nhari\ntab\ta\tb\\c\n@@\ngood\nmornings!\n\n"
        "x\ry\n\x1B[2J\nx\xFFy\n\xE2\x82\ncaf\xC3\xA9\n"s);
  Write(wordList, "controls",
        "\1esc\t\x1B[31mred\nc1\t\x81\x8D\x8F\x90\x9D\neuro\t\x80\x85\x96\n@@\nesc\nc1\n"
        "EURO\neur\n"s);
  Write(wordList, "rewritten", "\0"s + many + "\n@@\nw1\nw500\n\x01w999\nw2\n"s);
  Write(wordList, "truncated", "\2"s + many + "\n@@\nw1\nw500\n\x01w999\nw2\n"s);
  Write(wordList, "touched", "\4"s + many + "\n@@\nw1\n\x01w3\n"s);
  // A line of 0x01 alone after the last query makes the change happen at the end of the input.
  Write(wordList, "renamed-over", "\6"s + many + "\n@@\nw1\nw2\n\x01\n"s);
  return 0;
}
