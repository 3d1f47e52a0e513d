// Walks the lines of a text file held in memory, and the fields of a line.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Calls Visit(lineNumber, line) for each non-empty line of Text, numbered
// from 1, without its line end (LF or CR LF).
template <typename TVisit>
void ForEachLine(std::string_view Text, TVisit&& Visit) {
  size_t lineNumber = 0;
  size_t from = 0;
  while (from < Text.size()) {
    const size_t end = Text.find('\n', from);
    std::string_view line = Text.substr(from, end == std::string_view::npos ? end : end - from);
    from = end == std::string_view::npos ? Text.size() : end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (!line.empty()) {
      Visit(lineNumber, line);
    }
  }
}

// Text without the spaces, tabs and carriage returns around it: the one trim
// of every reader of text files.
inline std::string_view Trimmed(std::string_view Text) {
  constexpr const char* kBlank = " \t\r";
  const size_t first = Text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) {
    return {};
  }
  return Text.substr(first, Text.find_last_not_of(kBlank) - first + 1);
}

// The fields of Line between tabs, empty ones included.
inline std::vector<std::string_view> SplitTabs(std::string_view Line) {
  std::vector<std::string_view> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = Line.find('\t', from);
    fields.push_back(Line.substr(from, tab == std::string_view::npos ? tab : tab - from));
    if (tab == std::string_view::npos) {
      return fields;
    }
    from = tab + 1;
  }
}
