// The search box following the typing, and the dictionary switch.
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "tests/ui/UiTestSupport.h"
#include "ui/platform/Controls.h"
#include "ui/platform/HeadwordGrid.h"
#include "ui/platform/RichPane.h"

namespace {

TEntries EnglishWithHouses() {
  TEntries entries = EnglishEntries();
  entries.insert(entries.end(), {{"hot", "panas"}, {"hour", "jam"}, {"housing", "perumahan"}});
  return entries;
}

// What the screen shows of Widget: its window's pixels as last painted, with
// no repaint forced.
QImage OnScreen(QWidget& Widget) {
  QWidget& window = *Widget.window();
  const QPoint at = Widget.mapTo(&window, QPoint(0, 0));
  return window.screen()
      ->grabWindow(window.winId(), at.x(), at.y(), Widget.width(), Widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// What Widget would show if it were painted now.
QImage Painted(QWidget& Widget) {
  return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class SearchTest : public QObject {
  Q_OBJECT

 private slots:
  void theListFollowsTheTypingWithoutTouchingThePane() {
    TWindowFixture fixture;
    fixture.WriteEnglish(EnglishWithHouses());
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    THeadwordGrid& grid = ui.StringGrid1;
    const struct {
      const char* Typed;
      const char* Expected;
    } steps[] = {
        {"h", "hot"},   {"o", "hot"},   {"u", "hour"},  // first headword beginning with "hou"
        {"s", "house"}, {"x", "house"},                 // a typo keeps the longest beginning
    };
    for (const auto& step : steps) {
      QTest::keyClicks(&ui.Edit1, QString::fromLatin1(step.Typed));
      QCOMPARE(grid.Row(), fixture.RowOf(step.Expected));
    }
    QCOMPARE(ui.RichEdit1.LineCount(), 0);
    QVERIFY(ui.Edit1.hasFocus());

    const int row = grid.Row();
    QTest::keyClick(&ui.Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&ui.Edit1, Qt::Key_Delete);  // deleting all text leaves the list
    QCOMPARE(ui.Edit1.text(), QString());
    QCOMPARE(grid.Row(), row);
  }

  void leadingDigitsAndSpacesAreSkipped() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    for (const char* typed : {"12 water", "  water", "(water"}) {
      ui.StringGrid1.SetRow(0);
      ui.Edit1.setText(QString::fromLatin1(typed));
      QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("water"));
    }
    ui.StringGrid1.SetRow(3);
    ui.Edit1.setText(QStringLiteral("123 "));  // no letter: the list stays
    QCOMPARE(ui.StringGrid1.Row(), 3);
  }

  void charactersOutsideTheCodePageMatchNoLetter() {
    TWindowFixture fixture;
    fixture.WriteEnglish({{"a", "1"}, {"house", "rumah"}, {"ho", "2"}, {"na\xEFve", "naif"}});
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    ui.Edit1.setText(QString::fromUtf8("hoΩse"));  // Greek omega
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("ho"));
    ui.Edit1.setText(QString::fromUtf8("naïve"));
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("na\xEFve"));
  }

