// vokabo-mkdic's memory follows its output, not what its input points at: a
// small input whose entries all point at the same data is refused at the
// format's 4 GiB within a few megabytes and a fraction of a second, and words
// that share data share one meaning in the file's entries.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dictionary/uDictionary.h"
#include "formats/uInputFiles.h"
#include "tests/fixtures/TestDictionaries.h"
#include "tests/tools/DictdTestData.h"

namespace {

// The address sanitizer's own memory would be counted with the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

struct TRun {
  int Status = -1;
  std::string Err;
  long PeakKib = 0;  // the largest resident set, in KiB
};

// Runs the real vokabo-mkdic with Arguments, its messages kept in Folder.
TRun RunMkdic(const TTempFolder& Folder, const std::vector<std::string>& Arguments) {
  const std::string errors = Folder.File("stderr.txt");
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv = {const_cast<char*>(VOKABO_MKDIC_PATH)};
    for (const std::string& argument : Arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    if (std::freopen("/dev/null", "w", stdout) == nullptr ||
        std::freopen(errors.c_str(), "w", stderr) == nullptr) {
      ::_exit(126);
    }
    ::execv(VOKABO_MKDIC_PATH, argv.data());
    ::_exit(127);
  }
  TRun run;
  int status = 0;
  struct rusage usage {};
  if (child > 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
    run.Status = WEXITSTATUS(status);
  }
  run.PeakKib = usage.ru_maxrss;
  run.Err = ReadInputFile(errors);
  return run;
}

std::string BigEndian(uint64_t Value, size_t Width) {
  std::string bytes(Width, '\0');
  for (size_t i = 0; i < Width; ++i) {
    bytes[Width - 1 - i] = static_cast<char>((Value >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// A StarDict set in Folder named Name: Words words whose data is all of
// Data, or, with Synonyms, one word and that many synonyms of it. With
// Overlapping, word k's data starts k bytes later instead, up to the end.
std::string WriteSharedStarDict(const TTempFolder& Folder, const std::string& Name,
                                const std::string& Data, size_t Words, size_t Synonyms,
                                bool Overlapping = false) {
  std::string idx;
  for (size_t k = 0; k < Words; ++k) {
    const size_t start = Overlapping ? k : 0;
    idx += "w" + std::to_string(1000000 + k) + '\0' + BigEndian(start, 4) +
           BigEndian(Data.size() - start, 4);
  }
  std::string syn;
  for (size_t k = 0; k < Synonyms; ++k) {
    syn += "s" + std::to_string(1000000 + k) + '\0' + BigEndian(0, 4);
  }
  std::string ifo = "StarDict's dict ifo file\nversion=2.4.2\nwordcount=" + std::to_string(Words) +
                    "\nidxfilesize=" + std::to_string(idx.size()) + "\nsametypesequence=m\n";
  if (Synonyms > 0) {
    ifo += "synwordcount=" + std::to_string(Synonyms) + "\n";
    Folder.WriteBytes(Name + ".syn", syn);
  }
  Folder.WriteBytes(Name + ".idx", idx);
  Folder.WriteBytes(Name + ".dict", Data);
  return Folder.WriteBytes(Name + ".ifo", ifo);
}

// Each input would make a dictionary of about 4.7 GiB from less than half a
// megabyte; the one with overlapping articles asks as much of the parser.
TEST(MkdicMemory, InputsPointingManyEntriesAtTheSameDataAreRefusedCheaply) {
  const std::string data(192 * 1024 - 1, 'k');
  const std::string article = "big\n" + data + "\n";
  std::string overlapping;
  for (size_t k = 0; k < 25000; ++k) {
    overlapping += "w" + std::to_string(k) + "\tA\t" + DictdNumber(article.size() - k) + "\n";
  }
  TTempFolder folder;
  const std::string output = folder.File("out.dic");
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Message;  // how the first line of the message ends
  } cases[] = {
      {"words sharing their data",
       {"--stardict", WriteSharedStarDict(folder, "words", data, 25000, 0)},
       "the dictionary would reach 4 GiB, beyond the file format"},
      {"synonyms of one word",
       {"--stardict", WriteSharedStarDict(folder, "synonyms", data, 1, 25000)},
       "the dictionary would reach 4 GiB, beyond the file format"},
      {"words whose data overlaps",
       {"--stardict", WriteSharedStarDict(folder, "overlapping", data, 25000, 0, true)},
       "overlapping.idx: entry 1 (\"w1000001\"): the entries point at 393213 bytes of data by "
       "here, more than the 196607 the data holds: their data overlaps"},
      {"dictd articles that overlap",
       {"--dictd", folder.WriteBytes("d.index", overlapping), folder.WriteBytes("d.dict", article)},
       "the articles overlap: the index points at 393223 bytes of data by here, more than the "
       "196612 they lie in"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> arguments = c.Arguments;
    arguments.insert(arguments.end(), {"-o", output});
    const TRun run = RunMkdic(folder, arguments);
    EXPECT_EQ(run.Status, 1) << run.Err;
    const std::string first = run.Err.substr(0, run.Err.find('\n'));
    EXPECT_EQ(first.substr(first.size() - std::min(first.size(), c.Message.size())), c.Message);
    if (kMemoryIsMeasurable) {
      EXPECT_LT(run.PeakKib, 64 * 1024) << "KiB at the peak";
    }
  }
}

// Words with the same data and the synonyms of a word all get its meaning.
TEST(MkdicMemory, SharedDataGivesEveryEntryItsMeaning) {
  TTempFolder folder;
  const std::string ifo = WriteSharedStarDict(folder, "d", "kucing", 3, 2);
  const TRun run = RunMkdic(folder, {"--stardict", ifo, "-o", folder.File("d.dic")});
  ASSERT_EQ(run.Status, 0) << run.Err;
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.File("d.dic")));
  EXPECT_EQ(EntriesOf(dictionary), (TEntries{{"s1000000", "kucing"},
                                             {"s1000001", "kucing"},
                                             {"w1000000", "kucing"},
                                             {"w1000001", "kucing"},
                                             {"w1000002", "kucing"}}));
}

}  // namespace
