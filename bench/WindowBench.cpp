// Benchmarks of the window on Qt's offscreen platform: one keystroke in the
// search box through to the repainted grid, a repaint of the grid at small
// and huge row counts, ShowEntry into an empty and into a full result pane,
// and Go on a 20-word text.
//
// The dictionaries are synthetic (see gen/), kept in $VOKABO_BENCH_DATA; the
// sizes come from $VOKABO_BENCH_SIZES.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadwordGrid.h"
#include "MessageBox.h"
#include "RichPane.h"
#include "uBenchData.h"
#include "uHeadwordOrder.h"
#include "uMain.h"

namespace {

constexpr int64_t kMainSize = 1000000;
constexpr int64_t kSmallSize = 1000;
constexpr size_t kQueryCount = 256;

// The benchmarks run size by size, so one window at a time is kept. It goes
// before the application object does.
std::unique_ptr<TMainDlg> gWindow;

// The window over the synthetic dictionaries of the given sizes, shown.
TMainDlg& Window(int64_t EnglishCount, int64_t IndonesianCount) {
  static std::pair<int64_t, int64_t> sizes;
  if (gWindow && sizes == std::make_pair(EnglishCount, IndonesianCount)) {
    return *gWindow;
  }
  gWindow.reset();
  const std::string folder = WindowFolder(EnglishCount, IndonesianCount);
  char previous[4096];
  if (::getcwd(previous, sizeof previous) == nullptr || ::chdir(folder.c_str()) != 0) {
    throw std::runtime_error("cannot enter " + folder);
  }
  gWindow = std::make_unique<TMainDlg>();
  if (::chdir(previous) != 0) {
    throw std::runtime_error("cannot go back to the current directory");
  }
  gWindow->show();
  if (!QTest::qWaitForWindowExposed(gWindow.get())) {
    throw std::runtime_error("the window was not shown");
  }
  sizes = {EnglishCount, IndonesianCount};
  return *gWindow;
}

// The index of the K-th of a fixed scatter of entries over the dictionary.
int32_t ScatteredIndex(const TDictionary& Dictionary, size_t K) {
  return static_cast<int32_t>((K * 2654435761u + 12345u) % static_cast<size_t>(Dictionary.Count()));
}

// Ten-letter prefixes of headwords spread over the dictionary, as typed.
std::vector<QString> TypedWords(const TDictionary& Dictionary) {
  std::vector<QString> words;
  for (size_t k = 0; words.size() < kQueryCount; ++k) {
    const std::string_view headword = Dictionary.HeadwordView(ScatteredIndex(Dictionary, k));
    if (headword.size() >= 10 && IsAsciiLetter(static_cast<unsigned char>(headword[0])) &&
        headword.substr(0, 10).find(' ') == std::string_view::npos) {
      words.push_back(QString::fromLatin1(headword.data(), 10));
    }
  }
  return words;
}

void KeystrokeBench(benchmark::State& State, int64_t Count) {
  TMainDlg& window = Window(Count, Count);
  const std::vector<QString> words = TypedWords(window.Dictionary(0));
  window.Edit1->setFocus();
  size_t k = 0;
  for (auto _ : State) {
    // The first nine letters are already typed; the tenth is measured.
    State.PauseTiming();
    const QString& word = words[k++ % words.size()];
    window.Edit1->setText(word.left(9));
    QCoreApplication::processEvents();
    State.ResumeTiming();
    QTest::keyClick(window.Edit1, word.at(9).toLatin1());
    QCoreApplication::processEvents();  // the repaint
  }
  if (window.Edit1->text() != words[(k - 1) % words.size()]) {
    State.SkipWithError("the keystroke did not reach the search box");
  }
}

// The CPU time of this thread so far, in nanoseconds.
double ThreadCpuNanoseconds() {
  timespec now;
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// The window's grid repainted at 10^3 and at 10^7 rows, in turns within each
// iteration so that both figures see the machine in the same state; reported
// as the counters rows_1000 and rows_10000000, in nanoseconds of CPU time per
// repaint.
// The rows are drawn by the window's own draw-cell handler, row r showing
// entry r mod 1000 of the 10^3-entry dictionary, at positions that are the
// same modulo 1000: the rows painted show the same text at both row counts,
// and only RowCount differs.
void GridRepaintBench(benchmark::State& State) {
  TMainDlg& window = Window(kSmallSize, kSmallSize);
  THeadwordGrid& grid = *window.StringGrid1;
  const int count = window.Dictionary(0).Count();
  const auto drawCell = grid.OnDrawCell;
  grid.OnDrawCell = [&window, count](int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                                     TGridCanvas& Canvas) {
    window.StringGrid1DrawCell(ACol, ARow % count, Rect, State, Canvas);
  };
  const std::array<int, 2> rowCounts = {count, 10000000};
  std::array<std::vector<int>, 2> tops;
  for (size_t r = 0; r < rowCounts.size(); ++r) {
    grid.SetRowCount(rowCounts[r]);
    const int64_t blocks = rowCounts[r] / count;  // whole runs of 1000 rows
    for (int64_t k = 0; k < 64; ++k) {
      const int64_t inBlock = k * (count - grid.VisibleRowCount()) / 63;
      tops[r].push_back(static_cast<int>(inBlock + (k * (blocks - 1) / 63) * count));
      grid.SetTopRow(tops[r].back());  // the glyphs are cached before the measurement
      grid.Refresh();
    }
  }
  std::array<double, 2> spent = {0, 0};
  size_t k = 0;
  for (auto _ : State) {
    for (size_t r = 0; r < rowCounts.size(); ++r) {
      grid.SetRowCount(rowCounts[r]);
      const double start = ThreadCpuNanoseconds();
      grid.SetTopRow(tops[r][k % tops[r].size()]);
      grid.Refresh();
      spent[r] += ThreadCpuNanoseconds() - start;
    }
    ++k;
  }
  State.counters["rows_1000"] = spent[0] / static_cast<double>(k);
  State.counters["rows_10000000"] = spent[1] / static_cast<double>(k);
  grid.OnDrawCell = drawCell;
  grid.SetRowCount(count);
}

void ShowEntryBench(benchmark::State& State, int64_t Count, bool FullPane) {
  TMainDlg& window = Window(Count, Count);
  const TDictionary& dictionary = window.Dictionary(0);
  size_t k = 0;
  window.Clear1Click();
  if (FullPane) {
    for (int i = 0; i < MaxPaneEntries; ++i) {
      TPaneBatch batch(*window.RichEdit1);
      window.ShowEntry(ScatteredIndex(dictionary, k++));
    }
    QCoreApplication::processEvents();
  }
  for (auto _ : State) {
    if (!FullPane) {
      State.PauseTiming();
      window.Clear1Click();
      QCoreApplication::processEvents();
      State.ResumeTiming();
    }
    {
      TPaneBatch batch(*window.RichEdit1);
      window.ShowEntry(ScatteredIndex(dictionary, k++));
    }
    QCoreApplication::processEvents();  // the repaint
  }
  window.Clear1Click();
}

void GoBench(benchmark::State& State, int64_t Count) {
  TMainDlg& window = Window(Count, Count);
  const TDictionary& dictionary = window.Dictionary(0);
  std::vector<QString> texts;
  size_t k = 0;
  while (texts.size() < 64) {
    QString text;
    for (int words = 0; words < 20; ++k) {
      const std::string_view word = dictionary.HeadwordView(ScatteredIndex(dictionary, k));
      if (!word.empty() && word.find(' ') == std::string_view::npos) {
        text += (words++ > 0 ? QStringLiteral(" ") : QString());
        text += QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
      }
    }
    texts.push_back(text);
  }
  window.Clear1Click();
  k = 0;
  for (auto _ : State) {
    State.PauseTiming();
    window.Edit1->setText(texts[k++ % texts.size()]);
    QCoreApplication::processEvents();
    State.ResumeTiming();
    window.Button1Click();
    QCoreApplication::processEvents();  // the repaint
  }
  window.Clear1Click();
}

void RegisterAll() {
  // First: the CSV report takes its columns from the first benchmark's counters.
  benchmark::RegisterBenchmark("GridRepaint", GridRepaintBench);
  for (const int64_t size : BenchSizes({kSmallSize, kMainSize})) {
    const std::string n = "/" + std::to_string(size);
    benchmark::RegisterBenchmark(("Keystroke" + n).c_str(), KeystrokeBench, size);
    benchmark::RegisterBenchmark(("ShowEntryEmptyPane" + n).c_str(), ShowEntryBench, size, false);
    benchmark::RegisterBenchmark(("ShowEntryFullPane" + n).c_str(), ShowEntryBench, size, true);
    benchmark::RegisterBenchmark(("Go" + n + "/words:20").c_str(), GoBench, size);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  // The offscreen platform and the fonts the window tests use, unless the
  // caller chose others.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
    qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype/dejavu");
  }
  QApplication app(argc, argv);
  // A dictionary that cannot be used would open a message box and wait.
  SetMessageBoxHook([](const TMessageBoxRequest& Request) {
    qFatal("unexpected message box: %s", qPrintable(Request.Text));
  });
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gWindow.reset();
  return 0;
}
