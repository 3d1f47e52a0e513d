// The search box following the typing, and the dictionary switch.
#include <QLineEdit>
#include <QTest>

#include "Controls.h"
#include "RichPane.h"
#include "UiTestSupport.h"

namespace {

TEntries EnglishWithHouses() {
  TEntries entries = EnglishEntries();
  entries.insert(entries.end(), {{"hot", "panas"}, {"hour", "jam"}, {"housing", "perumahan"}});
  return entries;
}

}  // namespace

class SearchTest : public QObject {
  Q_OBJECT

 private slots:
  void theListFollowsTheTypingWithoutTouchingThePane() {
    TWindowFixture fixture;
    fixture.WriteEnglish(EnglishWithHouses());
    fixture.WriteIndonesian(IndonesianEntries());
    TMainDlg& window = fixture.Open();
    THeadwordGrid& grid = *window.StringGrid1;
    const struct {
      const char* Typed;
      const char* Expected;
    } steps[] = {
        {"h", "hot"},   {"o", "hot"},   {"u", "hour"},  // first headword beginning with "hou"
        {"s", "house"}, {"x", "house"},                 // a typo keeps the longest beginning
    };
    for (const auto& step : steps) {
      QTest::keyClicks(window.Edit1, QString::fromLatin1(step.Typed));
      QCOMPARE(grid.Row(), RowOf(window, step.Expected));
    }
    QCOMPARE(window.RichEdit1->LineCount(), 0);
    QVERIFY(window.Edit1->hasFocus());

    const int row = grid.Row();
    window.Edit1->clear();  // deleting all text leaves the list
    QCOMPARE(grid.Row(), row);
  }

  void leadingDigitsAndSpacesAreSkipped() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    for (const char* typed : {"12 water", "  water", "(water"}) {
      window.StringGrid1->SetRow(0);
      window.Edit1->setText(QString::fromLatin1(typed));
      QCOMPARE(window.StringGrid1->Row(), RowOf(window, "water"));
    }
    window.StringGrid1->SetRow(3);
    window.Edit1->setText(QStringLiteral("123 "));  // no letter: the list stays
    QCOMPARE(window.StringGrid1->Row(), 3);
  }

  void charactersOutsideTheCodePageMatchNoLetter() {
    TWindowFixture fixture;
    fixture.WriteEnglish({{"a", "1"}, {"house", "rumah"}, {"ho", "2"}, {"na\xEFve", "naif"}});
    fixture.WriteIndonesian(IndonesianEntries());
    TMainDlg& window = fixture.Open();
    window.Edit1->setText(QString::fromUtf8("hoΩse"));  // Greek omega
    QCOMPARE(window.StringGrid1->Row(), RowOf(window, "ho"));
    window.Edit1->setText(QString::fromUtf8("naïve"));
    QCOMPARE(window.StringGrid1->Row(), RowOf(window, "na\xEFve"));
  }

  void switchingDictionariesRepeatsTheSearch() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    ClickRow(window, RowOf(window, "cat"));
    window.Edit1->setFocus();
    QTest::keyClicks(window.Edit1, QStringLiteral("rumah"));
    QTest::keyClick(window.Edit1, Qt::Key_2, Qt::AltModifier);
    QTRY_COMPARE(window.DictIndex(), 1);
    QVERIFY(window.RadioButton2->isChecked());
    QVERIFY(window.RadioButton2->hasFocus());  // the accelerator moves the focus
    QCOMPARE(window.StringGrid1->RowCount(), static_cast<int>(IndonesianEntries().size()));
    QCOMPARE(window.StringGrid1->Row(), RowOf(window, "rumah"));
    QCOMPARE(window.LastIndex(), -1);
    QCOMPARE(window.RichEdit1->LineCount(), 2);  // the pane keeps the English entry

    // "1" alone switches back while the focus is on a radio button.
    QTest::keyClick(window.RadioButton2, Qt::Key_1);
    QTRY_COMPARE(window.DictIndex(), 0);
    // No English headword begins with "r": the list stays on its row.
    QCOMPARE(window.StringGrid1->Row(), 5);
  }

  void switchingWithAnEmptySearchBoxKeepsTheRowWithinTheList() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    window.StringGrid1->SetRow(8);
    window.RadioButton2->click();
    QCOMPARE(window.DictIndex(), 1);
    QCOMPARE(window.StringGrid1->Row(), static_cast<int>(IndonesianEntries().size()) - 1);
    QCOMPARE(window.RichEdit1->LineCount(), 0);
  }

  void switchingRedrawsEveryVisibleRow() {
    TWindowFixture fixture;
    TEntries english = NumberedEntries(30);
    TEntries indonesian;
    for (const auto& entry : english) {
      indonesian.emplace_back("i" + entry.first, "x");
    }
    fixture.WriteEnglish(english);
    fixture.WriteIndonesian(indonesian);
    TMainDlg& window = fixture.Open();
    QImage before = window.StringGrid1->viewport()->grab().toImage();
    window.RadioButton2->click();
    QTRY_VERIFY(window.StringGrid1->viewport()->grab().toImage() != before);
    window.RadioButton1->click();
    QTRY_COMPARE(window.StringGrid1->viewport()->grab().toImage(), before);
  }

  void clickingTheCheckedRadioButtonChangesNothing() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    ClickRow(window, RowOf(window, "dog"));
    const int last = window.LastIndex();
    QTest::mouseClick(window.RadioButton1, Qt::LeftButton);
    QCOMPARE(window.DictIndex(), 0);
    QCOMPARE(window.LastIndex(), last);
    QCOMPARE(window.StringGrid1->Row(), RowOf(window, "dog"));
  }

  void doubleClickSearchLandsOnTheFirstDuplicate() {
    TWindowFixture fixture;
    fixture.WriteEnglish(
        {{"a", "1"}, {"Bank", "bank (finance)"}, {"bank", "tepi (river)"}, {"c", "3"}});
    fixture.WriteIndonesian(IndonesianEntries());
    TMainDlg& window = fixture.Open();
    THeadwordGrid& grid = *window.StringGrid1;
    DoubleClickRow(window, 2);  // the second "bank"
    QCOMPARE(window.Edit1->text(), QStringLiteral("bank"));
    QCOMPARE(grid.Row(), 1);  // the search selected the first of the duplicates
    // The click showed the second, the search's move showed the first above it.
    QCOMPARE(window.RichEdit1->Text(),
             QStringLiteral("Bank\nbank (finance)\n\nbank\ntepi (river)\n"));

    // Double-clicking the row whose headword the box already holds adds nothing.
    DoubleClickRow(window, 1);
    QCOMPARE(window.Edit1->text(), QStringLiteral("Bank"));
  }

  void anEmptyDictionaryRowIgnoresDoubleClicks() {
    TWindowFixture fixture;
    fixture.WriteEnglish({});
    fixture.WriteIndonesian(IndonesianEntries());
    TMainDlg& window = fixture.Open();
    QCOMPARE(window.StringGrid1->RowCount(), 1);
    DoubleClickRow(window, 0);
    QCOMPARE(window.Edit1->text(), QString());
    QCOMPARE(window.RichEdit1->LineCount(), 0);
  }
};

QTEST_MAIN(SearchTest)
#include "SearchTest.moc"
