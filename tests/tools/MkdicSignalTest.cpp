// vokabo-mkdic ended by a signal while it writes its output: the temporary
// file goes with it, and the output file is left as it was.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "formats/uInputFiles.h"
#include "tests/fixtures/TestDictionaries.h"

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

// Starts vokabo-mkdic on Input, stopped (SIGSTOP) while it writes Output:
// the moment a file appears beside Output, as the kernel reports it, the
// program is stopped, and it counts as caught writing when the file is still
// there once it has stopped. False, with the program finished, when it was
// not caught in time.
bool StopWhileWriting(const std::string& Folder, const std::string& Input,
                      const std::string& Output, pid_t& Child) {
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watch < 0 || ::inotify_add_watch(watch, Folder.c_str(), IN_CREATE) < 0) {
    ADD_FAILURE() << "inotify: " << std::strerror(errno);
    return false;
  }
  const std::set<std::string> before = Names(Folder);
  Child = StartMkdic(Input, Output);
  bool caught = false;
  int status = 0;
  while (!caught && ::waitpid(Child, &status, WNOHANG) == 0) {
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, 10) <= 0) {
      continue;
    }
    ::kill(Child, SIGSTOP);
    if (::waitpid(Child, &status, WUNTRACED) != Child) {
      break;
    }
    if (WIFSTOPPED(status)) {
      caught = Names(Folder).size() > before.size();
      if (!caught) {
        ::kill(Child, SIGCONT);
      }
    }
    char events[4096];
    while (::read(watch, events, sizeof events) > 0) {
    }
  }
  ::close(watch);
  if (!caught) {
    ::waitpid(Child, &status, 0);
  }
  return caught;
}

// The signal arrives while the output is being written; a program that wrote
// too fast to be caught is run again.
TEST(MkdicSignals, EndingWhileWritingRemovesTheTemporaryFile) {
  std::string words;
  for (int k = 0; k < 100000; ++k) {
    words += "word" + std::to_string(k) + "\tmakna yang cukup panjang untuk kata nomor " +
             std::to_string(k) + " dalam kamus percobaan ini\n";
  }
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    bool caught = false;
    for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
      TTempFolder folder;
      const std::string input = folder.WriteBytes("words.tsv", words);
      const std::string output = folder.WriteBytes("out.dic", "previous");
      const std::set<std::string> before = Names(folder.Path());
      pid_t child = -1;
      caught = StopWhileWriting(folder.Path(), input, output, child);
      if (!caught) {
        continue;
      }
      ::kill(child, signal);
      ::kill(child, SIGCONT);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
      EXPECT_EQ(Names(folder.Path()), before);
      EXPECT_EQ(ReadInputFile(output), "previous");
    }
    EXPECT_TRUE(caught) << "the program was never caught while writing";
  }
}

}  // namespace
