// Memory running out inside a command: a message and the status the manual
// gives, never an abort. Inside this process the allocation watch refuses
// large requests; the real programs run under a small address-space limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/uLookupCommand.h"
#include "cli/uMkdicCommand.h"
#include "formats/uInputFiles.h"
#include "tests/fixtures/TestDictionaries.h"
#include "tests/unit/AllocationWatch.h"

namespace {

constexpr size_t kRefusedAbove = size_t{1} << 20;
const std::string kLargeText(size_t{4} << 20, 'k');  // more than the watch allows

TEST(OutOfMemory, AWordListWithAHugeLineReportsIt) {
  TTempFolder folder;
  folder.WriteDictionary("en_to_id.dic", {{"good", "baik"}});
  std::istringstream in("good\n" + kLargeText + "\ngood\n");
  std::ostringstream out;
  std::ostringstream err;
  int status = -1;
  {
    TAllocationWatch refusing(kRefusedAbove);
    status = RunLookupCommand({"--dir", folder.Path(), "-"}, in, out, err);
  }
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err.str(), "vokabo-lookup: out of memory\n");
}

// Memory that runs out in the check after the store's load, here as its
// message is put together, ends the command with the same status 2 as a file
// too large to load.
TEST(OutOfMemory, TheCheckReportsItAfterTheLoadWithStatusTwo) {
  TTempFolder folder;
  // A path long enough that the message naming it is the one request above
  // the bound: the command line and the opened file hold it whole, only it
  // with the entry's problem added is larger, and the bound lets the error
  // stream grow (to 512 bytes at once) for the message of the memory.
  const std::string name(250, 'n');
  ASSERT_TRUE(std::filesystem::create_directory(folder.File(name)));
  const std::string path = folder.WriteBytes(name + "/" + name + ".dic",
                                             DictionaryImage({{"zebra", "1"}, {"ant", "2"}}));
  const size_t bound = path.size() + 40;
  ASSERT_GT(bound, 512u);
  std::ostringstream out;
  std::ostringstream err;
  int status = -1;
  {
    TAllocationWatch refusing(bound);
    status = RunMkdicCommand({"--check", path}, out, err);
  }
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err.str(), "vokabo-mkdic: out of memory\n");
  EXPECT_EQ(out.str(), "");
  // Unbounded, the same check finds the file unsound: the memory ran out on
  // the way to saying so.
  std::ostringstream unboundedErr;
  EXPECT_EQ(RunMkdicCommand({"--check", path}, out, unboundedErr), 1);
  EXPECT_EQ(unboundedErr.str(),
            "vokabo-mkdic: " + path +
                ": entry 1: out of order: headword \"ant\" sorts before \"zebra\" of "
                "entry 0\n");
}

TEST(OutOfMemory, MkdicReportsItWithTheStatusOfEachMode) {
  TTempFolder folder;
  const std::string large = folder.WriteDictionary("large.dic", {{"cat", kLargeText}});
  const std::string tsv = folder.WriteBytes("large.tsv", "cat\t" + kLargeText + "\n");
  const std::string output = folder.File("out.dic");
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    std::string Err;
  } cases[] = {
      // The check loads as the store does: a text block it cannot have is
      // refused in the store's words.
      {{"--check", large}, 2, "vokabo-mkdic: " + large + ": too large for the memory available\n"},
      {{"--tsv", tsv, "-o", output},
       1,
       "vokabo-mkdic: out of memory\nvokabo-mkdic: " + output + " not written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments[0]);
    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    {
      TAllocationWatch refusing(kRefusedAbove);
      status = RunMkdicCommand(c.Arguments, out, err);
    }
    EXPECT_EQ(status, c.Status);
    EXPECT_EQ(err.str(), c.Err);
    EXPECT_EQ(out.str(), "");
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

struct TRun {
  int Status = -1;  // the exit status, or -1 when a signal ended the program
  std::string Err;
};

// Runs Program in Folder under a 64 MiB address-space limit, standard input
// from Input.
TRun RunLimited(const TTempFolder& Folder, const std::string& Program,
                const std::vector<std::string>& Arguments, const std::string& Input) {
  std::vector<std::string> words = {Program};
  words.insert(words.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const std::string errPath = Folder.File("stderr.txt");
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit limit{size_t{64} << 20, size_t{64} << 20};
    const int in = ::open(Input.c_str(), O_RDONLY);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::setrlimit(RLIMIT_AS, &limit) != 0 || ::chdir(Folder.Path().c_str()) != 0 || in < 0 ||
        err < 0 || ::dup2(in, 0) < 0 || ::dup2(err, 2) < 0) {
      ::_exit(125);
    }
    ::execv(Program.c_str(), argv.data());
    ::_exit(126);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  TRun run;
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Err = ReadInputFile(errPath);
  return run;
}

// A file of Size zero bytes that takes no room on disk.
std::string WriteSparse(const TTempFolder& Folder, const std::string& Name,
                        const std::string& Start, uint64_t Size) {
  const std::string path = Folder.WriteBytes(Name, Start);
  EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(Size)), 0);
  return path;
}

TEST(OutOfMemory, TheRealProgramsReportItUnderAMemoryLimit) {
  if (kAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
  }
  TTempFolder folder;
  folder.WriteDictionary("en_to_id.dic", {{"good", "baik"}});
  constexpr uint64_t kSize = uint64_t{256} << 20;
  // One line of 256 MiB; a dictionary whose text block is as large; a TSV file.
  const std::string line = WriteSparse(folder, "line.txt", "good", kSize);
  WriteSparse(folder, "large.dic", Header(static_cast<uint32_t>(kSize), 0), kSize);
  WriteSparse(folder, "large.tsv", "cat\t", kSize);
  const std::string nothing = folder.WriteBytes("nothing.txt", "");
  const struct {
    const char* Program;
    std::vector<std::string> Arguments;
    const char* Input;
    int Status;
    const char* Err;
  } cases[] = {
      {VOKABO_LOOKUP_PATH, {"-"}, "line.txt", 2, "vokabo-lookup: out of memory\n"},
      {VOKABO_MKDIC_PATH,
       {"--check", "large.dic"},
       "nothing.txt",
       2,
       "vokabo-mkdic: large.dic: too large for the memory available\n"},
      {VOKABO_MKDIC_PATH,
       {"--tsv", "large.tsv", "-o", "out.dic"},
       "nothing.txt",
       1,
       "vokabo-mkdic: out of memory\nvokabo-mkdic: out.dic not written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const TRun run = RunLimited(folder, c.Program, c.Arguments, folder.File(c.Input));
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_EQ(run.Err, c.Err);
  }
}

}  // namespace