  void switchingDictionariesRepeatsTheSearch() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));  // entry 0
    ui.Edit1.setFocus();
    QTest::keyClicks(&ui.Edit1, QStringLiteral("rumah"));
    QTest::keyClick(&ui.Edit1, Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(ui.RadioButton2.isChecked());
    QVERIFY(!ui.RadioButton1.isChecked());
    QVERIFY(ui.RadioButton2.hasFocus());  // the accelerator moves the focus
    QCOMPARE(ui.StringGrid1.RowCount(), static_cast<int>(IndonesianEntries().size()));
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("rumah"));
    QCOMPARE(PaneText(ui.RichEdit1), Lines({"cat", "kucing"}));  // the pane keeps it

    // "1" alone switches back while the focus is on a radio button.
    QTest::keyClick(&ui.RadioButton2, Qt::Key_1);
    QTRY_VERIFY(ui.RadioButton1.isChecked());
    QCOMPARE(ui.StringGrid1.RowCount(), static_cast<int>(EnglishEntries().size()));
    // No English headword begins with "r": the list stays on its row.
    QCOMPARE(ui.StringGrid1.Row(), 5);

    // A switch forgets the entry shown last, whose index named an entry of
    // the other dictionary: entry 0 shows again.
    ClickRow(ui.StringGrid1, 0);
    QCOMPARE(PaneText(ui.RichEdit1), Lines({"cat", "kucing", "", "cat", "kucing"}));
  }

  void switchingWithAnEmptySearchBoxKeepsTheRowWithinTheList() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    ui.StringGrid1.SetRow(8);
    QTest::mouseClick(&ui.RadioButton2, Qt::LeftButton);
    QVERIFY(ui.RadioButton2.isChecked());
    QCOMPARE(ui.StringGrid1.Row(), static_cast<int>(IndonesianEntries().size()) - 1);
    QCOMPARE(ui.RichEdit1.LineCount(), 0);
  }

  // The screen, not a fresh repaint, must show the other dictionary's rows
  // once the switch has been handled.
  void switchingRedrawsEveryVisibleRow() {
    TWindowFixture fixture;
    TEntries english = NumberedEntries(30);
    TEntries indonesian;
    for (const auto& entry : english) {
      indonesian.emplace_back("i" + entry.first, "x");
    }
    fixture.WriteEnglish(english);
    fixture.WriteIndonesian(indonesian);
    TControls& ui = fixture.Open();
    QWidget& rows = *ui.StringGrid1.viewport();
    QTRY_COMPARE(OnScreen(rows), Painted(rows));
    const QImage before = OnScreen(rows);
    QTest::mouseClick(&ui.RadioButton2, Qt::LeftButton);
    QTRY_COMPARE(OnScreen(rows), Painted(rows));
    QVERIFY(OnScreen(rows) != before);
    QTest::mouseClick(&ui.RadioButton1, Qt::LeftButton);
    QTRY_COMPARE(OnScreen(rows), before);
  }

  void clickingTheCheckedRadioButtonChangesNothing() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    const int dog = fixture.RowOf("dog");
    ClickRow(ui.StringGrid1, dog);
    QTest::mouseClick(&ui.RadioButton1, Qt::LeftButton);
    QVERIFY(ui.RadioButton1.isChecked());
    QCOMPARE(ui.StringGrid1.Row(), dog);
    // The entry shown last is still known: clicking it adds nothing.
    ClickRow(ui.StringGrid1, dog);
    QCOMPARE(PaneText(ui.RichEdit1), Lines({"dog", "anjing"}));
  }

  void doubleClickSearchLandsOnTheFirstDuplicate() {
    TWindowFixture fixture;
    fixture.WriteEnglish(
        {{"a", "1"}, {"Bank", "bank (finance)"}, {"bank", "tepi (river)"}, {"c", "3"}});
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    THeadwordGrid& grid = ui.StringGrid1;
    const QString bank = QStringLiteral("Bank\nbank (finance)\n");
    const QString river = QStringLiteral("bank\ntepi (river)\n");
    DoubleClickRow(grid, 2);  // the second "bank"
    QCOMPARE(ui.Edit1.text(), QStringLiteral("bank"));
    QCOMPARE(grid.Row(), 1);  // the search selected the first of the duplicates
    // The click showed the second, the search's move showed the first above it.
    QCOMPARE(PaneText(ui.RichEdit1), bank + "\n" + river);

    // The box already holds this row's headword: no search, the row stays,
    // and only the click's entry is added.
    DoubleClickRow(grid, 2);
    QCOMPARE(ui.Edit1.text(), QStringLiteral("bank"));
    QCOMPARE(grid.Row(), 2);
    QCOMPARE(PaneText(ui.RichEdit1), river + "\n" + bank + "\n" + river);

    // A case variant is another text: the search runs again and lands on the
    // first duplicate, the row clicked.
    DoubleClickRow(grid, 1);
    QCOMPARE(ui.Edit1.text(), QStringLiteral("Bank"));
    QCOMPARE(grid.Row(), 1);
    QCOMPARE(PaneText(ui.RichEdit1), bank + "\n" + river + "\n" + bank + "\n" + river);
  }

  void anEmptyDictionaryRowIgnoresDoubleClicks() {
    TWindowFixture fixture;
    fixture.WriteEnglish({});
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    QCOMPARE(ui.StringGrid1.RowCount(), 1);
    DoubleClickRow(ui.StringGrid1, 0);
    QCOMPARE(ui.Edit1.text(), QString());
    QCOMPARE(ui.RichEdit1.LineCount(), 0);
  }
};

QTEST_MAIN(SearchTest)
#include "SearchTest.moc"
