// How many of a language's most frequent words reach a sensible entry
// through the program's own lookup: the word's own headword, or the headword
// of its base form. Base forms come from judgement files that did not make
// the dictionary (a spell checker's stems, and a hand-made list for the most
// frequent words), so the measure cannot agree with the generator by
// construction. A cross-reference entry counts only when it points at one of
// those bases.
//
// A headword between the word and its base counts too ("melakukan" for
// "melakukannya", "memberi" for "memberikan"): one the word contains whose
// own stems, given with --stems, include one of the word's bases.
//
// usage: vokabo-bench-coverage DICTIONARY WORDS [--bases FILE]... [--stems FILE]
//        [--ranks N,M,...] [--misses FILE]
//        vokabo-bench-coverage --headwords DICTIONARY
// WORDS holds one word a line, most frequent first; bases and stems files
// hold "word TAB base[,base...]" lines. Prints one line per rank range;
// --misses writes every miss with the headword the lookup landed on.
// --headwords lists the dictionary's headwords, to be stemmed.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/uDictionary.h"
#include "dictionary/uHeadwordOrder.h"
#include "lookup/uFindWord.h"

namespace {

const std::string kCrossReferenceMark = "\xBB ";  // code page 1252

std::string Folded(std::string Text) {
  for (char& c : Text) {
    c = static_cast<char>(FoldChar(static_cast<unsigned char>(c)));
  }
  return Text;
}

std::vector<std::string> Lines(const std::string& Path) {
  std::ifstream in(Path);
  if (!in) {
    throw std::runtime_error("cannot read " + Path);
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') {
      lines.push_back(line);
    }
  }
  return lines;
}

// Folded word -> folded bases.
using TBases = std::map<std::string, std::set<std::string>>;

void ReadBases(const std::string& Path, TBases& Bases) {
  for (const std::string& line : Lines(Path)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      continue;
    }
    std::istringstream list(line.substr(tab + 1));
    for (std::string base; std::getline(list, base, ',');) {
      base.erase(0, base.find_first_not_of(' '));
      base.erase(base.find_last_not_of(' ') + 1);
      if (!base.empty()) {
        Bases[Folded(line.substr(0, tab))].insert(Folded(base));
      }
    }
  }
}

// The base a pure cross-reference entry points at, folded; empty for an
// entry with senses of its own.
std::string CrossReferenceTarget(const std::string& Meaning) {
  if (Meaning.compare(0, kCrossReferenceMark.size(), kCrossReferenceMark) != 0) {
    return {};
  }
  const size_t end = Meaning.find(" (", kCrossReferenceMark.size());
  return Folded(Meaning.substr(kCrossReferenceMark.size(), end - kCrossReferenceMark.size()));
}

struct TVerdict {
  bool Sensible = false;
  std::string Landed;
};

TVerdict Judge(const TDictionary& Dictionary, const std::string& Word, const TBases& Bases,
               const TBases& Stems) {
  const int32_t index = FindLongestPrefix(Dictionary, Word);
  if (index < 0) {
    return {false, "(nothing)"};
  }
  const std::string headword = Dictionary.GetEntryText(index, epHeadword);
  const std::string word = Folded(Word);
  const auto bases = Bases.find(word);
  auto isBase = [&](const std::string& Candidate) {
    if (Candidate == word || (bases != Bases.end() && bases->second.count(Candidate) > 0)) {
      return true;
    }
    const auto stems = Stems.find(Candidate);
    if (word.find(Candidate) == std::string::npos || stems == Stems.end()) {
      return false;
    }
    return std::any_of(stems->second.begin(), stems->second.end(), [&](const std::string& Stem) {
      return Stem == word || (bases != Bases.end() && bases->second.count(Stem) > 0);
    });
  };
  if (Folded(headword) == word) {
    const std::string target = CrossReferenceTarget(Dictionary.GetEntryText(index, epMeaning));
    return {target.empty() || isBase(target),
            target.empty() ? headword : headword + " -> " + target};
  }
  return {isBase(Folded(headword)), headword};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--headwords") {
    TDictionary dictionary;
    if (!dictionary.LoadFromFile(argv[2])) {
      std::cerr << "vokabo-bench-coverage: Failed while opening: " << argv[2] << "\n";
      return 1;
    }
    for (int32_t i = 0; i < dictionary.Count(); ++i) {
      std::cout << dictionary.GetEntryText(i, epHeadword) << '\n';
    }
    return 0;
  }
  if (argc < 3) {
    std::cerr << "usage: vokabo-bench-coverage DICTIONARY WORDS [--bases FILE]... "
                 "[--ranks N,M,...] [--misses FILE]\n";
    return 2;
  }
  try {
    TDictionary dictionary;
    if (!dictionary.LoadFromFile(argv[1])) {
      throw std::runtime_error(std::string("Failed while opening: ") + argv[1]);
    }
    const std::vector<std::string> words = Lines(argv[2]);
    TBases bases;
    TBases stems;
    std::vector<size_t> ranks{3000, 10000};
    std::string missesPath;
    for (int i = 3; i + 1 < argc; i += 2) {
      const std::string option = argv[i];
      if (option == "--bases") {
        ReadBases(argv[i + 1], bases);
      } else if (option == "--stems") {
        ReadBases(argv[i + 1], stems);
      } else if (option == "--ranks") {
        ranks.clear();
        std::istringstream list(argv[i + 1]);
        for (std::string rank; std::getline(list, rank, ',');) {
          ranks.push_back(std::stoul(rank));
        }
      } else if (option == "--misses") {
        missesPath = argv[i + 1];
      }
    }
    std::ofstream misses;
    if (!missesPath.empty()) {
      misses.open(missesPath);
    }
    size_t from = 0;
    for (const size_t to : ranks) {
      size_t sensible = 0;
      const size_t end = std::min(to, words.size());
      for (size_t rank = from; rank < end; ++rank) {
        const TVerdict verdict = Judge(dictionary, words[rank], bases, stems);
        sensible += verdict.Sensible ? 1 : 0;
        if (!verdict.Sensible && misses) {
          misses << rank + 1 << '\t' << words[rank] << '\t' << verdict.Landed << '\n';
        }
      }
      const size_t count = end > from ? end - from : 0;
      std::cout << "ranks " << from + 1 << "-" << end << ": " << sensible << " of " << count
                << " sensible (" << (count ? 100.0 * sensible / count : 0.0) << " %)\n";
      from = end;
    }
  } catch (const std::exception& error) {
    std::cerr << "vokabo-bench-coverage: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
