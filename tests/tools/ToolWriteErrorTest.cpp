// The real programs writing to a full device and to a pipe nobody reads
// (with SIGPIPE ignored, as many shells and services leave it): a failed write
// is reported once as "write error", gives the status of an input/output
// error (2 for both tools), and a word list stops at the first failed batch.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/uInputFiles.h"
#include "tests/fixtures/TestDictionaries.h"

extern char** environ;

namespace {

struct TRun {
  int Status = -1;  // the exit status, or -1 when a signal ended the program
  std::string Err;
  uint64_t InputRead = 0;  // how far the program read its standard input
};

// Where a program's standard output or standard error goes.
enum class TSink { File, Full, ClosedPipe };

// Opens Sink for writing; a file sink writes to Path.
int OpenSink(TSink Sink, const std::string& Path) {
  switch (Sink) {
    case TSink::File:
      return ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    case TSink::Full:
      return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    case TSink::ClosedPipe: {
      int ends[2];
      if (::pipe2(ends, O_CLOEXEC) != 0) {
        return -1;
      }
      ::close(ends[0]);
      return ends[1];
    }
  }
  return -1;
}

// Runs Program in Folder with Input (a file) as standard input, and standard
// output and standard error going to Out and Err. SIGPIPE is ignored in this
// process, and so in the program.
TRun RunProgram(const TTempFolder& Folder, const std::string& Program,
                const std::vector<std::string>& Arguments, const std::string& Input, TSink Out,
                TSink Err = TSink::File) {
  ::signal(SIGPIPE, SIG_IGN);
  TRun run;
  const int in = ::open(Input.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = OpenSink(Out, Folder.File("stdout.txt"));
  const int err = OpenSink(Err, Folder.File("stderr.txt"));
  EXPECT_TRUE(in >= 0 && out >= 0 && err >= 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  posix_spawn_file_actions_addchdir_np(&actions, Folder.Path().c_str());
  std::vector<std::string> words = {Program};
  words.insert(words.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, Program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The program shared the open file, and with it the reading position.
  run.InputRead = static_cast<uint64_t>(::lseek(in, 0, SEEK_CUR));
  ::close(in);
  ::close(out);
  ::close(err);
  if (Err == TSink::File) {
    run.Err = ReadInputFile(Folder.File("stderr.txt"));
  }
  return run;
}

class ToolWriteError : public testing::Test {
 protected:
  void SetUp() override {
    FFolder.WriteDictionary("en_to_id.dic", {{"good", "baik"}, {"morning", "pagi"}});
    FFolder.WriteBytes("unsorted.dic", DictionaryImage({{"b", "2"}, {"a", "1"}}));
    FFolder.WriteBytes("words.tsv", "cat\tkucing\n");
    std::string queries;
    for (int i = 0; i < 200000; ++i) {
      queries += "good\n";
    }
    FQueries = FFolder.WriteBytes("queries.txt", queries);
    FNothing = FFolder.WriteBytes("nothing.txt", "");
  }

  TTempFolder FFolder;
  std::string FQueries;
  std::string FNothing;
};

TEST_F(ToolWriteError, AFailedWriteToStandardOutputIsReportedWithStatusTwo) {
  const struct {
    const char* Program;
    std::vector<std::string> Arguments;
  } commands[] = {
      {VOKABO_LOOKUP_PATH, {"good"}},
      {VOKABO_LOOKUP_PATH, {"-"}},
      {VOKABO_LOOKUP_PATH, {"--help"}},
      {VOKABO_LOOKUP_PATH, {"--version"}},
      {VOKABO_MKDIC_PATH, {"--check", "en_to_id.dic"}},
      {VOKABO_MKDIC_PATH, {"--help"}},
      {VOKABO_MKDIC_PATH, {"--version"}},
  };
  for (const auto& c : commands) {
    const std::string name = std::filesystem::path(c.Program).filename().string();
    for (const auto& [sink, reason] :
         {std::pair<TSink, const char*>{TSink::Full, "No space left on device"},
          {TSink::ClosedPipe, "Broken pipe"}}) {
      SCOPED_TRACE(name + " " + testing::PrintToString(c.Arguments) + " writing to " +
                   (sink == TSink::Full ? "/dev/full" : "a closed pipe"));
      const TRun run = RunProgram(FFolder, c.Program, c.Arguments, FQueries, sink);
      EXPECT_EQ(run.Status, 2);
      EXPECT_EQ(run.Err, name + ": write error: " + reason + "\n");
    }
  }
}

TEST_F(ToolWriteError, AWordListStopsAtTheFirstBatchThatFailsToBeWritten) {
  const uint64_t size = std::filesystem::file_size(FQueries);
  for (const TSink sink : {TSink::Full, TSink::ClosedPipe}) {
    const TRun run = RunProgram(FFolder, VOKABO_LOOKUP_PATH, {"-"}, FQueries, sink);
    EXPECT_EQ(run.Status, 2);
    // One batch holds some thousands of answers; the list has 200,000.
    EXPECT_LT(run.InputRead, size / 4);
  }
}

// When standard error fails too, nothing can be said: the status tells.
TEST_F(ToolWriteError, AFailedWriteToStandardErrorGivesTheStatusAlone) {
  const struct {
    const char* Program;
    std::vector<std::string> Arguments;
    TSink Out;
  } commands[] = {
      {VOKABO_LOOKUP_PATH, {"good"}, TSink::Full},
      // The summary of a build, and a check's complaint, go to standard error.
      {VOKABO_MKDIC_PATH, {"--tsv", "words.tsv", "-o", "out.dic"}, TSink::File},
      {VOKABO_MKDIC_PATH, {"--check", "unsorted.dic"}, TSink::File},
  };
  for (const auto& c : commands) {
    for (const TSink err : {TSink::Full, TSink::ClosedPipe}) {
      SCOPED_TRACE(testing::PrintToString(c.Arguments));
      EXPECT_EQ(RunProgram(FFolder, c.Program, c.Arguments, FNothing, c.Out, err).Status, 2);
    }
  }
  // The build itself went through: its summary alone was lost.
  EXPECT_TRUE(std::filesystem::exists(FFolder.File("out.dic")));
}

}  // namespace
