// What Speak says, and in which language: the selected text of the result
// pane, or the newest entry's headword. Each entry keeps the direction it was
// looked up in, so a pane that holds entries of both directions still says
// each text in its own language.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>

#include "lookup/uResultHistory.h"

enum class TSpeechLanguage { English, Indonesian };

struct TSpeech {
  QString Text;
  TSpeechLanguage Language;

  bool operator==(const TSpeech& Other) const {
    return Text == Other.Text && Language == Other.Language;
  }
};

// The espeak-ng voice for Language: American English unless British is set.
QString SpeechVoice(TSpeechLanguage Language, bool British);

// The pane's entries, newest first as the window shows them (uMain.cpp): each
// as its note line if it has one, its headword's lines and its meaning's
// lines, with an empty line between entries. Directions[k] is the dictionary
// index entry k was looked up in: 0 for English to Indonesian, 1 for
// Indonesian to English.
struct TPaneEntries {
  const std::deque<TShownEntry>& Entries;
  const std::deque<int>& Directions;
};

// The newest entry's headword, in its dictionary's source language; nothing
// when the pane is empty.
std::optional<TSpeech> NewestHeadwordSpeech(const TPaneEntries& Pane);

// The selection, lines FirstLine to LastLine of the pane with SelectedPartOf
// giving the selected part of each: its headword and meaning parts joined by
// line breaks, in the language of the part where it starts, headwords being
// in their dictionary's source language and meanings in the other. Note lines
// are not spoken. Lines are read only until MaxCharacters are gathered.
// Nothing when the selection holds nothing to say.
std::optional<TSpeech> SelectionSpeech(const TPaneEntries& Pane, int FirstLine, int LastLine,
                                       const std::function<QString(int Line)>& SelectedPartOf,
                                       int MaxCharacters);
