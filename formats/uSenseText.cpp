/*
 * Builds the text of a meaning from its parts. JoinTexts joins the translations; SenseText adds
 * the part of speech and the note in parentheses; NumberedSenses sets several sense texts one to a
 * line, with their numbers.
 */
#include "formats/uSenseText.h"

std::string JoinTexts(const std::vector<std::string>& Parts, const char* Separator) {
  std::string out;
  for (const std::string& part : Parts) {
    if (!out.empty()) {
      out += Separator;
    }
    out += part;
  }
  return out;
}

std::string ShownPartOfSpeech(const std::string& PartOfSpeech) {
  return PartOfSpeech == "phraseologicalUnit" ? "phrase" : PartOfSpeech;
}

std::string SenseText(const std::vector<std::string>& Translations, const std::string& PartOfSpeech,
                      const std::string& Note) {
  std::string text = JoinTexts(Translations, ", ");
  std::string note = PartOfSpeech;
  if (!Note.empty()) {
    // With no part of speech the note stands alone: "adj" with "good" gives "adj: good", and ""
    // with "good" gives "good".
    note += note.empty() ? Note : ": " + Note;
  }
  if (!note.empty()) {
    text += text.empty() ? "(" + note + ")" : " (" + note + ")";
  }
  return text;
}

std::string NumberedSenses(const std::vector<std::string>& Senses) {
  std::string text;
  for (size_t i = 0; i < Senses.size(); ++i) {
    // A single sense gets neither a number nor a separator.
    if (Senses.size() > 1) {
      if (i > 0) {
        text += kSenseSeparator;
      }
      text += std::to_string(i + 1) + ". ";
    }
    text += Senses[i];
  }
  return text;
}
