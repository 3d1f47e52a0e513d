// Benchmarks of the window on Qt's offscreen platform: one keystroke in the
// search box through to the repainted grid, a repaint of the grid at small
// and huge row counts and with headwords of 400 KB, ShowEntry into an empty and into a full result
// pane, Go on a 20-word text, and Go on an entry whose meaning is one word of 8 MiB. The window is
// driven as a user drives it, through its controls found by name.
//
// The dictionaries are synthetic (see gen/), kept in $VOKABO_BENCH_DATA; the
// sizes come from $VOKABO_BENCH_SIZES.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/gen/uBenchData.h"
#include "dictionary/uDictionary.h"
#include "dictionary/uHeadwordOrder.h"
#include "ui/platform/Cp1252Text.h"
#include "ui/platform/HeadwordGrid.h"
#include "ui/platform/RichPane.h"
#include "ui/uMain.h"
#include "ui/uWindowServices.h"

namespace {

constexpr int64_t kMainSize = 1000000;
constexpr int64_t kSmallSize = 1000;
constexpr size_t kQueryCount = 256;

// The window over the synthetic dictionaries of one size, its controls, and
// the English dictionary loaded once more for choosing what to type and show.
struct TBenchWindow {
  TMainDlg Dialog;
  QLineEdit& Edit1;
  THeadwordGrid& StringGrid1;
  TRichPane& RichEdit1;
  QPushButton& Button4;  // Clear
  TDictionary English;

  explicit TBenchWindow(TWindowServices Services)
      : Dialog(std::move(Services)),
        Edit1(Control<QLineEdit>("Edit1")),
        StringGrid1(Control<THeadwordGrid>("StringGrid1")),
        RichEdit1(Control<TRichPane>("RichEdit1")),
        Button4(Control<QPushButton>("Button4")) {}

  template <typename T>
  T& Control(const char* Name) {
    T* control = Dialog.findChild<T*>(QString::fromLatin1(Name));
    if (control == nullptr) {
      throw std::runtime_error(std::string("the window has no control named ") + Name);
    }
    return *control;
  }

