// The real programs, run as a shell would run them: exit statuses and the
// streams their messages go to.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestDictionaries.h"
#include "uInputFiles.h"

namespace {

struct TRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

std::string ShellQuoted(const std::string& Text) {
  std::string quoted = "'";
  for (const char c : Text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

TRun RunProgram(const TTempFolder& Folder, const std::string& Program,
                const std::vector<std::string>& Arguments) {
  std::string command = "cd " + ShellQuoted(Folder.Path()) + " && " + ShellQuoted(Program);
  for (const std::string& argument : Arguments) {
    command += " " + ShellQuoted(argument);
  }
  command += " >stdout.txt 2>stderr.txt";
  TRun run;
  const int raw = std::system(command.c_str());
  run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.Out = ReadInputFile(Folder.File("stdout.txt"));
  run.Err = ReadInputFile(Folder.File("stderr.txt"));
  return run;
}

class ToolExitStatus : public testing::Test {
 protected:
  void SetUp() override {
    FFolder.WriteDictionary("en_to_id.dic", {{"good", "baik"}, {"morning", "pagi"}});
    FFolder.WriteDictionary("id_to_en.dic", {{"pagi", "morning"}});
  }
  TRun Lookup(const std::vector<std::string>& Arguments) {
    return RunProgram(FFolder, VOKABO_LOOKUP_PATH, Arguments);
  }
  TRun Mkdic(const std::vector<std::string>& Arguments) {
    return RunProgram(FFolder, VOKABO_MKDIC_PATH, Arguments);
  }
  TTempFolder FFolder;
};

TEST_F(ToolExitStatus, Lookup) {
  const TRun found = Lookup({"good", "morning"});
  EXPECT_EQ(found.Status, 0);
  EXPECT_EQ(found.Out, "good\nbaik\n\nmorning\npagi\n");
  EXPECT_EQ(found.Err, "");

  EXPECT_EQ(Lookup({"--id", "pagi"}).Out, "pagi\nmorning\n");
  EXPECT_EQ(Lookup({"xyz"}).Status, 1);
  // "--" ends the options: "--id" is looked up in the English file.
  EXPECT_EQ(Lookup({"--", "--id"}).Status, 1);

  const TRun missing = Lookup({"--dir", "nowhere", "good"});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_EQ(missing.Err, "Failed while opening: nowhere/en_to_id.dic\n");
  std::filesystem::create_directory(FFolder.File("broken"));
  FFolder.WriteBytes("broken/en_to_id.dic", "short");
  const TRun broken = Lookup({"--dir", "broken", "good"});
  EXPECT_EQ(broken.Status, 2);
  EXPECT_EQ(broken.Err, "Failed while opening: broken/en_to_id.dic\n");

  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{}, {"--id"}, {"--bogus", "good"}, {"--dir"}}) {
    const TRun usage = Lookup(wrong);
    EXPECT_EQ(usage.Status, 2);
    EXPECT_NE(usage.Err.find("usage: vokabo-lookup"), std::string::npos);
    EXPECT_EQ(usage.Out, "");
  }
}

TEST_F(ToolExitStatus, Mkdic) {
  const TRun sound = Mkdic({"--check", "en_to_id.dic"});
  EXPECT_EQ(sound.Status, 0);
  EXPECT_EQ(sound.Out, "en_to_id.dic: sound, 2 entries\n");

  FFolder.WriteBytes("unsorted.dic", DictionaryImage({{"b", "2"}, {"a", "1"}}));
  const TRun unsound = Mkdic({"--check", "unsorted.dic"});
  EXPECT_EQ(unsound.Status, 1);
  EXPECT_EQ(unsound.Err,
            "unsorted.dic: entry 1: out of order: headword \"a\" sorts before \"b\" of entry 0\n");
  EXPECT_EQ(Mkdic({"--check", "missing.dic"}).Status, 2);

  FFolder.WriteBytes("ok.tsv", "cat\tkucing\n");
  EXPECT_EQ(Mkdic({"--tsv", "ok.tsv", "-o", "cat.dic"}).Status, 0);
  EXPECT_EQ(Mkdic({"--check", "cat.dic"}).Status, 0);
  FFolder.WriteBytes("bad.tsv", "cat kucing\n");
  EXPECT_EQ(Mkdic({"--tsv", "bad.tsv", "-o", "bad.dic"}).Status, 1);
  EXPECT_EQ(Mkdic({"--tsv", "missing.tsv", "-o", "bad.dic"}).Status, 1);
  EXPECT_EQ(Mkdic({"--dictd", "missing.index", "missing.dict.dz", "-o", "bad.dic"}).Status, 1);
  EXPECT_EQ(Mkdic({"--check", "bad.dic"}).Status, 2);  // never written

  for (const std::vector<std::string>& wrong : {std::vector<std::string>{},
                                                {"--tsv", "ok.tsv"},
                                                {"--check", "cat.dic", "-o", "x.dic"},
                                                {"--tsv", "ok.tsv", "--reverse", "-o", "x.dic"},
                                                {"--dictd", "only-index"},
                                                {"--bogus"}}) {
    const TRun usage = Mkdic(wrong);
    EXPECT_EQ(usage.Status, 2);
    EXPECT_NE(usage.Err.find("usage: vokabo-mkdic"), std::string::npos);
  }
}

}  // namespace
