// How a meaning is written from its senses, shared by the FreeDict conversion
// and the default dictionaries' generator so that both write a sense alike:
// "1. baik, bagus (adj: acting well)\n2. kebaikan (n)".
#pragma once

#include <string>
#include <vector>

// Parts joined by Separator.
std::string JoinTexts(const std::vector<std::string>& Parts, const char* Separator);

// The label a part of speech is shown with: "phrase" for FreeDict's long
// "phraseologicalUnit", any other as it is.
std::string ShownPartOfSpeech(const std::string& PartOfSpeech);

// "baik, bagus (adj: acting well)": the translations, then the part of speech
// and the note in parentheses; an empty part is left out with its separator.
std::string SenseText(const std::vector<std::string>& Translations, const std::string& PartOfSpeech,
                      const std::string& Note);

// One line per sense: the texts separated by one LF, each numbered "1. ",
// "2. "... when there are several, so that every view shows a sense a line.
constexpr char kSenseSeparator = '\n';
std::string NumberedSenses(const std::vector<std::string>& Senses);
