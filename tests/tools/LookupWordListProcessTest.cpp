// The word-list mode of the real vokabo-lookup, fed through a pipe the way a
// script runs it as a coprocess: each answer must come out before the next
// query goes in, or the two programs wait on each other.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/fixtures/TestDictionaries.h"

extern char** environ;

namespace {

// Reads from Fd up to and including a line feed. Empty when nothing arrives
// for ten seconds: the program is waiting for more input it will never get.
std::string ReadLine(int Fd) {
  std::string line;
  pollfd ready{Fd, POLLIN, 0};
  while (line.empty() || line.back() != '\n') {
    if (::poll(&ready, 1, 10000) <= 0) {
      return {};
    }
    char c = 0;
    if (::read(Fd, &c, 1) != 1) {
      return line;
    }
    line += c;
  }
  return line;
}

TEST(LookupWordListProcess, AnswersEachQueryBeforeTheNextArrives) {
  ::signal(SIGPIPE, SIG_IGN);
  TTempFolder folder;
  folder.WriteDictionary("en_to_id.dic", {{"good", "baik"}, {"morning", "pagi"}});
  int toProgram[2];
  int fromProgram[2];
  ASSERT_EQ(::pipe2(toProgram, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(fromProgram, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toProgram[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromProgram[1], 1);
  std::string program = VOKABO_LOOKUP_PATH;
  std::string dirOption = "--dir=" + folder.Path();
  std::string dash = "-";
  char* argv[] = {program.data(), dirOption.data(), dash.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toProgram[0]);
  ::close(fromProgram[1]);

  for (const auto& [query, answer] :
       {std::pair<std::string, std::string>{"good", "good\tgood\tbaik\n"},
        {"mornin", "mornin\tmorning\tpagi\n"},
        {"42", "42\t\t\n"}}) {
    const std::string line = query + "\n";
    ASSERT_EQ(::write(toProgram[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    EXPECT_EQ(ReadLine(fromProgram[0]), answer) << query;
  }
  ::close(toProgram[1]);
  EXPECT_EQ(ReadLine(fromProgram[0]), "");  // end of output once the input ends
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ::close(fromProgram[0]);
}

}  // namespace
