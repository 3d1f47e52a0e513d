// The headword list and the entries it shows in the result pane.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "tests/ui/UiTestSupport.h"
#include "ui/platform/HeadwordGrid.h"
#include "ui/platform/RichPane.h"

namespace {

// Sends one wheel event straight to Target at its local point (10, 10), with only a vertical angle
// delta and no pixel delta, buttons or modifiers. A delta of 120 is one wheel notch: negative
// turns towards the user and scrolls down, positive scrolls up. Sending directly skips the pointer
// position, so the event reaches Target whether or not the mouse is over it.
void Wheel(QWidget* Target, int AngleDelta) {
  const QPoint at(10, 10);
  QWheelEvent event(at, Target->mapToGlobal(at), QPoint(), QPoint(0, AngleDelta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Target, &event);
}

// Top rows below zero count back from the last top row, the one that puts the
// last row at the bottom: -1 is that row, -3 the row two above it.
int TopRow(int Value, int LastTop) {
  // With LastTop 90, Value -1 gives 90 + 1 - 1 = 90 and -3 gives 88. Values of zero and above pass
  // through unchanged, so table rows can mix absolute top rows with rows counted from the end.
  return Value < 0 ? LastTop + 1 + Value : Value;
}

}  // namespace

// Each private slot is one Qt test. Each builds its own TWindowFixture, writes the dictionaries,
// opens the window and drives the headword grid StringGrid1 and the result pane RichEdit1 with
// real key, mouse and wheel events. So no test sees state left by another.
class EntryDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test. wheelScrollsTheFocusedList changes this desktop setting per data row,
  // so it is reset here to three lines per notch for the tests that follow.
  void init() { QApplication::setWheelScrollLines(3); }

