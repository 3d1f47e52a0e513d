#include "formats/uDictdDatabase.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <tuple>

#include "formats/uDictdIndex.h"
#include "formats/uInputFiles.h"
#include "formats/uProgress.h"
#include "formats/uUtf8ToCp1252.h"

namespace {

// The data between two offsets of the uncompressed data, read forward only.
class TDataWindow {
 public:
  explicit TDataWindow(TUncompressingReader& Reader) : FReader(Reader) {}

  // Bytes [Offset, Offset + Length) of the data; false when the data ends
  // before. Offsets never go back: bytes before Offset are let go.
  bool Get(uint64_t Offset, uint64_t Length, std::string_view& Text) {
    Release(Offset);
    while (FStart + (FBytes.size() - FFrom) < Offset + Length) {
      if (!ReadMore()) {
        return false;
      }
      Release(Offset);
    }
    Text = std::string_view(FBytes).substr(FFrom + static_cast<size_t>(Offset - FStart),
                                           static_cast<size_t>(Length));
    return true;
  }

  // Reads to the end, so that damage after the last article is found too.
  void Drain() {
    while (ReadMore()) {
      Release(FStart + (FBytes.size() - FFrom));
    }
  }

 private:
  bool ReadMore() {
    constexpr size_t kChunk = 256 * 1024;
    const size_t kept = FBytes.size();
    FBytes.resize(kept + kChunk);
    const size_t got = FReader.Read(FBytes.data() + kept, kChunk);
    FBytes.resize(kept + got);
    return got > 0;
  }

  // Lets go of the bytes before Offset, moving the rest down only once the
  // released part is the larger, so that each byte moves a few times at most.
  void Release(uint64_t Offset) {
    const uint64_t held = FBytes.size() - FFrom;
    const size_t drop =
        static_cast<size_t>(std::min<uint64_t>(Offset - std::min(Offset, FStart), held));
    FFrom += drop;
    FStart += drop;
    if (FFrom > FBytes.size() / 2) {
      FBytes.erase(0, FFrom);
      FFrom = 0;
    }
  }

  TUncompressingReader& FReader;
  std::string FBytes;
  size_t FFrom = 0;  // FBytes[FFrom] is the data byte at offset FStart
  uint64_t FStart = 0;
};

// The first fault in index order, of those found so far.
struct TFirstFault {
  size_t Position = SIZE_MAX;
  std::string Message;
  void Note(size_t At, std::string Text) {
    if (At < Position) {
      Position = At;
      Message = std::move(Text);
    }
  }
};

// Moves each Items[k] to place Places[k]; Places is a permutation.
template <typename TItem>
void PutInPlace(std::vector<TItem>& Items, std::vector<size_t>& Places) {
  for (size_t k = 0; k < Items.size(); ++k) {
    while (Places[k] != k) {
      const size_t target = Places[k];
      std::swap(Items[k], Items[target]);
      std::swap(Places[k], Places[target]);
    }
  }
}

}  // namespace

bool IsDatabaseInformation(std::string_view IndexHeadword) {
  return IndexHeadword.rfind("00database", 0) == 0 || IndexHeadword.rfind("00-database", 0) == 0;
}

void RefuseOverlappingArticles(const std::vector<TArticleSpan>& Spans) {
  // Positions in order of the data; among equal spans the first in index
  // order comes first, and is the one counted.
  std::vector<size_t> order(Spans.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&Spans](size_t A, size_t B) {
    return std::tie(Spans[A].Offset, Spans[A].Length, A) <
           std::tie(Spans[B].Offset, Spans[B].Length, B);
  });
  std::vector<bool> counted(Spans.size(), false);
  uint64_t end = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const TArticleSpan& span = Spans[order[i]];
    counted[order[i]] = i == 0 || span.Offset != Spans[order[i - 1]].Offset ||
                        span.Length != Spans[order[i - 1]].Length;
    end = std::max(end, span.Offset + span.Length);
  }
  // Articles that do not overlap fit in the bytes up to the last one's end.
  // The sum stops growing once it passes that, so it cannot overflow.
  uint64_t pointedAt = 0;
  for (size_t k = 0; k < Spans.size(); ++k) {
    if (counted[k]) {
      pointedAt += Spans[k].Length;
      if (pointedAt > end) {
        throw std::runtime_error(DescribeIndexLine(Spans[k].Line, Spans[k].Headword) +
                                 "the articles overlap: the index points at " +
                                 std::to_string(pointedAt) + " bytes of data by here, more than " +
                                 "the " + std::to_string(end) + " they lie in");
      }
    }
  }
}

std::string DescribeIndexLine(size_t Line, std::string_view Headword) {
  // An index line may be megabytes long.
  constexpr size_t kShown = 60;
  const std::string shown = Headword.size() <= kShown
                                ? std::string(Headword)
                                : std::string(Headword.substr(0, kShown)) + "...";
  return "index line " + std::to_string(Line) + " (" + shown + "): ";
}

