// Reading a FreeDict dictd database from its files in one pass over the data:
// the index is read whole, the data (plain or dictzip) is uncompressed once,
// in order of offset, and never held whole in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/uFreedictArticle.h"

class TProgress;

// What ReadFreedictArticles(ParseDictdIndex(index), data) gives for the files
// IndexPath and DataPath, with the same checks: the articles in index order,
// parsed, without the database's own entries and index lines that repeat an
// article. Throws std::runtime_error naming the file, and for an article the
// index line, for the first fault in index order. Progress shows the
// articles read and the share of the data file done.
std::vector<TFreedictArticle> ReadFreedictDatabase(const std::string& IndexPath,
                                                   const std::string& DataPath,
                                                   TProgress& Progress);
// The same, each article reduced by Reduce as soon as it is read, so that a
// large database is held only in the form the conversion needs.
std::vector<TArticleTexts> ReadFreedictDatabase(
    const std::string& IndexPath, const std::string& DataPath, TProgress& Progress,
    const std::function<TArticleTexts(TFreedictArticle&&)>& Reduce);

// True for the index entries of the database's own information
// ("00-database-info", "00databaseurl"...), which are no articles.
bool IsDatabaseInformation(std::string_view IndexHeadword);

// Where an index line points in the data.
struct TArticleSpan {
  uint64_t Offset = 0;
  uint64_t Length = 0;
  size_t Line = 0;
  std::string_view Headword;
};

// Throws std::runtime_error naming an index line when the articles of Spans,
// each counted once however many lines point at it, hold more bytes than the
// data up to the end of the last one: articles that overlap without being the
// same. Each would be read and made into an entry again, so a small index
// could ask for far more than its data. The line named is the first, in index
// order, by which the articles hold more.
void RefuseOverlappingArticles(const std::vector<TArticleSpan>& Spans);

// "index line N (HEADWORD): ", the headword cut short, to start a message.
std::string DescribeIndexLine(size_t Line, std::string_view Headword);

// Text, an article the index points at, parsed. Throws std::runtime_error
// starting with Where for text that is not UTF-8 or holds a zero byte.
TFreedictArticle ParseCheckedArticle(std::string_view Text, const std::string& Where);
