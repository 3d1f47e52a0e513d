// Our own vocabulary files: one sense per line,
//
//   headword TAB part of speech TAB translations TAB note
//
// translations separated by ", ", the note a short gloss that may be empty.
// The lines of one headword give its senses, most common first. Lines that
// start with "#" are comments.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datagen/uSenses.h"

// The entries of Text in the order their headwords first appear. Throws
// std::runtime_error "NAME line N: ..." for a malformed line.
std::vector<TDraftEntry> ReadCoreVocabulary(std::string_view Text, const std::string& Name);

// Pairs "form TAB base" of a reviewed list: forms whose meaning is not their
// base's. Throws std::runtime_error for a malformed line.
std::set<std::pair<std::string, std::string>> ReadFormBasePairs(std::string_view Text,
                                                                const std::string& Name);

// The first whitespace-separated word of each line, in order.
std::vector<std::string> ReadWordList(std::string_view Text);
