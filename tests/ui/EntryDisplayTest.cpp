// The headword list and the entries it shows in the result pane.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "RichPane.h"
#include "UiTestSupport.h"

namespace {

QString Lines(const std::vector<const char*>& Lines) {
  QString text;
  for (const char* line : Lines) {
    text += QString::fromLatin1(line) + QLatin1Char('\n');
  }
  return text;
}

void Wheel(QWidget* Target, int AngleDelta) {
  const QPoint at(10, 10);
  QWheelEvent event(at, Target->mapToGlobal(at), QPoint(), QPoint(0, AngleDelta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Target, &event);
}

}  // namespace

class EntryDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QApplication::setWheelScrollLines(3); }

  void clickingRowsShowsEntriesNewestFirst() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    TRichPane& pane = *window.RichEdit1;
    ClickRow(window, RowOf(window, "cat"));
    // The first entry gets no empty line around it.
    QCOMPARE(pane.Text(), Lines({"cat", "kucing"}));
    ClickRow(window, RowOf(window, "cat"));
    QCOMPARE(pane.LineCount(), 2);  // the entry shown last is not added again
    QTest::keyClick(window.StringGrid1, Qt::Key_Down);
    QCOMPARE(pane.Text(), Lines({"dog", "anjing", "", "cat", "kucing"}));
    ClickRow(window, RowOf(window, "cat"));
    QCOMPARE(pane.Text(), Lines({"cat", "kucing", "", "dog", "anjing", "", "cat", "kucing"}));
    QCOMPARE(window.LastIndex(), RowOf(window, "cat"));
    QCOMPARE(pane.SelStart(), 0);
    QCOMPARE(pane.SelLength(), 0);
  }

  void headwordIsBoldUnderlinedAndMeaningPlain() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    TRichPane& pane = *window.RichEdit1;
    ClickRow(window, RowOf(window, "cat"));
    ClickRow(window, RowOf(window, "dog"));
    // "dog\nanjing\n\ncat\nkucing\n"
    for (int position : {0, 2, 12, 14}) {
      QCOMPARE(pane.StyleAt(position), TFontStyles(fsBold | fsUnderline));
    }
    for (int position : {4, 9, 16, 21}) {
      QCOMPARE(pane.StyleAt(position), TFontStyles(0));
    }
  }

  void meaningsAreTidiedAndKeepTheirLineBreaks() {
    TWindowFixture fixture;
    fixture.WriteEnglish({{"drink", "  air   minum "},
                          {"empty", ""},
                          {"lines", "one\r\ntwo\nthree"},
                          {"na\xEFve", "\x80 5 \x93quoted\x94"}});
    fixture.WriteIndonesian(IndonesianEntries());
    TMainDlg& window = fixture.Open();
    TRichPane& pane = *window.RichEdit1;
    ClickRow(window, 0);
    QCOMPARE(pane.Text(), Lines({"drink", "air minum"}));
    window.Clear1Click();
    ClickRow(window, 1);
    QCOMPARE(pane.Text(), Lines({"empty", ""}));
    window.Clear1Click();
    ClickRow(window, 2);
    QCOMPARE(pane.Text(), Lines({"lines", "one", "two", "three"}));
    QCOMPARE(pane.StyleAt(6), TFontStyles(0));
    QCOMPARE(pane.StyleAt(15), TFontStyles(0));  // the last of the meaning's lines
    window.Clear1Click();
    ClickRow(window, 3);
    // Bytes show as their code page 1252 characters.
    QCOMPARE(pane.Text(), QString::fromUtf8("naïve\n€ 5 “quoted”\n"));
  }

  void tabIntoTheListShowsNothing() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    window.RichEdit1->setFocus();
    QTest::keyClick(window.RichEdit1, Qt::Key_Tab);
    QTRY_VERIFY(window.StringGrid1->hasFocus());
    QCOMPARE(window.RichEdit1->LineCount(), 0);
  }

  void outOfRangeIndicesChangeNothing() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    window.ShowEntry(-1);
    window.ShowEntry(static_cast<int>(EnglishEntries().size()));
    QCOMPARE(window.RichEdit1->LineCount(), 0);
    QCOMPARE(window.LastIndex(), -1);
  }

  void showingAnEntryScrollsThePaneToTheTop() {
    TWindowFixture fixture;
    fixture.WriteEnglish(NumberedEntries(200));
    fixture.WriteIndonesian(IndonesianEntries());
    TMainDlg& window = fixture.Open();
    TRichPane& pane = *window.RichEdit1;
    for (int row = 0; row < 60; ++row) {
      window.ShowEntry(row);
    }
    QScrollBar& bar = *pane.verticalScrollBar();
    QTRY_VERIFY(bar.maximum() > 0);
    bar.setValue(bar.maximum());
    window.ShowEntry(59);  // the entry shown last: skipped, no scrolling
    QCOMPARE(bar.value(), bar.maximum());
    window.ShowEntry(100);
    QCOMPARE(bar.value(), 0);
  }

  void thePaneKeepsOnlyTheNewestEntries() {
    TWindowFixture fixture;
    fixture.WriteEnglish(NumberedEntries(MaxPaneEntries + 10));
    fixture.WriteIndonesian(IndonesianEntries());
    TMainDlg& window = fixture.Open();
    {
      TPaneBatch batch(*window.RichEdit1);
      for (int row = 0; row < MaxPaneEntries + 3; ++row) {
        window.ShowEntry(row);
      }
    }
    TRichPane& pane = *window.RichEdit1;
    QCOMPARE(pane.LineCount(), MaxPaneEntries * 3 - 1);
    const QString text = pane.Text();
    QVERIFY(text.startsWith(QStringLiteral("w05002\nmeaning of w05002\n\n")));
    QVERIFY(text.endsWith(QStringLiteral("\nw00003\nmeaning of w00003\n")));
  }

  void doubleClickPutsTheHeadwordIntoTheSearchBox() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    const int row = RowOf(window, "household");
    DoubleClickRow(window, row);
    QCOMPARE(window.Edit1->text(), QStringLiteral("household"));
    QVERIFY(window.StringGrid1->hasFocus());
    QCOMPARE(window.StringGrid1->Row(), row);
  }

  void wheelScrollsTheFocusedListOnly() {
    TWindowFixture fixture;
    fixture.WriteEnglish(NumberedEntries(100));
    fixture.WriteIndonesian(NumberedEntries(3));
    TMainDlg& window = fixture.Open();
    THeadwordGrid& grid = *window.StringGrid1;
    QWidget* wheelTarget = grid.viewport();

    Wheel(wheelTarget, -120);  // the search box has the focus
    QCOMPARE(grid.TopRow(), 0);

    grid.setFocus();
    Wheel(wheelTarget, -120);
    QCOMPARE(grid.TopRow(), 3);
    QCOMPARE(grid.Row(), 0);  // the selection stays
    QCOMPARE(window.RichEdit1->LineCount(), 0);
    Wheel(wheelTarget, 120);
    QCOMPARE(grid.TopRow(), 0);
    for (int notch = 0; notch < 40; ++notch) {
      Wheel(wheelTarget, -120);
    }
    QCOMPARE(grid.TopRow(), 100 - grid.VisibleRowCount());  // the last row at the bottom

    // A list whose rows all fit stays at its top.
    QTest::keyClick(&window, Qt::Key_2, Qt::AltModifier);
    QTRY_COMPARE(window.DictIndex(), 1);
    grid.setFocus();
    Wheel(wheelTarget, -120);
    QCOMPARE(grid.TopRow(), 0);
  }
};

QTEST_MAIN(EntryDisplayTest)
#include "EntryDisplayTest.moc"
