// Go on a phrase, Enter from every control, and the result pane's commands.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "Controls.h"
#include "OpenUrl.h"
#include "RichPane.h"
#include "UiTestSupport.h"

namespace {

const QString kGood = QStringLiteral("good\nbaik, bagus (adj) having desirable qualities\n");
const QString kMorning = QStringLiteral("morning\npagi (n) the first part of the day\n");
const QString kThe = QStringLiteral("the\nitu (art)\n");
const QString kCat = QStringLiteral("cat\nkucing\n");
const QString kSentinel = QStringLiteral("clipboard before");

QString Joined(const QStringList& Entries) {
  return Entries.join(QLatin1Char('\n'));
}

}  // namespace

class PhraseAndCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void goShowsEveryWordInTextOrder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clickedFirst");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("row");
    QTest::newRow("two words") << "good morning"
                               << "" << Joined({kGood, kMorning}) << "good";
    QTest::newRow("a word twice") << "the the"
                                  << "" << kThe << "the";
    QTest::newRow("a word matching nothing between two")
        << "good xylophone morning"
        << "" << Joined({kGood, kMorning}) << "good";
    QTest::newRow("only spaces") << "   "
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("spaces around and between") << "  good    morning  "
                                               << "" << Joined({kGood, kMorning}) << "good";
    QTest::newRow("rightmost entry shown last") << "good morning"
                                                << "morning" << Joined({kGood, kMorning}) << "good";
    QTest::newRow("punctuation and endings") << "(cats, the!"
                                             << "" << Joined({kCat, kThe}) << "cat";
  }

  void goShowsEveryWordInTextOrder() {
    QFETCH(QString, text);
    QFETCH(QString, clickedFirst);
    QFETCH(QString, pane);
    QFETCH(QString, row);
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    window.StringGrid1->SetRow(1);  // the search box has the focus: nothing shown
    if (!clickedFirst.isEmpty()) {
      ClickRow(window, RowOf(window, clickedFirst.toStdString()));
      window.Edit1->setFocus();
    }
    window.Edit1->setText(text);
    QTest::keyClick(window.Edit1, Qt::Key_Return);
    QCOMPARE(window.RichEdit1->Text(), pane);
    QCOMPARE(window.StringGrid1->Row(), row.isEmpty() ? 1 : RowOf(window, row.toStdString()));
  }

  void goOnMoreWordsThanThePaneKeepsShowsWhatEachEntryInTurnWould() {
    // Go skips entries that the pane would drop again at once; the pane must
    // end exactly as if every entry had been shown in turn.
    TEntries entries = NumberedEntries(MaxPaneEntries + 500);
    QStringList words;
    std::vector<int> rightToLeft;
    for (int i = 0; i < MaxPaneEntries + 300; ++i) {
      const int row = (i * 7) % (MaxPaneEntries + 500);
      for (int repeat = 0; repeat < (i % 5 == 0 ? 2 : 1); ++repeat) {
        words << QString::fromStdString(entries[static_cast<size_t>(row)].first);
      }
    }
    for (qsizetype i = words.size(); i-- > 0;) {
      rightToLeft.push_back(words[i].mid(1).toInt());
    }
    auto prepare = [&](TWindowFixture& Fixture) -> TMainDlg& {
      Fixture.WriteEnglish(entries);
      Fixture.WriteIndonesian(IndonesianEntries());
      TMainDlg& window = Fixture.Open();
      window.ShowEntry(3);
      window.ShowEntry(rightToLeft.front());  // the rightmost word's entry is shown last
      return window;
    };
    TWindowFixture goFixture;
    TMainDlg& go = prepare(goFixture);
    go.Edit1->setText(words.join(QLatin1Char(' ')));
    go.Button1Click();

    TWindowFixture eachFixture;
    TMainDlg& each = prepare(eachFixture);
    {
      TPaneBatch batch(*each.RichEdit1);
      for (const int row : rightToLeft) {
        each.ShowEntry(row);
      }
    }
    QCOMPARE(go.RichEdit1->Text(), each.RichEdit1->Text());
    QCOMPARE(go.RichEdit1->LineCount(), MaxPaneEntries * 3 - 1);
    QCOMPARE(go.LastIndex(), each.LastIndex());
    QCOMPARE(go.StringGrid1->Row(), rightToLeft.back());
  }

  void enterRunsGoExceptOnThePaneButtons_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("runsGo");
    for (const char* name : {"Edit1", "StringGrid1", "RichEdit1", "RadioButton1", "Button1"}) {
      QTest::newRow(name) << name << true;
    }
    for (const char* name : {"Button2", "Button3", "Button4"}) {
      QTest::newRow(name) << name << false;
    }
  }

  void enterRunsGoExceptOnThePaneButtons() {
    QFETCH(QString, focus);
    QFETCH(bool, runsGo);
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    window.Edit1->setText(QStringLiteral("cat"));
    QWidget* target = window.findChild<QWidget*>(focus);
    QVERIFY(target != nullptr);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QApplication::clipboard()->setText(kSentinel);
    QTest::keyClick(target, Qt::Key_Return);
    QTRY_COMPARE(window.RichEdit1->Text(), runsGo ? kCat : QString());
    if (!runsGo) {
      // Enter pressed the focused button: Copy All and Copy copy nothing from
      // an empty pane, Clear leaves it empty.
      QCOMPARE(QApplication::clipboard()->text(), kSentinel);
    }
  }

  void copyAllCopiesEverythingAndKeepsTheSelection() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    TRichPane& pane = *window.RichEdit1;
    QApplication::clipboard()->setText(kSentinel);
    window.SelectAll1Click();  // an empty pane copies nothing
    QCOMPARE(QApplication::clipboard()->text(), kSentinel);

    window.ShowEntry(RowOf(window, "cat"));
    window.ShowEntry(RowOf(window, "the"));
    pane.SetSelStart(15);  // "cat" in "the\nitu (art)\n\ncat\nkucing\n"
    pane.SetSelLength(3);
    window.SelectAll1Click();
    QCOMPARE(QApplication::clipboard()->text(), Joined({kThe, kCat}));
    QCOMPARE(pane.SelStart(), 15);
    QCOMPARE(pane.SelLength(), 3);
    QVERIFY(!pane.HideSelection());
  }

  void copyCopiesTheSelectionOnly() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    TRichPane& pane = *window.RichEdit1;
    window.ShowEntry(RowOf(window, "cat"));
    QApplication::clipboard()->setText(kSentinel);
    window.Copy1Click();  // nothing selected
    QCOMPARE(QApplication::clipboard()->text(), kSentinel);
    pane.SetSelStart(4);
    pane.SetSelLength(6);
    window.Copy1Click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kucing"));
  }

  void clearLetsTheLastEntryShowAgain() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    ClickRow(window, RowOf(window, "cat"));
    window.Button4->click();
    QCOMPARE(window.RichEdit1->LineCount(), 0);
    QCOMPARE(window.LastIndex(), -1);
    ClickRow(window, RowOf(window, "cat"));
    QCOMPARE(window.RichEdit1->Text(), kCat);
  }

  void paneShortcutsActOnlyInThePane() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    TRichPane& pane = *window.RichEdit1;
    window.ShowEntry(RowOf(window, "cat"));
    pane.setFocus();
    QTRY_VERIFY(pane.hasFocus());

    QApplication::clipboard()->setText(kSentinel);
    pane.SetSelStart(0);
    pane.SetSelLength(3);
    QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);  // Copy All, not select-all
    QCOMPARE(QApplication::clipboard()->text(), kCat);
    QCOMPARE(pane.SelLength(), 3);
    pane.SetSelStart(4);
    pane.SetSelLength(6);
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kucing"));

    window.Edit1->setFocus();
    QTest::keyClick(window.Edit1, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(pane.Text(), kCat);  // Ctrl+E belongs to the pane
    QTest::keyClick(window.Edit1, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(pane.LineCount(), 0);  // Alt+E presses Clear from anywhere

    window.ShowEntry(RowOf(window, "cat"));
    pane.setFocus();
    QTest::keyClick(&pane, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(pane.LineCount(), 0);
  }

  void bareAcceleratorsWorkWhereNoTextIsTyped() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    window.ShowEntry(RowOf(window, "cat"));
    window.StringGrid1->setFocus();
    QTest::keyClick(window.StringGrid1, Qt::Key_E);
    QTRY_COMPARE(window.RichEdit1->LineCount(), 0);
    window.ShowEntry(RowOf(window, "cat"));
    window.Edit1->setFocus();
    QTest::keyClick(window.Edit1, Qt::Key_E);  // typed text, not Clear
    QTest::qWait(200);
    QCOMPARE(window.RichEdit1->LineCount(), 2);
    QCOMPARE(window.Edit1->text(), QStringLiteral("e"));
    window.Button1->setFocus();
    QTest::keyClick(window.Button1, Qt::Key_F);  // Find: focuses the search box
    QTRY_VERIFY(window.Edit1->hasFocus());
  }

  void contextMenuHoldsTheThreeCommandsInOrder() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    QStringList captions;
    for (const QAction* action : window.PopupMenu1->actions()) {
      captions << action->text() + QLatin1Char('=') + action->shortcut().toString();
    }
    QCOMPARE(captions,
             (QStringList{QStringLiteral("Copy &All=Ctrl+A"), QStringLiteral("&Copy=Ctrl+C"),
                          QStringLiteral("Cl&ear=Ctrl+E")}));
  }

  void linkLabelOpensTheWebPage() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    QStringList opened;
    SetOpenUrlHook([&](const QString& Address) { opened << Address; });
    QTest::mouseClick(window.Label2, Qt::LeftButton);
    SetOpenUrlHook(nullptr);
    QCOMPARE(opened, QStringList{QString::fromLatin1(AuthorWebPage)});
    QVERIFY(opened.front().startsWith(QStringLiteral("https://")));
  }
};

QTEST_MAIN(PhraseAndCommandsTest)
#include "PhraseAndCommandsTest.moc"
