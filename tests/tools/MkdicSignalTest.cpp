// vokabo-mkdic ended by a signal while it writes its output: the temporary
// file goes with it, and the output file is left as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "TestDictionaries.h"
#include "uInputFiles.h"

namespace {

std::set<std::string> Names(const std::string& Folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Starts vokabo-mkdic on Input, writing Output, with the signals under test
// at their default actions whatever this process inherited.
pid_t StartMkdic(const std::string& Input, const std::string& Output) {
  const pid_t child = ::fork();
  if (child == 0) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      ::signal(signal, SIG_DFL);
    }
    if (std::freopen("/dev/null", "w", stdout) == nullptr ||
        std::freopen("/dev/null", "w", stderr) == nullptr) {
      ::_exit(126);
    }
    ::execl(VOKABO_MKDIC_PATH, VOKABO_MKDIC_PATH, "--tsv", Input.c_str(), "-o", Output.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// The signal arrives while the output is being written: the program is
// stopped once a file it did not have appears beside the output, the file is
// seen to be still there, and the signal is sent before it goes on.
TEST(MkdicSignals, EndingWhileWritingRemovesTheTemporaryFile) {
  std::string words;
  for (int k = 0; k < 100000; ++k) {
    words += "word" + std::to_string(k) + "\tmakna yang cukup panjang untuk kata nomor " +
             std::to_string(k) + " dalam kamus percobaan ini\n";
  }
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    TTempFolder folder;
    const std::string input = folder.WriteBytes("words.tsv", words);
    const std::string output = folder.WriteBytes("out.dic", "previous");
    const std::set<std::string> before = Names(folder.Path());

    const pid_t child = StartMkdic(input, output);
    ASSERT_GT(child, 0);
    int status = 0;
    bool caught = false;
    while (!caught && ::waitpid(child, &status, WNOHANG) == 0) {
      if (Names(folder.Path()).size() > before.size()) {
        ::kill(child, SIGSTOP);
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status));
        caught = Names(folder.Path()).size() > before.size();
        if (caught) {
          ::kill(child, signal);
        }
        ::kill(child, SIGCONT);
      }
      ::usleep(100);
    }
    if (caught) {
      ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(caught) << "the program finished before it could be stopped while writing";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(Names(folder.Path()), before);
    EXPECT_EQ(ReadInputFile(output), "previous");
  }
}

}  // namespace