TFreedictArticle ParseCheckedArticle(std::string_view Text, const std::string& Where) {
  size_t badAt = 0;
  if (!IsValidUtf8(Text, &badAt)) {
    throw std::runtime_error(Where + "article is not valid UTF-8 (at its byte " +
                             std::to_string(badAt) + ")");
  }
  if (Text.find('\0') != std::string_view::npos) {
    throw std::runtime_error(Where + "article holds a zero byte");
  }
  return ParseFreedictArticle(Text);
}

namespace {

// ReadFreedictDatabase, keeping what Keep makes of each article that names a
// headword.
template <typename TKept>
std::vector<TKept> ReadDatabase(const std::string& IndexPath, const std::string& DataPath,
                                TProgress& Progress,
                                const std::function<TKept(TFreedictArticle&&)>& Keep) {
  const std::string indexText = ReadInputFile(IndexPath);
  uint64_t dataFileSize = 0;
  TUncompressingReader reader(OpenFileSource(DataPath, dataFileSize), DataPath);
  std::vector<TDictdIndexLine> lines;
  try {
    ForEachDictdIndexLine(indexText, [&lines](const TDictdIndexLine& Line) {
      if (!IsDatabaseInformation(Line.Headword)) {
        lines.push_back(Line);
      }
    });
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(IndexPath + ": " + e.what());
  }
  {
    std::vector<TArticleSpan> spans;
    spans.reserve(lines.size());
    for (const TDictdIndexLine& line : lines) {
      spans.push_back({line.Offset, line.Length, line.Line, line.Headword});
    }
    try {
      RefuseOverlappingArticles(spans);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(IndexPath + ": " + e.what());
    }
  }

  // Index positions in order of the data; the first index line of an article
  // comes first among those that repeat it, and is the one kept.
  std::vector<size_t> order(lines.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&lines](size_t A, size_t B) {
    return lines[A].Offset != lines[B].Offset ? lines[A].Offset < lines[B].Offset
                                              : lines[A].Length < lines[B].Length;
  });

  // One article for each article the index points at, reserved at once so
  // that the list never grows by copying itself.
  size_t distinct = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    distinct += i == 0 || lines[order[i]].Offset != lines[order[i - 1]].Offset ||
                lines[order[i]].Length != lines[order[i - 1]].Length;
  }
  std::vector<TKept> articles;
  articles.reserve(distinct);
  std::vector<size_t> places;  // the index position of each article read
  places.reserve(distinct);
  TDataWindow data(reader);
  TFirstFault fault;
  const TDictdIndexLine* previous = nullptr;
  for (const size_t position : order) {
    const TDictdIndexLine& line = lines[position];
    if (previous != nullptr && previous->Offset == line.Offset && previous->Length == line.Length) {
      continue;
    }
    previous = &line;
    if (position > fault.Position) {
      continue;  // an earlier fault is reported whatever this one holds
    }
    const std::string where = DescribeIndexLine(line.Line, line.Headword);
    std::string_view text;
    if (!data.Get(line.Offset, line.Length, text)) {
      fault.Note(position, where + "article lies beyond the end of the data");
      continue;
    }
    try {
      TFreedictArticle article = ParseCheckedArticle(text, where);
      if (!article.Headword.empty()) {
        articles.push_back(Keep(std::move(article)));
        places.push_back(position);
      }
    } catch (const std::runtime_error& e) {
      fault.Note(position, e.what());
    }
    Progress.Update("articles read", articles.size(), reader.SourceBytesRead(), dataFileSize);
  }
  data.Drain();
  if (fault.Position != SIZE_MAX) {
    throw std::runtime_error(DataPath + ": " + fault.Message);
  }

  // Back into index order, in place.
  std::vector<size_t> ranks(places.size());
  std::iota(ranks.begin(), ranks.end(), size_t{0});
  std::sort(ranks.begin(), ranks.end(),
            [&places](size_t A, size_t B) { return places[A] < places[B]; });
  for (size_t rank = 0; rank < ranks.size(); ++rank) {
    places[ranks[rank]] = rank;
  }
  PutInPlace(articles, places);
  return articles;
}

}  // namespace

std::vector<TFreedictArticle> ReadFreedictDatabase(const std::string& IndexPath,
                                                   const std::string& DataPath,
                                                   TProgress& Progress) {
  return ReadDatabase<TFreedictArticle>(IndexPath, DataPath, Progress,
                                        [](TFreedictArticle&& Article) { return Article; });
}

std::vector<TArticleTexts> ReadFreedictDatabase(
    const std::string& IndexPath, const std::string& DataPath, TProgress& Progress,
    const std::function<TArticleTexts(TFreedictArticle&&)>& Reduce) {
  return ReadDatabase<TArticleTexts>(IndexPath, DataPath, Progress, Reduce);
}
