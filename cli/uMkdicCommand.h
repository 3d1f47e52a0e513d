// vokabo-mkdic: builds dictionary files from a dictd database or a TSV file,
// and checks them.
#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Runs vokabo-mkdic with Arguments (without the program's name):
//   --tsv FILE -o OUT                       from UTF-8 "headword TAB meaning" lines
//   --dictd INDEX DATA [--reverse] -o OUT   from a FreeDict dictd database
//   --stardict FILE.ifo -o OUT              from a StarDict dictionary
//   --check FILE                            checks a dictionary file
// Building returns 0 when OUT was written and 1 when it was not (OUT is then
// untouched). Checking returns 0 for a sound file, 1 for an unsound one and 2
// for one that cannot be read. Wrong arguments return 2.
//
// With ProgressAfter, a build that runs longer than that shows its progress on
// Err, for a terminal: one line rewritten in place and cleared at the end.
int RunMkdicCommand(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err,
                    std::optional<std::chrono::milliseconds> ProgressAfter = std::nullopt);
