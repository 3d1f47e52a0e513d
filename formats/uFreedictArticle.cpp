/*
 * Parses one FreeDict article. The first line gives the headword and part of speech. Each later
 * line either starts a numbered sense, gives the translations of the first sense, or adds a gloss
 * to the last sense, with wiki-link brackets removed. TArticleTexts packs the headword, the part
 * of speech and any number of texts into one string, each ended by a zero byte.
 */
#include "formats/uFreedictArticle.h"

#include "formats/uTextLines.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads "N." at the start of Line; N is 0 when there is none.
size_t LeadingNumber(std::string_view Line, size_t& Length) {
  size_t at = 0;
  size_t number = 0;
  // Reading stops once the number reaches 100000, so it cannot overflow; a longer run of digits
  // then meets a digit instead of '.' and gives 0.
  while (at < Line.size() && IsDigit(Line[at]) && number < 100000) {
    number = number * 10 + static_cast<size_t>(Line[at] - '0');
    ++at;
  }
  // "12. baik" gives 12 with Length 3, while "12" or "x." give 0 and leave Length unchanged.
  if (at == 0 || at >= Line.size() || Line[at] != '.') {
    return 0;
  }
  Length = at + 1;
  return number;
}

bool IsGlossNumber(std::string_view TrimmedLine) {
  size_t length = 0;
  return LeadingNumber(TrimmedLine, length) != 0 && length == TrimmedLine.size();
}

void ParseHeader(std::string_view Line, TFreedictArticle& Article) {
  std::string_view rest = Trimmed(Line);
  // A trailing "<...>" counts as the part of speech only when '<' starts the line or follows a
  // space: "good <adj>" gives "adj".
  if (!rest.empty() && rest.back() == '>') {
    const size_t open = rest.rfind('<');
    if (open != std::string_view::npos && (open == 0 || rest[open - 1] == ' ')) {
      Article.PartOfSpeech = std::string(Trimmed(rest.substr(open + 1, rest.size() - open - 2)));
      rest = Trimmed(rest.substr(0, open));
    }
  }
  // Everything from " /" on is dropped; without it, npos keeps the whole rest.
  const size_t pronunciation = rest.find(" /");
  Article.Headword = std::string(Trimmed(rest.substr(0, pronunciation)));
}

std::vector<std::string> SplitTranslations(std::string_view Line) {
  // A translation line that goes on with numbered glosses ends in " 2.".
  if (Line.size() >= 3 && Line.substr(Line.size() - 3) == " 2.") {
    Line = Trimmed(Line.substr(0, Line.size() - 3));
  }
  std::vector<std::string> translations;
  size_t from = 0;
  // The line splits only at ", ", and pieces that are empty after trimming are skipped: "a, , b"
  // gives a and b.
  while (from <= Line.size()) {
    const size_t comma = Line.find(", ", from);
    const std::string_view piece =
        Line.substr(from, comma == std::string_view::npos ? comma : comma - from);
    std::string translation(Trimmed(StripWikiLinks(piece)));
    if (!translation.empty()) {
      translations.push_back(std::move(translation));
    }
    if (comma == std::string_view::npos) {
      break;
    }
    from = comma + 2;
  }
  return translations;
}

}  // namespace

std::string StripWikiLinks(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  size_t from = 0;
  for (;;) {
    const size_t open = Text.find("[[", from);
    const size_t close =
        open == std::string_view::npos ? std::string_view::npos : Text.find("]]", open + 2);
    if (close == std::string_view::npos) {
      out.append(Text.substr(from));
      return out;
    }
    // The text before a link is kept, then the part after the link's last '|': "[[x|y]]" gives
    // "y". An unclosed "[[" is kept as it stands.
    out.append(Text.substr(from, open - from));
    std::string_view link = Text.substr(open + 2, close - open - 2);
    const size_t bar = link.rfind('|');
    if (bar != std::string_view::npos) {
      link.remove_prefix(bar + 1);
    }
    out.append(link);
    from = close + 2;
  }
}

TFreedictArticle ParseFreedictArticle(std::string_view Text) {
  TFreedictArticle article;
  size_t from = 0;
  bool header = true;
  bool numbered = false;
  size_t nextSense = 1;
  while (from < Text.size()) {
    const size_t end = Text.find('\n', from);
    const std::string_view raw =
        Text.substr(from, end == std::string_view::npos ? end : end - from);
    from = end == std::string_view::npos ? Text.size() : end + 1;
    if (header) {
      ParseHeader(raw, article);
      header = false;
      continue;
    }
    const std::string_view line = Trimmed(raw);
    if (line.empty()) {
      continue;
    }
    // Sense numbers stand at the start of the line and count up from 1.
    size_t numberLength = 0;
    const size_t number = raw.empty() || raw[0] == ' ' ? 0 : LeadingNumber(raw, numberLength);
    // A line starts a sense only if its number is the next expected one, the article is numbered
    // or has no sense yet, and a space follows. So "1. x" after an unnumbered first sense stays a
    // gloss.
    const bool startsSense = number == nextSense && (numbered || article.Senses.empty()) &&
                             numberLength < raw.size() && raw[numberLength] == ' ';
    if (startsSense) {
      numbered = true;
      ++nextSense;
      article.Senses.push_back({SplitTranslations(Trimmed(raw.substr(numberLength))), {}});
    } else if (article.Senses.empty()) {
      article.Senses.push_back({SplitTranslations(line), {}});
    } else if (!IsGlossNumber(line)) {
      std::string gloss(Trimmed(StripWikiLinks(line)));
      if (!gloss.empty()) {
        article.Senses.back().Glosses.push_back(std::move(gloss));
      }
    }
  }
  return article;
}

TArticleTexts::TArticleTexts(std::string_view Headword, std::string_view PartOfSpeech) {
  // The layout is headword, 0, part of speech, 0, then each text followed by 0. The readers below
  // split on zero bytes, so no part may hold one.
  FBytes.reserve(Headword.size() + PartOfSpeech.size() + 2);
  FBytes.append(Headword);
  FBytes += '\0';
  FBytes.append(PartOfSpeech);
  FBytes += '\0';
}

void TArticleTexts::AddText(std::string_view Text) {
  FBytes.append(Text);
  FBytes += '\0';
}

std::string_view TArticleTexts::Headword() const {
  const std::string_view bytes(FBytes);
  return bytes.substr(0, bytes.find('\0'));
}

std::string_view TArticleTexts::PartOfSpeech() const {
  const std::string_view bytes(FBytes);
  const size_t start = bytes.find('\0') + 1;
  return bytes.substr(start, bytes.find('\0', start) - start);
}

std::vector<std::string_view> TArticleTexts::Texts() const {
  const std::string_view bytes(FBytes);
  std::vector<std::string_view> texts;
  // The texts start after the second zero byte.
  size_t at = bytes.find('\0', bytes.find('\0') + 1) + 1;
  while (at < bytes.size()) {
    const size_t end = bytes.find('\0', at);
    texts.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  return texts;
}
