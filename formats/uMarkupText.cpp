#include "formats/uMarkupText.h"

#include <cstdint>

namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool StartsWithNoCase(std::string_view Text, std::string_view Prefix) {
  if (Text.size() < Prefix.size()) {
    return false;
  }
  for (size_t i = 0; i < Prefix.size(); ++i) {
    char c = Text[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != Prefix[i]) {
      return false;
    }
  }
  return true;
}

void AppendUtf8(char32_t Character, std::string& Out) {
  if (Character < 0x80) {
    Out += static_cast<char>(Character);
  } else if (Character < 0x800) {
    Out += static_cast<char>(0xC0 | (Character >> 6));
    Out += static_cast<char>(0x80 | (Character & 0x3F));
  } else if (Character < 0x10000) {
    Out += static_cast<char>(0xE0 | (Character >> 12));
    Out += static_cast<char>(0x80 | ((Character >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Character & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Character >> 18));
    Out += static_cast<char>(0x80 | ((Character >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Character >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Character & 0x3F));
  }
}

// Decodes the reference that starts at Text[0] ('&') into Out; the number of
// bytes it took, or 0 when it is no reference this reader knows.
size_t DecodeReference(std::string_view Text, std::string& Out) {
  const size_t end = Text.find(';');
  if (end == std::string_view::npos || end > 12) {
    return 0;
  }
  const std::string_view name = Text.substr(1, end - 1);
  if (!name.empty() && name[0] == '#') {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) {
      return 0;
    }
    uint32_t value = 0;
    for (const char c : digits) {
      int digit = -1;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (hex && c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (hex && c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      }
      if (digit < 0) {
        return 0;
      }
      value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    // No zero byte, surrogate or value beyond Unicode gets into the text.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return 0;
    }
    AppendUtf8(value, Out);
    return end + 1;
  }
  static const struct {
    std::string_view Name;
    std::string_view Text;
  } kEntities[] = {{"lt", "<"},
                   {"gt", ">"},
                   {"amp", "&"},
                   {"quot", "\""},
                   {"apos", "'"},
                   {"nbsp", " "},
                   {"mdash", "\xE2\x80\x94"},
                   {"ndash", "\xE2\x80\x93"}};
  for (const auto& entity : kEntities) {
    if (name == entity.Name) {
      Out += entity.Text;
      return end + 1;
    }
  }
  return 0;
}

// The position just past the end of the element whose start tag ends before
// From, for elements whose content is left out; Text.size() when it is not
// closed.
size_t SkipElement(std::string_view Text, size_t From, std::string_view Name) {
  const std::string close = "</" + std::string(Name);
  for (size_t at = Text.find('<', From); at != std::string_view::npos;
       at = Text.find('<', at + 1)) {
    const std::string_view rest = Text.substr(at);
    if (StartsWithNoCase(rest, close) &&
        (rest.size() == close.size() || rest[close.size()] == '>' ||
         IsWhiteSpace(rest[close.size()]))) {
      const size_t end = Text.find('>', at);
      return end == std::string_view::npos ? Text.size() : end + 1;
    }
  }
  return Text.size();
}

// The name of the element a tag opens or closes, lower case: "br" for "<BR/>",
// "li" for "</li>".
std::string TagName(std::string_view Tag) {
  std::string name;
  for (size_t i = !Tag.empty() && Tag[0] == '/' ? 1 : 0; i < Tag.size(); ++i) {
    char c = Tag[i];
    if (IsWhiteSpace(c) || c == '/') {
      break;
    }
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    name += c;
  }
  return name;
}

// Elements that break a line or stand apart, and so end a word; inline ones,
// such as <b> in "<b>good</b>ness", do not.
bool SeparatesWords(const std::string& Name) {
  static const char* const kBlocks[] = {"br", "p",  "div", "li", "ul",    "ol",         "dl", "dt",
                                        "dd", "tr", "td",  "th", "table", "blockquote", "hr", "h1",
                                        "h2", "h3", "h4",  "h5", "h6",    "def"};
  for (const char* block : kBlocks) {
    if (Name == block) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string JoinLines(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  bool space = false;
  for (const char c : Text) {
    if (IsWhiteSpace(c)) {
      space = !out.empty();
      continue;
    }
    if (space) {
      out += ' ';
      space = false;
    }
    out += c;
  }
  return out;
}

std::string MarkupToText(std::string_view Markup) {
  std::string text;
  text.reserve(Markup.size());
  size_t at = 0;
  while (at < Markup.size()) {
    const char c = Markup[at];
    if (c == '&') {
      const size_t taken = DecodeReference(Markup.substr(at), text);
      if (taken > 0) {
        at += taken;
        continue;
      }
    } else if (c == '<') {
      const size_t end = Markup.find('>', at);
      if (end == std::string_view::npos) {
        break;  // an unfinished tag at the end
      }
      const std::string_view tag = Markup.substr(at + 1, end - at - 1);
      at = end + 1;
      const std::string name = TagName(tag);
      if ((name == "k" || name == "script" || name == "style") && tag[0] != '/' &&
          tag.back() != '/') {
        at = SkipElement(Markup, at, name);
      }
      if (SeparatesWords(name)) {
        text += ' ';
      }
      continue;
    }
    text += c;
    ++at;
  }
  return JoinLines(text);
}
