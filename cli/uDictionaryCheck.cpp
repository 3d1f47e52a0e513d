#include "cli/uDictionaryCheck.h"

#include <memory>
#include <string_view>
#include <vector>

#include "cli/uOpenFailureReason.h"
#include "dictionary/uCodePage1252.h"
#include "dictionary/uDictionaryLayout.h"
#include "dictionary/uEntryLimits.h"
#include "dictionary/uFileSource.h"
#include "dictionary/uHeadwordOrder.h"
#include "formats/uInputFiles.h"

namespace {

TCheckReport Unsound(std::string Message, int32_t BadEntry = -1) {
  TCheckReport report;
  report.Verdict = TCheckVerdict::Unsound;
  report.BadEntry = BadEntry;
  report.Message = BadEntry >= 0 ? "entry " + std::to_string(BadEntry) + ": " + Message : Message;
  return report;
}

// Entry text starting at file offset Offset, which the offset checks have
// shown to end with a zero byte inside the text block.
std::string_view TextAt(const std::string& TextBlock, uint64_t Offset) {
  return std::string_view(TextBlock.data() + (Offset - kHeaderSize));
}
std::string_view HeadwordAt(const std::string& TextBlock, uint32_t Offset) {
  return TextAt(TextBlock, Offset);
}

// Cut short: a hostile file's headword may be megabytes long.
std::string Quoted(std::string_view Headword) {
  constexpr size_t kShown = 60;
  return "\"" + Cp1252ToUtf8(Headword.substr(0, kShown)) +
         (Headword.size() > kShown ? "...\"" : "\"");
}

TCheckReport CheckSource(TFileSource& File) {
  const uint64_t size = File.Size();
  unsigned char headerBytes[kHeaderSize] = {};
  if (size >= kHeaderSize) {
    File.ReadAt(0, headerBytes, kHeaderSize);
  }
  const TDictionaryHeader header = DecodeHeader(headerBytes);
  const TLayoutProblem headerProblem = CheckHeader(size, header);
  if (headerProblem != TLayoutProblem::None) {
    return Unsound(DescribeLayoutProblem(headerProblem));
  }

  std::string textBlock(header.IndexOffset - kHeaderSize, '\0');
  File.ReadAt(kHeaderSize, textBlock.data(), textBlock.size());
  std::vector<unsigned char> table(static_cast<size_t>(header.EntryCount) * 4);
  File.ReadAt(header.IndexOffset, table.data(), table.size());
  std::vector<uint32_t> offsets(static_cast<size_t>(header.EntryCount));
  for (size_t k = 0; k < offsets.size(); ++k) {
    offsets[k] = ReadLittleEndian32(table.data() + 4 * k);
  }

  int32_t badEntry = -1;
  const TLayoutProblem entryProblem = CheckOffsets(offsets.data(), header.EntryCount,
                                                   textBlock.data(), textBlock.size(), &badEntry);
  if (entryProblem != TLayoutProblem::None) {
    return Unsound(DescribeLayoutProblem(entryProblem), badEntry);
  }

  for (int32_t k = 0; k < header.EntryCount; ++k) {
    const std::string_view current = HeadwordAt(textBlock, offsets[k]);
    const std::string problem = DescribeOverLimit(
        current.size(), TextAt(textBlock, offsets[k] + current.size() + 1).size());
    if (!problem.empty()) {
      return Unsound(problem, k);
    }
    if (k == 0) {
      continue;
    }
    const std::string_view previous = HeadwordAt(textBlock, offsets[k - 1]);
    if (CompareHeadwords(previous, current) > 0) {
      return Unsound("out of order: headword " + Quoted(current) + " sorts before " +
                         Quoted(previous) + " of entry " + std::to_string(k - 1),
                     k);
    }
  }
  TCheckReport report;
  report.EntryCount = header.EntryCount;
  return report;
}

}  // namespace

TCheckReport CheckDictionaryFile(const std::string& Path) {
  TCheckReport report;
  std::unique_ptr<TFileSource> file = OpenFileForReading(Path);
  if (!file) {
    report.Verdict = TCheckVerdict::Unreadable;
    report.Message = OpenFailureReason(Path);
    if (report.Message.empty()) {
      report.Message = "cannot be opened";
    }
    return report;
  }
  try {
    return CheckSource(*file);
  } catch (const EInOutError& e) {
    report.Verdict = TCheckVerdict::Unreadable;
    report.Message = e.what();
    return report;
  }
}
