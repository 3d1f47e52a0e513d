// How vokabo-lookup writes the entries it found, in UTF-8 that a terminal
// shows as text and a script can split without guessing: no byte of
// dictionary data can end a line, start an entry or act as a control
// character.
#pragma once

#include <deque>
#include <string>
#include <string_view>

struct TShownEntry;

// Appends Text, UTF-8, as one field of a word-list answer: backslash, tab,
// line feed and carriage return written "\\", "\t", "\n" and "\r", other
// control characters "\xHH", and each byte that is not part of well-formed
// UTF-8 U+FFFD, so that the field is UTF-8 and holds no tab or line break.
void AppendWordListField(std::string& Out, std::string_view Text);

// What a single lookup prints for Entries (code page 1252, top first), in
// UTF-8: for each entry its headword line, then its meaning one sense to a
// line (a line feed, or carriage return and line feed, separates senses;
// spaces at either end of a line go, and lines left blank are dropped), and
// one empty line between entries, none after the last. Control characters
// are written "\xHH"; a headword's line feed too, so that every entry is one
// headword line and the lines up to the next empty line.
std::string SingleLookupText(const std::deque<TShownEntry>& Entries);

// A note about a word without an entry (code page 1252) as vokabo-lookup
// writes it to standard error: UTF-8, control characters written "\xHH" as
// in the entries, so that it is one line, and a line feed.
std::string NoteLine(std::string_view Note);
