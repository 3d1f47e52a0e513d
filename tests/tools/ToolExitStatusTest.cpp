// The real programs, run as a shell would run them: exit statuses, the
// streams their messages go to, and the command-line habits of GNU tools.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/uInputFiles.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

// Status is the exit status, or -1 when the shell did not exit normally; Out and Err hold the
// captured streams.
struct TRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Wraps Text in single quotes for the shell and writes each quote inside it as '\'' (close,
// escaped quote, reopen), so it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& Text) {
  std::string quoted = "'";
  for (const char c : Text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// Runs Program in Folder; Input, when given, names the file standard input
// comes from.
TRun RunProgram(const TTempFolder& Folder, const std::string& Program,
                const std::vector<std::string>& Arguments, const std::string& Input = {}) {
  // The cd comes first so that relative arguments and the redirection files all resolve inside
  // Folder.
  std::string command = "cd " + ShellQuoted(Folder.Path()) + " && " + ShellQuoted(Program);
  for (const std::string& argument : Arguments) {
    command += " " + ShellQuoted(argument);
  }
  // The streams go to files in Folder that the next run overwrites, which is why each run reads
  // them back at once.
  command += " >stdout.txt 2>stderr.txt";
  // Without Input, standard input is /dev/null, so a program that reads it sees end of file at
  // once instead of waiting on the test's terminal.
  command += Input.empty() ? " </dev/null" : " <" + ShellQuoted(Input);
  TRun run;
  // std::system returns a wait status for the shell; if the shell cannot start the program, its
  // own exit status is what is reported.
  const int raw = std::system(command.c_str());
  run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.Out = ReadInputFile(Folder.File("stdout.txt"));
  run.Err = ReadInputFile(Folder.File("stderr.txt"));
  return run;
}

// compare stops at the end of Text, so a Text shorter than Start is never a match, and an empty
// Start always matches.
bool StartsWith(const std::string& Text, const std::string& Start) {
  return Text.compare(0, Start.size(), Start) == 0;
}

// Each test gets a new folder holding both dictionaries under the names the lookup reads by
// default.
class ToolExitStatus : public testing::Test {
 protected:
  // The expected outputs below depend on these entries: good and morning in English, and pagi in
  // Indonesian.
  void SetUp() override {
    FFolder.WriteDictionary("en_to_id.dic", {{"good", "baik"}, {"morning", "pagi"}});
    FFolder.WriteDictionary("id_to_en.dic", {{"pagi", "morning"}});
  }
  // Lookup never redirects standard input, while Mkdic can take it from Input.
  TRun Lookup(const std::vector<std::string>& Arguments) {
    return RunProgram(FFolder, VOKABO_LOOKUP_PATH, Arguments);
  }
  TRun Mkdic(const std::vector<std::string>& Arguments, const std::string& Input = {}) {
    return RunProgram(FFolder, VOKABO_MKDIC_PATH, Arguments, Input);
  }
  TTempFolder FFolder;
};

TEST_F(ToolExitStatus, Lookup) {
  // When two words are both found, their entries are separated by a blank line.
  const TRun found = Lookup({"good", "morning"});
  EXPECT_EQ(found.Status, 0);
  EXPECT_EQ(found.Out, "good\nbaik\n\nmorning\npagi\n");
  EXPECT_EQ(found.Err, "");

  // --id switches the lookup to id_to_en.dic.
  EXPECT_EQ(Lookup({"--id", "pagi"}).Out, "pagi\nmorning\n");
  EXPECT_EQ(Lookup({"xyz"}).Status, 1);
  // "--" ends the options: "--id" is looked up in the English file.
  EXPECT_EQ(Lookup({"--", "--id"}).Status, 1);

  // A missing folder gives status 2, and the message joins the --dir value with the default file
  // name.
  const TRun missing = Lookup({"--dir", "nowhere", "good"});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_EQ(missing.Err, "vokabo-lookup: nowhere/en_to_id.dic: No such file or directory\n");
  std::filesystem::create_directory(FFolder.File("broken"));
  // A few bytes that are no dictionary give status 2 as well, with a message about soundness.
  FFolder.WriteBytes("broken/en_to_id.dic", "short");
  const TRun broken = Lookup({"--dir", "broken", "good"});
  EXPECT_EQ(broken.Status, 2);
  EXPECT_TRUE(StartsWith(broken.Err, "vokabo-lookup: broken/en_to_id.dic: not a sound dictionary"))
      << broken.Err;
}

// Options after words, --opt=value and --exact, each against the plain form.
TEST_F(ToolExitStatus, LookupReadsOptionsTheGnuWay) {
  // Err defaults to empty, so only the case that prints a note has to give it.
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    const char* Out;
    const char* Err = "";
  } cases[] = {
      {{"pagi", "--id"}, 0, "pagi\nmorning\n"},
      {{"--dir=.", "good"}, 0, "good\nbaik\n"},
      {{"good", "--dir", "."}, 0, "good\nbaik\n"},
      {{"--exact", "GOOD"}, 0, "good\nbaik\n"},
      {{"goo", "--exact"}, 1, ""},
      {{"goodness", "--exact"}, 1, ""},
      // The nearest entry without --exact, and a note that it is another
      // word's.
      {{"goodness"}, 0, "good\nbaik\n", "No entry for \"goodness\"; nearest: good\n"},
      {{"--", "good", "--exact"}, 0, "good\nbaik\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const TRun run = Lookup(c.Arguments);
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_EQ(run.Out, c.Out);
    EXPECT_EQ(run.Err, c.Err);
  }
}

// --check exits with 0 for a sound file, 1 for an unsound one and 2 for one it cannot read.
TEST_F(ToolExitStatus, Mkdic) {
  const TRun sound = Mkdic({"--check", "en_to_id.dic"});
  EXPECT_EQ(sound.Status, 0);
  EXPECT_EQ(sound.Out, "en_to_id.dic: sound, 2 entries\n");

  // The entries b then a are reported as entry 1 sorting before entry 0.
  FFolder.WriteBytes("unsorted.dic", DictionaryImage({{"b", "2"}, {"a", "1"}}));
  const TRun unsound = Mkdic({"--check", "unsorted.dic"});
  EXPECT_EQ(unsound.Status, 1);
  EXPECT_EQ(unsound.Err,
            "vokabo-mkdic: unsorted.dic: entry 1: out of order: headword \"a\" sorts before \"b\" "
            "of entry 0\n");
  const TRun missing = Mkdic({"--check", "missing.dic"});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_EQ(missing.Err, "vokabo-mkdic: missing.dic: No such file or directory\n");

  FFolder.WriteBytes("ok.tsv", "cat\tkucing\n");
  EXPECT_EQ(Mkdic({"--tsv", "ok.tsv", "-o", "cat.dic"}).Status, 0);
  EXPECT_EQ(Mkdic({"--check", "cat.dic"}).Status, 0);
  // A line with a space but no tab is a bad TSV line, so the conversion fails with status 1.
  FFolder.WriteBytes("bad.tsv", "cat kucing\n");
  EXPECT_EQ(Mkdic({"--tsv", "bad.tsv", "-o", "bad.dic"}).Status, 1);
  EXPECT_EQ(Mkdic({"--tsv", "missing.tsv", "-o", "bad.dic"}).Err,
            "vokabo-mkdic: missing.tsv: No such file or directory\n"
            "vokabo-mkdic: bad.dic not written\n");
  // Missing dictd inputs give status 1, unlike --check on a missing file, which gives 2.
  EXPECT_EQ(Mkdic({"--dictd", "missing.index", "missing.dict.dz", "-o", "bad.dic"}).Status, 1);
  // None of the three failed runs produced bad.dic, so the check finds no file and exits with 2.
  EXPECT_EQ(Mkdic({"--check", "bad.dic"}).Status, 2);  // never written
}

// Standard input with "-", options after the files, --opt=value.
TEST_F(ToolExitStatus, MkdicReadsStandardInputAndOptionsTheGnuWay) {
  // The same file serves as standard input for "-" and, by name, as the input for c.dic.
  const std::string tsv = FFolder.WriteBytes("ok.tsv", "cat\tkucing\ndog\tanjing\n");
  const std::vector<std::vector<std::string>> commands = {
      {"--tsv", "-", "-o", "a.dic"},
      {"-o", "b.dic", "--tsv=-"},
      {"--output=c.dic", "--tsv", "ok.tsv"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(testing::PrintToString(command));
    const TRun run = Mkdic(command, tsv);
    EXPECT_EQ(run.Status, 0);
    // Even a successful conversion writes its note to standard error, starting "vokabo-mkdic:
    // wrote ".
    EXPECT_TRUE(StartsWith(run.Err, "vokabo-mkdic: wrote ")) << run.Err;
  }
  for (const char* output : {"a.dic", "b.dic", "c.dic"}) {
    EXPECT_EQ(Mkdic({"--check", output}).Out, std::string(output) + ": sound, 2 entries\n");
  }
  const TRun bad = Mkdic({"--tsv", "-", "-o", "d.dic"}, FFolder.WriteBytes("bad.tsv", "x\ty\nz\n"));
  EXPECT_EQ(bad.Status, 1);
  EXPECT_TRUE(StartsWith(bad.Err, "vokabo-mkdic: standard input:2: no tab")) << bad.Err;
}

// An output that is one of the inputs, by its own name, another path, a link
// or standard input, is refused and the input stays as it was.
TEST_F(ToolExitStatus, MkdicNeverWritesOverItsInput) {
  const std::string words = "cat\tkucing\n";
  const std::string tsv = FFolder.WriteBytes("words.tsv", words);
  // A relative symbolic link and a hard link let each case reach words.tsv under another name.
  std::filesystem::create_symlink("words.tsv", FFolder.File("link.tsv"));
  std::filesystem::create_hard_link(tsv, FFolder.File("hard.tsv"));
  const std::string index = FFolder.WriteBytes("d.index", "cat\tA\tM\n");
  const std::string data = FFolder.WriteBytes("d.dict", "cat\nkucing\n");
  const struct {
    std::vector<std::string> Arguments;
    std::string Input;
    const char* Named;  // the input the message names
  } cases[] = {
      {{"--tsv", "words.tsv", "-o", "words.tsv"}, "", "words.tsv"},
      {{"--tsv", "./words.tsv", "-o", "link.tsv"}, "", "./words.tsv"},
      {{"--tsv", "hard.tsv", "-o", "words.tsv"}, "", "hard.tsv"},
      {{"--tsv", "-", "-o", "words.tsv"}, tsv, "standard input"},
      {{"--dictd", "d.index", "d.dict", "-o", "d.dict"}, "", "d.dict"},
      {{"--dictd", "d.index", "d.dict", "-o", "d.index"}, "", "d.index"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    // In every case the output is the last argument; its content is read before the run and
    // compared afterwards.
    const std::string& output = c.Arguments[c.Arguments.size() - 1];
    const std::string before = ReadInputFile(FFolder.File(output));
    const TRun run = Mkdic(c.Arguments, c.Input);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "vokabo-mkdic: " + output + ": the output would overwrite the input " +
                           c.Named + "; name another output file\nvokabo-mkdic: " + output +
                           " not written\n");
    EXPECT_EQ(ReadInputFile(FFolder.File(output)), before);
  }
  // The link is still a link afterwards, not a regular file put in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(FFolder.File("link.tsv")));
}

// Nothing to write is a failure, and nothing is written.
TEST_F(ToolExitStatus, MkdicBuildsNoEmptyDictionary) {
  FFolder.WriteBytes("empty.tsv", "");
  FFolder.WriteBytes("blank.tsv", "\n\r\n\n");
  FFolder.WriteBytes("greek.tsv", "\xCE\xB1\xCE\xB2\tx\n\xCE\xB3\ty\n");
  // An index whose only entry is 00-database-info yields no entries, so that entry is not counted
  // as a word.
  FFolder.WriteBytes("d.index", "00-database-info\tA\tB\n");
  FFolder.WriteBytes("d.dict", "info");
  const struct {
    std::vector<std::string> Arguments;
    std::string Message;
  } cases[] = {
      {{"--tsv", "empty.tsv"}, "empty.tsv: no entries\n"},
      {{"--tsv", "blank.tsv"}, "blank.tsv: no entries\n"},
      {{"--tsv", "greek.tsv"},
       "greek.tsv: no entries: no headword has a character that code page 1252 (Western) holds; "
       "the dictionary's script cannot be shown\n"},
      {{"--dictd", "d.index", "d.dict"}, "d.dict: no entries\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments[1]);
    std::vector<std::string> arguments = c.Arguments;
    // Every case writes to out.dic, which must still be absent after each failed run.
    arguments.insert(arguments.end(), {"-o", "out.dic"});
    const TRun run = Mkdic(arguments);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "vokabo-mkdic: " + c.Message + "vokabo-mkdic: out.dic not written\n");
    EXPECT_FALSE(std::filesystem::exists(FFolder.File("out.dic")));
  }
}

TEST_F(ToolExitStatus, HelpAndVersionGoToStandardOutput) {
  const struct {
    const char* Program;
    const char* Name;
  } programs[] = {{VOKABO_LOOKUP_PATH, "vokabo-lookup"}, {VOKABO_MKDIC_PATH, "vokabo-mkdic"}};
  for (const auto& program : programs) {
    SCOPED_TRACE(program.Name);
    // --he is accepted as a shortened --help, and every form answers on standard output with
    // status 0.
    for (const char* help : {"--help", "-h", "--he"}) {
      const TRun run = RunProgram(FFolder, program.Program, {help});
      EXPECT_EQ(run.Status, 0);
      EXPECT_TRUE(StartsWith(run.Out, std::string("Usage: ") + program.Name + " ")) << run.Out;
      EXPECT_NE(run.Out.find("--version"), std::string::npos);
      EXPECT_NE(run.Out.find("Exit status"), std::string::npos);
      EXPECT_EQ(run.Err, "");
    }
    const TRun version = RunProgram(FFolder, program.Program, {"--version"});
    EXPECT_EQ(version.Status, 0);
    // The version line is just the program name, a space and VOKABO_VERSION.
    EXPECT_EQ(version.Out, std::string(program.Name) + " " + VOKABO_VERSION + "\n");
    EXPECT_EQ(version.Err, "");
  }
}

// Wrong usage: a message naming the program, the usage, standard error, 2.
TEST_F(ToolExitStatus, WrongUsageExitsWithTwo) {
  // ok.tsv exists so that a missing input cannot hide the usage error being tested.
  FFolder.WriteBytes("ok.tsv", "cat\tkucing\n");
  const struct {
    const char* Program;
    std::vector<std::string> Arguments;
    const char* Message;
  } cases[] = {
      {VOKABO_LOOKUP_PATH, {}, "give the words to look up"},
      {VOKABO_LOOKUP_PATH, {"--id"}, "give the words to look up"},
      {VOKABO_LOOKUP_PATH, {"--bogus", "good"}, "unrecognized option '--bogus'"},
      {VOKABO_LOOKUP_PATH, {"good", "--dir"}, "option '--dir' needs a value"},
      {VOKABO_LOOKUP_PATH, {"--id=yes", "good"}, "option '--id' takes no value"},
      {VOKABO_LOOKUP_PATH, {"-nya"}, "invalid option '-n'"},
      {VOKABO_MKDIC_PATH, {}, "give one of --tsv, --dictd, --stardict and --check"},
      {VOKABO_MKDIC_PATH, {"--tsv", "ok.tsv"}, "name the output file with -o"},
      {VOKABO_MKDIC_PATH, {"--tsv", "ok.tsv", "-o", "-"}, "a dictionary is binary"},
      {VOKABO_MKDIC_PATH, {"--check", "cat.dic", "-o", "x.dic"}, "--check writes nothing"},
      {VOKABO_MKDIC_PATH, {"--tsv", "ok.tsv", "--reverse", "-o", "x.dic"}, "--reverse goes with"},
      {VOKABO_MKDIC_PATH, {"--dictd", "only-index", "-o", "x.dic"}, "--dictd needs two files"},
      {VOKABO_MKDIC_PATH, {"--tsv", "ok.tsv", "extra", "-o", "x.dic"}, "unexpected argument"},
      {VOKABO_MKDIC_PATH, {"--tsv", "a", "--check", "b"}, "give one of"},
      {VOKABO_MKDIC_PATH, {"-o"}, "option '-o' needs a value"},
      {VOKABO_MKDIC_PATH, {"--bogus"}, "unrecognized option '--bogus'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const TRun run = RunProgram(FFolder, c.Program, c.Arguments);
    // Messages name the program by its file name, so the base name is taken from the path.
    const std::string name = std::filesystem::path(c.Program).filename().string();
    EXPECT_EQ(run.Status, 2);
    // Each message starts with the program's name and the problem, and the usage follows it on
    // standard error.
    EXPECT_TRUE(StartsWith(run.Err, name + ": " + c.Message)) << run.Err;
    EXPECT_NE(run.Err.find("Usage: " + name), std::string::npos);
    EXPECT_EQ(run.Out, "");
  }
  // Several cases name x.dic with -o, yet no wrong usage created it.
  EXPECT_FALSE(std::filesystem::exists(FFolder.File("x.dic")));
}

}  // namespace
