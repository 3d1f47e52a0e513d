/*
 * Builds the dictionaries the benchmarks read and keeps them between runs under one data folder,
 * which BenchDataFolder resolves and creates. A synthetic file is named by its count and seed and
 * generated only when no file of that name exists. The folder builders put the two dictionary file
 * names into a folder of their own, either as symbolic links to synthetic files or as an image
 * written once, and they remake the links on every call. BenchSizes reads the dictionary sizes to
 * run from the environment.
 */
#include "bench/gen/uBenchData.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "bench/gen/uSyntheticDictionary.h"
#include "dictionary/uDictionaryFiles.h"
#include "dictionary/uDictionaryWriter.h"

namespace fs = std::filesystem;

std::string BenchDataFolder() {
  const char* folder = std::getenv("VOKABO_BENCH_DATA");
  // An unset variable and an empty one both fall back to "bench-data", which is relative to the
  // current directory.
  const std::string path = folder != nullptr && *folder != '\0' ? folder : "bench-data";
  fs::create_directories(path);
  // The path is returned absolute, so symbolic links that point into it resolve the same way from
  // any folder.
  return fs::absolute(path).string();
}

std::string SyntheticDictionaryPath(int64_t Count, uint64_t Seed) {
  const std::string path = BenchDataFolder() + "/synthetic-" + std::to_string(Count) + "-s" +
                           std::to_string(Seed) + ".dic";
  // Only the file's existence is checked, so a file of the same count and seed from an earlier run
  // is reused as it is.
  if (!fs::exists(path)) {
    std::string error;
    if (!WriteSyntheticDictionary(path, Count, Seed, error)) {
      throw std::runtime_error(error);
    }
  }
  return path;
}

std::string WindowFolder(int64_t EnglishCount, int64_t IndonesianCount) {
  const std::string english = SyntheticDictionaryPath(EnglishCount, 1);
  const std::string indonesian = SyntheticDictionaryPath(IndonesianCount, 2);
  const std::string folder = BenchDataFolder() + "/window-" + std::to_string(EnglishCount) + "-" +
                             std::to_string(IndonesianCount);
  fs::create_directories(folder);
  const std::string targets[] = {english, indonesian};
  // targets holds two paths, so DictionaryFileNames[i] is paired with the English file for i 0 and
  // with the Indonesian file for i 1.
  for (size_t i = 0; i < DictionaryFileNames.size(); ++i) {
    const fs::path link = folder + "/" + DictionaryFileNames[i];
    std::error_code ignored;
    // create_symlink fails when the path already exists, so any old link goes first; the error
    // code absorbs the case where there is none.
    fs::remove(link, ignored);
    fs::create_symlink(targets[i], link);
  }
  return folder;
}

namespace {

// A folder whose en_to_id.dic holds Entries, sorted, written when missing
// (through the image, since the writer refuses texts beyond the limits, as
// another program's file might hold them), and whose id_to_en.dic links to
// the synthetic dictionary of 1000 entries.
std::string FolderOfLongEntries(const std::string& Name,
                                const std::function<std::vector<TDictionaryEntry>()>& Entries) {
  const std::string folder = BenchDataFolder() + "/" + Name;
  fs::create_directories(folder);
  const std::string english = folder + "/" + DictionaryFileNames[0];
  if (!fs::exists(english)) {
    std::vector<TDictionaryEntry> entries = Entries();
    SortEntries(entries);
    std::string error;
    if (!WriteFileAtomically(english, BuildDictionaryImage(entries), error)) {
      throw std::runtime_error(error);
    }
  }
  const fs::path link = folder + "/" + DictionaryFileNames[1];
  std::error_code ignored;
  fs::remove(link, ignored);
  // Unlike en_to_id.dic, this link is remade on every call and points at the seed 2 dictionary of
  // 1000 entries, which is generated when missing.
  fs::create_symlink(SyntheticDictionaryPath(1000, 2), link);
  return folder;
}

}  // namespace

std::string LongHeadwordFolder() {
  return FolderOfLongEntries("long-headwords", [] {
    std::vector<TDictionaryEntry> entries;
    for (int i = 0; i < 20; ++i) {
      std::string headword = "w" + std::to_string(10 + i) + " ";
      // Each headword starts "w10 " to "w29 ", so the prefixes are distinct; it is padded with the
      // phrase and then cut to exactly 409600 bytes.
      while (headword.size() < 400 * 1024) {
        headword += "panjang sekali ";
      }
      headword.resize(400 * 1024);
      entries.push_back({headword, "long"});
    }
    return entries;
  });
}

std::string LongWordFolder() {
  return FolderOfLongEntries("long-word", [] {
    return std::vector<TDictionaryEntry>{{"kata", std::string(size_t{8} << 20, 'x')},
                                         {std::string(size_t{8} << 20, 'y'), "arti"}};
  });
}

std::vector<int64_t> BenchSizes(const std::vector<int64_t>& Default) {
  const char* list = std::getenv("VOKABO_BENCH_SIZES");
  if (list == nullptr || *list == '\0') {
    return Default;
  }
  std::vector<int64_t> sizes;
  std::stringstream items(list);
  std::string item;
  // "1000,50000" gives {1000, 50000}; stoll throws for an item that does not start with a number,
  // an empty one included.
  while (std::getline(items, item, ',')) {
    sizes.push_back(std::stoll(item));
  }
  return sizes;
}
