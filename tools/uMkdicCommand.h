// vokabo-mkdic: builds dictionary files from a dictd database or a TSV file,
// and checks them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs vokabo-mkdic with Arguments (without the program's name):
//   --dictd INDEX DATA [--reverse] -o OUT   from a FreeDict dictd database
//   --tsv FILE -o OUT                       from UTF-8 "headword TAB meaning" lines
//   --check FILE                            checks a dictionary file
// Building returns 0 when OUT was written and 1 when it was not (OUT is then
// untouched). Checking returns 0 for a sound file, 1 for an unsound one and 2
// for one that cannot be read. Wrong arguments return 2.
int RunMkdicCommand(const std::vector<std::string>& Arguments, std::ostream& Out,
                    std::ostream& Err);
