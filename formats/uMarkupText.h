// The text of the light markup some dictionaries hold (HTML, XDXF, Pango),
// for a dictionary whose meanings are plain text.
#pragma once

#include <string>
#include <string_view>

// Markup, UTF-8, reduced to its text on one line: tags are left out (the
// headword XDXF repeats in <k>, and the content of <script> and <style>, with
// them), character references and the common named entities are decoded, and
// line breaks and runs of white space become single spaces, trimmed at the
// ends. Text that is not markup comes out with only its white space changed.
std::string MarkupToText(std::string_view Markup);

// Plain text on one line: line breaks, tabs and runs of spaces become single
// spaces, trimmed at the ends.
std::string JoinLines(std::string_view Text);
