// The line that tells the reader a word has no entry of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// `No entry for "WORD". Did you mean: A, B?` or, with no suggestion,
// `No entry for "WORD"; nearest: HEADWORD`, where HEADWORD is the entry the
// longest-prefix rule reached. Bytes in, bytes out: the caller converts them
// for its screen.
std::string NoEntryNote(std::string_view EntryWord, const std::vector<std::string>& Suggestions,
                        std::string_view Nearest);