  void ClearPane() {
    Button4.click();
    QCoreApplication::processEvents();
  }
};

// The benchmarks run size by size, so one window at a time is kept. It goes
// before the application object does.
std::unique_ptr<TBenchWindow> gWindow;

// A window over the dictionaries in Folder, shown and active.
std::unique_ptr<TBenchWindow> OpenWindow(const std::string& Folder) {
  char previous[4096];
  if (::getcwd(previous, sizeof previous) == nullptr || ::chdir(Folder.c_str()) != 0) {
    throw std::runtime_error("cannot enter " + Folder);
  }
  TWindowServices services;
  services.UserFolder.clear();
  services.InstalledFolder.clear();
  // A dictionary that cannot be used would open a message box and wait.
  services.ShowErrorBox = [](const TMessageBoxRequest& Request) {
    qFatal("unexpected message box: %s", qPrintable(Request.Text));
  };
  auto window = std::make_unique<TBenchWindow>(std::move(services));
  if (::chdir(previous) != 0) {
    throw std::runtime_error("cannot go back to the current directory");
  }
  window->Dialog.show();
  window->Dialog.activateWindow();
  if (!QTest::qWaitForWindowActive(&window->Dialog)) {
    throw std::runtime_error("the window did not become active");
  }
  return window;
}

// The window over the synthetic dictionaries of Count entries, shown and
// active.
TBenchWindow& Window(int64_t Count) {
  static int64_t shownCount = -1;
  if (gWindow && shownCount == Count) {
    if (!gWindow->Dialog.isActiveWindow()) {  // another window was shown meanwhile
      gWindow->Dialog.activateWindow();
      if (!QTest::qWaitForWindowActive(&gWindow->Dialog)) {
        throw std::runtime_error("the window did not become active again");
      }
    }
    return *gWindow;
  }
  gWindow.reset();
  gWindow = OpenWindow(WindowFolder(Count, Count));
  if (!gWindow->English.LoadFromFile(SyntheticDictionaryPath(Count, 1))) {
    throw std::runtime_error("cannot load the English dictionary");
  }
  shownCount = Count;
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
  TBenchWindow& window = Window(Count);
  const std::vector<QString> words = TypedWords(window.English);
  window.Edit1.setFocus();
  size_t k = 0;
  for (auto _ : State) {
    // The first nine letters are already typed; the tenth is measured.
    State.PauseTiming();
    const QString& word = words[k++ % words.size()];
    window.Edit1.setText(word.left(9));
    QCoreApplication::processEvents();
    State.ResumeTiming();
    QTest::keyClick(&window.Edit1, word.at(9).toLatin1());
    QCoreApplication::processEvents();  // the repaint
  }
  if (window.Edit1.text() != words[(k - 1) % words.size()]) {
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
  TBenchWindow& window = Window(kSmallSize);
  THeadwordGrid& grid = window.StringGrid1;
  const int count = window.English.Count();
  // The window's own draw-cell handler, asked for row r mod count.
  const auto drawCell = grid.OnDrawCell;
  grid.OnDrawCell = [&drawCell, count](int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                                       TGridCanvas& Canvas) {
    drawCell(ACol, ARow % count, Rect, State, Canvas);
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
  // A second window whose list shows 20 headwords of 400 KB each, repainted
  // whole: it should cost what a list of ordinary headwords costs.
  const std::unique_ptr<TBenchWindow> longWindow = OpenWindow(LongHeadwordFolder());
  THeadwordGrid& longGrid = longWindow->StringGrid1;
  longGrid.Refresh();
  std::array<double, 3> spent = {0, 0, 0};
  size_t k = 0;
  for (auto _ : State) {
    for (size_t r = 0; r < rowCounts.size(); ++r) {
      grid.SetRowCount(rowCounts[r]);
      const double start = ThreadCpuNanoseconds();
      grid.SetTopRow(tops[r][k % tops[r].size()]);
      grid.Refresh();
      spent[r] += ThreadCpuNanoseconds() - start;
    }
    const double start = ThreadCpuNanoseconds();
    longGrid.Refresh();
    spent[2] += ThreadCpuNanoseconds() - start;
    ++k;
  }
  State.counters["rows_1000"] = spent[0] / static_cast<double>(k);
  State.counters["rows_10000000"] = spent[1] / static_cast<double>(k);
  State.counters["long_headwords"] = spent[2] / static_cast<double>(k);
  grid.OnDrawCell = drawCell;
  grid.SetRowCount(count);
}

// An entry is shown as a click on the list's current row shows it: the row
// is made current outside the measurement, so that the grid does not repaint
// inside it, and the click inside.
void ShowEntryBench(benchmark::State& State, int64_t Count, bool FullPane) {
  TBenchWindow& window = Window(Count);
  THeadwordGrid& grid = window.StringGrid1;
  size_t k = 0;
  auto makeCurrent = [&](int32_t Row) {
    window.Edit1.setFocus();  // the list raises no entry while it lacks the focus
    grid.SetRow(Row);
    grid.setFocus();
    QCoreApplication::processEvents();
  };
  auto clickCurrentRow = [&] {
    const int height = grid.DefaultRowHeight();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, (grid.Row() - grid.TopRow()) * height + height / 2));
  };
  window.ClearPane();
  if (FullPane) {
    // With the focus, the list shows each row it moves to.
    grid.setFocus();
    for (int i = 0; i < MaxPaneEntries; ++i) {
      grid.SetRow(ScatteredIndex(window.English, k++));
    }
    QCoreApplication::processEvents();
  }
  int32_t shown = -1;
  for (auto _ : State) {
    State.PauseTiming();
    if (!FullPane) {
      window.ClearPane();
    }
    shown = ScatteredIndex(window.English, k++);
    makeCurrent(shown);
    State.ResumeTiming();
    clickCurrentRow();
    QCoreApplication::processEvents();  // the repaint
  }
  if (shown >= 0 && window.RichEdit1.document()->firstBlock().text() !=
                        TextFromBytes(window.English.HeadwordView(shown))) {
    State.SkipWithError("the click did not show the entry");
  }
  window.ClearPane();
}

void GoBench(benchmark::State& State, int64_t Count) {
  TBenchWindow& window = Window(Count);
  const TDictionary& dictionary = window.English;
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
  window.ClearPane();
  window.Edit1.setFocus();
  k = 0;
  for (auto _ : State) {
    State.PauseTiming();
    window.Edit1.setText(texts[k++ % texts.size()]);
    QCoreApplication::processEvents();
    State.ResumeTiming();
    QTest::keyClick(&window.Edit1, Qt::Key_Return);  // Go, the default button
    QCoreApplication::processEvents();               // the repaint
  }
  if (window.RichEdit1.LineCount() == 0) {
    State.SkipWithError("Enter showed no entry");
  }
  window.ClearPane();
}

// Go on "kata", whose meaning is one word of 8 MiB, in a file another program
// made: the pane shows it cut at the limit, and lays no run out unbroken.
void GoLongWordBench(benchmark::State& State) {
  const std::unique_ptr<TBenchWindow> window = OpenWindow(LongWordFolder());
  window->Edit1.setText(QStringLiteral("kata"));
  window->Edit1.setFocus();
  for (auto _ : State) {
    State.PauseTiming();
    window->ClearPane();
    State.ResumeTiming();
    QTest::keyClick(&window->Edit1, Qt::Key_Return);  // Go, the default button
    QCoreApplication::processEvents();                // the repaint
  }
  if (window->RichEdit1.document()->firstBlock().text() != QStringLiteral("kata")) {
    State.SkipWithError("Enter did not show the entry");
  }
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
  benchmark::RegisterBenchmark("GoLongWord", GoLongWordBench);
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
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gWindow.reset();
  return 0;
}