  // Clicks, arrow keys and repeats show that each new entry goes on top, and that only the entry
  // shown last is compared against the new one.
  void clickingRowsShowsEntriesNewestFirst() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    TRichPane& pane = ui.RichEdit1;
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    // The first entry gets no empty line around it.
    QCOMPARE(PaneText(pane), Lines({"cat", "kucing"}));
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    QCOMPARE(pane.LineCount(), 2);  // the entry shown last is not added again
    // Down moves to the row after "cat", which holds "dog". The new entry is put above the older
    // one, with one empty line between them.
    QTest::keyClick(&ui.StringGrid1, Qt::Key_Down);
    QCOMPARE(PaneText(pane), Lines({"dog", "anjing", "", "cat", "kucing"}));
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    // Going back to "cat" after "dog" adds it again: an older copy further down does not stop a
    // repeat, only the newest one does.
    const QString aba = Lines({"cat", "kucing", "", "dog", "anjing", "", "cat", "kucing"});
    QCOMPARE(PaneText(pane), aba);
    // After an entry is added the selection is empty and the caret sits at the very start, on the
    // newest headword.
    QCOMPARE(pane.SelStart(), 0);
    QCOMPARE(pane.SelLength(), 0);
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    QCOMPARE(PaneText(pane), aba);
  }

  void headwordIsBoldUnderlinedAndMeaningPlain() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    ClickRow(ui.StringGrid1, fixture.RowOf("dog"));
    // "dog\nanjing\n\ncat\nkucing\n"
    for (int position : {0, 2, 12, 14}) {
      QCOMPARE(StylesAt(ui.RichEdit1, position), TFontStyles(fsBold | fsUnderline));
    }
    // 4 and 9 fall inside "anjing" (4..9), 16 and 21 inside "kucing" (16..21).
    for (int position : {4, 9, 16, 21}) {
      QCOMPARE(StylesAt(ui.RichEdit1, position), TFontStyles());
    }
  }

  // Each row is shown alone; the exact text checks only pass because Button4 leaves the pane empty
  // before the next click. Runs of spaces shrink to one and the ends are trimmed, an empty meaning
  // still gives its own line, and CRLF and LF each break a line.
  void meaningsAreTidiedAndKeepTheirLineBreaks() {
    TWindowFixture fixture;
    fixture.WriteEnglish({{"drink", "  air   minum "},
                          {"empty", ""},
                          {"lines", "one\r\ntwo\nthree"},
                          {"na\xEFve", "\x80 5 \x93quoted\x94\xA0!"}});
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    TRichPane& pane = ui.RichEdit1;
    ClickRow(ui.StringGrid1, 0);
    QCOMPARE(PaneText(pane), Lines({"drink", "air minum"}));
    QTest::mouseClick(&ui.Button4, Qt::LeftButton);
    ClickRow(ui.StringGrid1, 1);
    QCOMPARE(PaneText(pane), Lines({"empty", ""}));
    QTest::mouseClick(&ui.Button4, Qt::LeftButton);
    ClickRow(ui.StringGrid1, 2);
    QCOMPARE(PaneText(pane), Lines({"lines", "one", "two", "three"}));
    // Position 6 is the first letter of "one", right after "lines\n". It stays plain, so a meaning
    // split over several lines keeps the plain style on every line.
    QCOMPARE(StylesAt(pane, 6), TFontStyles());
    QCOMPARE(StylesAt(pane, 15), TFontStyles());  // the last of the meaning's lines
    QTest::mouseClick(&ui.Button4, Qt::LeftButton);
    ClickRow(ui.StringGrid1, 3);
    // Bytes show as their code page 1252 characters, 0xA0 as a no-break space.
    QCOMPARE(PaneText(pane), QString::fromUtf8("naïve\n€ 5 “quoted”\u00A0!\n"));
  }

  // Senses stand one to a line: the line breaks inside a meaning must not
  // shift the styles of the entries below it, and Copy All keeps them.
  void entriesOfSeveralSensesKeepTheirStylesAndLineBreaks() {
    TWindowFixture fixture;
    fixture.WriteEnglish({{"bad", "1. buruk (adj)\n2. jahat (adj)"},
                          {"good", "1. baik (adj)\n2. kebaikan (n)\n\xBB well (comparative)"}});
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    TRichPane& pane = ui.RichEdit1;
    ClickRow(ui.StringGrid1, 1);
    ClickRow(ui.StringGrid1, 0);
    const QString expected = Lines({"bad", "1. buruk (adj)", "2. jahat (adj)", "", "good",
                                    "1. baik (adj)", "2. kebaikan (n)", "\xBB well (comparative)"});
    QCOMPARE(PaneText(pane), expected);
    // older is where the second, older entry's headword begins. It is found in the expected text
    // so the positions below do not hang on the length of the newer entry.
    const int older = static_cast<int>(expected.indexOf(QStringLiteral("good")));
    // 0 and 2 lie in "bad"; older and older + 3 are the first and last letters of "good".
    for (int position : {0, 2, older, older + 3}) {
      QCOMPARE(StylesAt(pane, position), TFontStyles(fsBold | fsUnderline));
    }
    // 4 is the start of the first sense and 18 the line break after it. older + 5 starts the older
    // entry's first sense and older + 20 lies in its second. size - 2 is the last character before
    // the final line break.
    for (int position : {4, 18, older + 5, older + 20, static_cast<int>(expected.size()) - 2}) {
      QCOMPARE(StylesAt(pane, position), TFontStyles());
    }
    // Clearing first keeps the check from passing on text already on the clipboard. QTRY_COMPARE
    // retries, because the clipboard may only show the new text after events are processed.
    QApplication::clipboard()->clear();
    QTest::mouseClick(&ui.Button2, Qt::LeftButton);
    QTRY_COMPARE(QApplication::clipboard()->text(), expected);
  }

  // Tab from the pane takes the focus into the list. Getting the focus does not show the current
  // row's entry; only a click or a move of the row does.
  void tabIntoTheListShowsNothing() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    ui.RichEdit1.setFocus();
    QTest::keyClick(&ui.RichEdit1, Qt::Key_Tab);
    QTRY_VERIFY(ui.StringGrid1.hasFocus());
    QCOMPARE(ui.RichEdit1.LineCount(), 0);
  }

  // An empty dictionary keeps one row with no entry behind it.
  void theRowOfAnEmptyDictionaryShowsNothing() {
    TWindowFixture fixture;
    fixture.WriteEnglish({});
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    // Clicking the only row and moving off it and back shows nothing, since that row has no entry
    // behind it.
    ClickRow(ui.StringGrid1, 0);
    QTest::keyClick(&ui.StringGrid1, Qt::Key_Down);
    QTest::keyClick(&ui.StringGrid1, Qt::Key_Up);
    QCOMPARE(ui.RichEdit1.LineCount(), 0);
    // Alt+2 checks RadioButton2, and the list then holds the Indonesian entries, whose row 0 is
    // "air".
    QTest::keyClick(&ui.Window, Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(ui.RadioButton2.isChecked());
    ClickRow(ui.StringGrid1, 0);
    QCOMPARE(PaneText(ui.RichEdit1), Lines({"air", "water (n)"}));
  }

  void showingAnEntryScrollsThePaneToTheTop() {
    TWindowFixture fixture;
    // 200 entries give enough rows for 60 entries in the pane, so its vertical scroll bar gets a
    // maximum above zero.
    fixture.WriteEnglish(NumberedEntries(200));
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    TRichPane& pane = ui.RichEdit1;
    ClickRow(ui.StringGrid1, 0);
    for (int row = 1; row < 60; ++row) {
      QTest::keyClick(&ui.StringGrid1, Qt::Key_Down);
    }
    QScrollBar& bar = *pane.verticalScrollBar();
    QTRY_VERIFY(bar.maximum() > 0);
    bar.setValue(bar.maximum());
    ClickRow(ui.StringGrid1, 59);  // the entry shown last: skipped, no scrolling
    QCOMPARE(bar.value(), bar.maximum());
    // Down to row 60 shows a new entry. That puts the pane back at the top, with "w00060" as its
    // first line.
    QTest::keyClick(&ui.StringGrid1, Qt::Key_Down);
    QCOMPARE(bar.value(), 0);
    QVERIFY(PaneText(pane).startsWith(QStringLiteral("w00060\n")));
  }

  // The list walks MaxPaneEntries + 3 entries in all, rows 0 to MaxPaneEntries + 2. The pane keeps
  // MaxPaneEntries of them, so the three oldest, rows 0..2, are dropped.
  void thePaneKeepsOnlyTheNewestEntries() {
    TWindowFixture fixture;
    fixture.WriteEnglish(NumberedEntries(MaxPaneEntries + 10));
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    ClickRow(ui.StringGrid1, 0);
    for (int row = 1; row < MaxPaneEntries + 3; ++row) {
      QTest::keyClick(&ui.StringGrid1, Qt::Key_Down);
    }
    TRichPane& pane = ui.RichEdit1;
    // Each entry is a headword and a one-line meaning, plus an empty line between neighbours: n
    // entries make 3n - 1 lines.
    QCOMPARE(pane.LineCount(), MaxPaneEntries * 3 - 1);
    const QString text = PaneText(pane);
    QVERIFY(text.startsWith(QStringLiteral("w05002\nmeaning of w05002\n\n")));
    QVERIFY(text.endsWith(QStringLiteral("\nw00003\nmeaning of w00003\n")));
  }

  // Dropping the oldest entry removes all of its lines, however many its
  // meaning's line breaks make, and the empty line above it.
  void droppingAnEntryRemovesEachOfItsLines() {
    TEntries entries = NumberedEntries(MaxPaneEntries + 1);
    // Row 0's meaning takes four lines: CRLF, a lone CR and a lone LF each break once. That is two
    // lines more than usual, plus its headword.
    entries[0].second = "one\r\ntwo\rthree\nfour";
    TWindowFixture fixture;
    fixture.WriteEnglish(entries);
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    ClickRow(ui.StringGrid1, 0);
    for (int row = 1; row < MaxPaneEntries; ++row) {
      QTest::keyClick(&ui.StringGrid1, Qt::Key_Down);
    }
    // The pane now holds exactly MaxPaneEntries entries, and row 0's entry is three lines longer
    // than 3n - 1 allows for. So 3n - 1 + 3.
    QCOMPARE(ui.RichEdit1.LineCount(), MaxPaneEntries * 3 - 1 + 3);
    // One more entry pushes row 0's entry out. Its six lines and the empty line above it go, and
    // the count drops back to 3n - 1.
    QTest::keyClick(&ui.StringGrid1, Qt::Key_Down);
    QCOMPARE(ui.RichEdit1.LineCount(), MaxPaneEntries * 3 - 1);
    QVERIFY(PaneText(ui.RichEdit1).endsWith(QStringLiteral("\n\nw00001\nmeaning of w00001\n")));
  }

  // A double-click copies the headword into Edit1. Focus and current row stay on the grid, so the
  // user can keep moving through the list.
  void doubleClickPutsTheHeadwordIntoTheSearchBox() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    const int row = fixture.RowOf("household");
    DoubleClickRow(ui.StringGrid1, row);
    QCOMPARE(ui.Edit1.text(), QStringLiteral("household"));
    QVERIFY(ui.StringGrid1.hasFocus());
    QCOMPARE(ui.StringGrid1.Row(), row);
  }

  // The window's wheel handlers scroll the list by the desktop's setting
  // and leave the current row and the pane alone.
  void wheelScrollsTheFocusedList_data() {
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("wheelLines");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expTop");

    // One notch down at three lines per notch moves the top from 0 to 3; -240 counts as two
    // notches, so 6.
    QTest::newRow("one notch down from the top") << 100 << 361 << 3 << 0 << -120 << 3;
    QTest::newRow("two notches at once") << 100 << 361 << 3 << 0 << -240 << 6;
    QTest::newRow("the desktop's five lines per notch") << 100 << 361 << 5 << 0 << -120 << 5;
    // From three rows before the last top row, three more lines would pass it. The view stops at
    // the last top row.
    QTest::newRow("down stops with the last row at the bottom")
        << 100 << 361 << 3 << -3 << -120 << -1;
    QTest::newRow("all rows fit") << 5 << 361 << 3 << 0 << -120 << 0;
    // Three rows in a view shorter than one row: the last top row is 2, so one notch of three
    // lines stops there.
    QTest::newRow("view shorter than a row: last row on top") << 3 << 90 << 3 << 0 << -120 << 2;
    QTest::newRow("one notch up") << 100 << 361 << 3 << 50 << 120 << 47;
    // From top 2, one notch up of three lines would go to -1, so it stops at row 0.
    QTest::newRow("up stops at the first row") << 100 << 361 << 3 << 2 << 120 << 0;
  }

  void wheelScrollsTheFocusedList() {
    QFETCH(int, rowCount);
    QFETCH(int, windowHeight);
    QFETCH(int, wheelLines);
    QFETCH(int, top);
    QFETCH(int, delta);
    QFETCH(int, expTop);
    TWindowFixture fixture;
    fixture.WriteEnglish(NumberedEntries(rowCount));
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    THeadwordGrid& grid = ui.StringGrid1;
    // A list shorter than a row needs a window below its minimum size.
    ui.Window.setMinimumSize(0, 0);
    ui.Window.resize(ui.Window.width(), windowHeight);
    QTRY_COMPARE(ui.Window.height(), windowHeight);
    QApplication::setWheelScrollLines(wheelLines);
    grid.setFocus();
    QTRY_VERIFY(grid.hasFocus());
    // Read after the resize, because the last top row depends on how many rows the view holds.
    const int lastTop = grid.MaxTopRow();
    grid.SetTopRow(TopRow(top, lastTop));
    QCOMPARE(grid.TopRow(), TopRow(top, lastTop));
    Wheel(grid.viewport(), delta);
    QCOMPARE(grid.TopRow(), TopRow(expTop, lastTop));
    QCOMPARE(grid.Row(), 0);  // the selection stays
    // The pane stays empty, so scrolling by wheel never shows an entry.
    QCOMPARE(ui.RichEdit1.LineCount(), 0);
  }

  void wheelLeavesTheListAloneWithoutTheFocus() {
    TWindowFixture fixture;
    fixture.WriteEnglish(NumberedEntries(100));
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    // Opening the window leaves the focus in Edit1. A notch over the list then neither scrolls it
    // nor moves its row.
    QVERIFY(ui.Edit1.hasFocus());
    Wheel(ui.StringGrid1.viewport(), -120);
    QCOMPARE(ui.StringGrid1.TopRow(), 0);
    QCOMPARE(ui.StringGrid1.Row(), 0);
  }
};

QTEST_MAIN(EntryDisplayTest)
#include "EntryDisplayTest.moc"
