// Turns a FreeDict dictd database into entries (UTF-8; uEntryEncoder.h brings
// them into code page 1252), in both directions: English to Indonesian as the
// database has it, and Indonesian to English by inverting it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/uDictdIndex.h"
#include "formats/uFreedictArticle.h"
#include "formats/uTextEntry.h"

// The articles the index points at, in index order, parsed. Leaves out the
// database's own "00-database-..." entries and index lines that repeat an
// article. Throws std::runtime_error naming the index line for articles that
// overlap (RefuseOverlappingArticles), an article beyond the end of Data, or
// one that is not UTF-8 or holds a zero byte.
std::vector<TFreedictArticle> ReadFreedictArticles(const std::vector<TDictdIndexEntry>& Index,
                                                   std::string_view Data);

// One entry per headword, the articles of one headword (one per part of
// speech) merged. The meaning lists each sense on one line: its translations,
// then part of speech and glosses in brackets, the senses numbered when there
// are several: "1. baik, bagus (adj: beneficial) 2. bagus (n: good result)".
// Each article is let go once it is used, so that a large database and its
// entries are not held whole at once: pass the articles with std::move.
std::vector<TTextEntry> BuildForwardEntries(std::vector<TFreedictArticle> Articles);
// An article reduced to what BuildForwardEntries needs: its headword and the
// text of each sense.
TArticleTexts ForwardTexts(TFreedictArticle&& Article);
// The entries of BuildForwardEntries, from the reduced articles, handed to
// Take one by one as each is made, so that they need not be held together.
void ForEachForwardEntry(std::vector<TArticleTexts> Articles,
                         const std::function<void(TTextEntry&&)>& Take);

// One entry per translation, whose meaning lists the headwords it translates
// with their parts of speech, each once: "good (adj, n); well (adv)". Lets go
// of the articles as BuildForwardEntries does.
std::vector<TTextEntry> BuildReverseEntries(std::vector<TFreedictArticle> Articles);
// An article reduced to what BuildReverseEntries needs: its headword, its part
// of speech as shown, and its translations.
TArticleTexts ReverseTexts(TFreedictArticle&& Article);
void ForEachReverseEntry(std::vector<TArticleTexts> Articles,
                         const std::function<void(TTextEntry&&)>& Take);
