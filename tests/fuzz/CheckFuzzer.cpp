// Arbitrary bytes as a file for "vokabo-mkdic --check" and for the store.
// They must agree both ways: a file the check passes loads, and a file the
// store loads passes every structural check, failing at most on the headword
// order or the limits of a headword and a meaning, which the store does not
// check. The verdict on both is checked against a reference.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/uMkdicCommand.h"
#include "dictionary/uDictionary.h"
#include "dictionary/uEntryLimits.h"
#include "tests/fixtures/ReferenceLookup.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// One file, rewritten for every input, in a folder removed at exit.
class TScratchFile {
 public:
  TScratchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vokabo-fuzz-XXXXXX").string();
    FUZZ_REQUIRE(::mkdtemp(pattern.data()) != nullptr, "a scratch folder");
    FFolder = pattern;
    FPath = FFolder + "/fuzz.dic";
  }
  ~TScratchFile() {
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
  }
  const std::string& Write(std::string_view Bytes) {
    std::FILE* file = std::fopen(FPath.c_str(), "wb");
    FUZZ_REQUIRE(file != nullptr, "the scratch file opens");
    FUZZ_REQUIRE(std::fwrite(Bytes.data(), 1, Bytes.size(), file) == Bytes.size(),
                 "the scratch file is written");
    FUZZ_REQUIRE(std::fclose(file) == 0, "the scratch file closes");
    return FPath;
  }

 private:
  std::string FFolder;
  std::string FPath;
};

bool Contains(const std::string& Text, std::string_view Part) {
  return Text.find(Part) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static TScratchFile scratch;
  const std::string& path =
      scratch.Write(std::string_view(reinterpret_cast<const char*>(Data), Size));

  std::ostringstream out;
  std::ostringstream err;
  const int status = RunMkdicCommand({"--check", path}, out, err);
  FUZZ_REQUIRE(status == 0 || status == 1, "a regular file is never unreadable");
  const bool outOfOrder = status == 1 && Contains(err.str(), ": out of order: ");
  const bool overLimit = status == 1 && Contains(err.str(), " allowed\n");

  TDictionary dictionary;
  const bool loaded = dictionary.LoadFromFile(path);
  if (status == 0) {
    FUZZ_REQUIRE(loaded, "a file the check passes loads");
    FUZZ_REQUIRE(
        out.str() == path + ": sound, " + std::to_string(dictionary.Count()) + " entries\n",
        "the check counts the entries the store loads");
  }
  if (loaded) {
    FUZZ_REQUIRE(status == 0 || outOfOrder || overLimit,
                 "a file the store loads fails the check only on its order or its limits");
    bool sound = true;
    for (int32_t k = 0; k < dictionary.Count() && sound; ++k) {
      sound = dictionary.HeadwordView(k).size() <= kMaxHeadwordBytes &&
              dictionary.EntryView(k, epMeaning).size() <= kMaxMeaningBytes &&
              (k == 0 || !reference::SortsBefore(dictionary.GetEntryText(k, epHeadword),
                                                 dictionary.GetEntryText(k - 1, epHeadword)));
    }
    FUZZ_REQUIRE(sound == (status == 0), "the check's verdict on order and limits");
  } else {
    FUZZ_REQUIRE(status == 1 && !outOfOrder && !overLimit,
                 "a file the store refuses has a structural fault");
  }
  return 0;
}
