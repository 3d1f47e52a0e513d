#include "ui/uSpokenText.h"

#include <cstddef>

#include "ui/platform/Cp1252Text.h"
#include "ui/platform/RichPane.h"

namespace {

TSpeechLanguage SourceLanguage(int Direction) {
  return Direction == 1 ? TSpeechLanguage::Indonesian : TSpeechLanguage::English;
}

TSpeechLanguage TargetLanguage(int Direction) {
  return Direction == 1 ? TSpeechLanguage::English : TSpeechLanguage::Indonesian;
}

// The pane's lines from the top, told apart as the window lays them out.
class TPaneLines {
 public:
  explicit TPaneLines(const TPaneEntries& Pane) : FPane(Pane) {}

  // The language of line Line, or nothing for a note line, the empty line
  // between entries or a line past the last entry. Lines must be asked for in
  // increasing order.
  std::optional<TSpeechLanguage> LanguageOf(int Line) {
    while (FEntry < FPane.Entries.size()) {
      const TShownEntry& entry = FPane.Entries[FEntry];
      const int direction = FEntry < FPane.Directions.size() ? FPane.Directions[FEntry] : 0;
      const int note = entry.Note.Text.empty() ? 0 : 1;
      const int headword = TRichPane::LinesIn(TextFromBytes(entry.Headword));
      const int meaning = TRichPane::LinesIn(TextFromBytes(entry.Meaning));
      const int offset = Line - FFirstLine;
      if (offset < note + headword + meaning + 1) {
        if (offset < note) {
          return std::nullopt;
        }
        if (offset < note + headword) {
          return SourceLanguage(direction);
        }
        if (offset < note + headword + meaning) {
          return TargetLanguage(direction);
        }
        return std::nullopt;  // the empty line below the entry
      }
      FFirstLine += note + headword + meaning + 1;
      ++FEntry;
    }
    return std::nullopt;
  }

 private:
  const TPaneEntries& FPane;
  size_t FEntry = 0;
  int FFirstLine = 0;  // the first line of entry FEntry
};

}  // namespace

QString SpeechVoice(TSpeechLanguage Language, bool British) {
  if (Language == TSpeechLanguage::Indonesian) {
    return QStringLiteral("id");
  }
  return British ? QStringLiteral("en-gb") : QStringLiteral("en-us");
}

std::optional<TSpeech> NewestHeadwordSpeech(const TPaneEntries& Pane) {
  if (Pane.Entries.empty() || Pane.Directions.empty()) {
    return std::nullopt;
  }
  return TSpeech{TextFromBytes(Pane.Entries.front().Headword),
                 SourceLanguage(Pane.Directions.front())};
}

std::optional<TSpeech> SelectionSpeech(const TPaneEntries& Pane, int FirstLine, int LastLine,
                                       const std::function<QString(int Line)>& SelectedPartOf,
                                       int MaxCharacters) {
  if (FirstLine < 0) {
    return std::nullopt;
  }
  TPaneLines lines(Pane);
  std::optional<TSpeechLanguage> language;
  QString text;
  for (int line = FirstLine; line <= LastLine && text.size() < MaxCharacters; ++line) {
    const std::optional<TSpeechLanguage> lineLanguage = lines.LanguageOf(line);
    if (!lineLanguage) {
      continue;
    }
    const QString part = SelectedPartOf(line);
    if (!language && part.trimmed().isEmpty()) {
      continue;  // the selection starts where there is something to say
    }
    if (!language) {
      language = lineLanguage;
    } else {
      text += QLatin1Char('\n');
    }
    text += part;
  }
  if (!language) {
    return std::nullopt;
  }
  return TSpeech{text.trimmed(), *language};
}
