// Go on a phrase, Enter from every control, and the result pane's commands.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFiles.h"
#include "lookup/uResultHistory.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/platform/Controls.h"
#include "ui/platform/Cp1252Text.h"
#include "ui/platform/HeadwordGrid.h"
#include "ui/platform/RichPane.h"

namespace {

// Each constant is the pane text of one entry: the headword on one line and its definition on the
// next, each ending in a newline. Joined adds one more newline between entries, so shown entries
// are parted by a blank line, as in "good\n...\n\nmorning\n...".
const QString kGood = QStringLiteral("good\nbaik, bagus (adj) having desirable qualities\n");
const QString kMorning = QStringLiteral("morning\npagi (n) the first part of the day\n");
const QString kThe = QStringLiteral("the\nitu (art)\n");
const QString kCat = QStringLiteral("cat\nkucing\n");
const QString kDog = QStringLiteral("dog\nanjing\n");
// Put on the clipboard before a command, so that finding it still there shows the command copied
// nothing.
const QString kSentinel = QStringLiteral("clipboard before");

QString Joined(const QStringList& Entries) {
  return Entries.join(QLatin1Char('\n'));
}

QString Clipboard() {
  return QApplication::clipboard()->text();
}

// The English dictionary the window loaded, loaded again for the test.
std::unique_ptr<TDictionary> English(const TWindowFixture& Fixture) {
  auto dictionary = std::make_unique<TDictionary>();
  // qFatal ends the run instead of returning a dictionary that failed to load, so callers never
  // check the result.
  if (!dictionary->LoadFromFile(Fixture.Folder.File(DictionaryFileNames[0]))) {
    qFatal("cannot load the English dictionary");
  }
  return dictionary;
}

}  // namespace

// Each test builds its own TWindowFixture and opens a fresh window, so no pane, row or clipboard
// check depends on an earlier test.
class PhraseAndCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void goShowsEveryWordInTextOrder_data() {
    // Columns: the text typed, a headword whose row is clicked first (empty for none), the pane
    // text expected after Go, and the headword whose row the grid ends on (empty meaning row 1,
    // where the test leaves it).
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clickedFirst");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("row");
    // The pane lists entries in the phrase's order, and the grid ends on the leftmost word's row.
    QTest::newRow("two words") << "good morning"
                               << "" << Joined({kGood, kMorning}) << "good";
    // A repeated word adds its entry only once.
    QTest::newRow("a word twice") << "the the"
                                  << "" << kThe << "the";
    QTest::newRow("a word matching nothing between two")
        << "good xylophone morning"
        << "" << Joined({kGood, kMorning}) << "good";
    // No word at all: the pane stays empty and the grid keeps row 1.
    QTest::newRow("only spaces") << "   "
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("spaces around and between") << "  good    morning  "
                                               << "" << Joined({kGood, kMorning}) << "good";
    // "morning" is already the last entry shown, so Go's first word, the rightmost, adds nothing;
    // "good" then goes on top.
    QTest::newRow("rightmost entry shown last") << "good morning"
                                                << "morning" << Joined({kGood, kMorning}) << "good";
    // "cats" has no entry of its own: a note above the entry it reaches.
    QTest::newRow("punctuation and endings")
        << "(cats, the!"
        << ""
        << Joined({QStringLiteral("No entry for \"cats\". Did you mean: cat?\n") + kCat, kThe})
        << "cat";
  }

  void goShowsEveryWordInTextOrder() {
    QFETCH(QString, text);
    QFETCH(QString, clickedFirst);
    QFETCH(QString, pane);
    QFETCH(QString, row);
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    // This row is the expected end row whenever the data's row column is empty.
    ui.StringGrid1.SetRow(1);  // the search box has the focus: nothing shown
    if (!clickedFirst.isEmpty()) {
      ClickRow(ui.StringGrid1, fixture.RowOf(clickedFirst.toStdString()));
      // Clicking moved the focus to the grid; Return must reach the search box again to run Go.
      ui.Edit1.setFocus();
    }
    ui.Edit1.setText(text);
    QTest::keyClick(&ui.Edit1, Qt::Key_Return);
    QCOMPARE(PaneText(ui.RichEdit1), pane);
    QCOMPARE(ui.StringGrid1.Row(), row.isEmpty() ? 1 : fixture.RowOf(row.toStdString()));
  }

  // Go skips entries that the pane would drop again at once; the pane must
  // end as the result history does when every entry is shown in turn.
  void goOnMoreWordsThanThePaneKeepsShowsWhatEachEntryInTurnWould() {
    const TEntries entries = NumberedEntries(MaxPaneEntries + 500);
    QStringList words;
    std::vector<int32_t> rightToLeft;
    for (int i = 0; i < MaxPaneEntries + 300; ++i) {
      // Rows are picked in steps of 7, wrapping around the entry count.
      const int row = (i * 7) % (MaxPaneEntries + 500);
      // Every fifth word is written twice in a row, so Go also meets adjacent duplicates.
      for (int repeat = 0; repeat < (i % 5 == 0 ? 2 : 1); ++repeat) {
        words << QString::fromStdString(entries[static_cast<size_t>(row)].first);
      }
    }
    for (qsizetype i = words.size(); i-- > 0;) {
      // Go works from the rightmost word leftward. The number after each headword's first
      // character is taken as that entry's row, giving the order in which `expected` is replayed.
      rightToLeft.push_back(words[i].mid(1).toInt());
    }
    TWindowFixture fixture;
    fixture.WriteEnglish(entries);
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    const std::unique_ptr<TDictionary> english = English(fixture);
    const TDictionaryEntrySource source(*english);
    // Same capacity as the pane, so replaying every entry on this history drops the same old
    // entries the pane must drop.
    TResultHistory expected(MaxPaneEntries);
    // Entry 3, then the rightmost word's entry, are in the pane before Go.
    ui.StringGrid1.setFocus();
    // Showing the rightmost word's entry last makes Go's first word a repeat of the last entry,
    // which must add nothing.
    for (const int32_t row : {3, rightToLeft.front()}) {
      ui.StringGrid1.SetRow(row);
      expected.Show(source, row);
    }
    QCOMPARE(PaneText(ui.RichEdit1), TextFromBytes(expected.Text()));

    ui.Edit1.setFocus();
    ui.Edit1.setText(words.join(QLatin1Char(' ')));
    QTest::keyClick(&ui.Edit1, Qt::Key_Return);
    for (const int32_t row : rightToLeft) {
      expected.Show(source, row);
    }
    // Each entry takes two lines, and entries are parted by one blank line: two entries give "a",
    // "b", "", "c", "d" = 2*3-1 = 5 lines. A full pane therefore has MaxPaneEntries*3-1 lines.
    QCOMPARE(ui.RichEdit1.LineCount(), MaxPaneEntries * 3 - 1);
    QCOMPARE(PaneText(ui.RichEdit1), TextFromBytes(expected.Text()));
    // The last entry Go shows is the leftmost word's, so the grid ends on its row.
    QCOMPARE(ui.StringGrid1.Row(), rightToLeft.back());
    // The entry shown last is the leftmost word's: clicking its row adds nothing.
    ClickRow(ui.StringGrid1, ui.StringGrid1.Row());
    QCOMPARE(ui.RichEdit1.LineCount(), MaxPaneEntries * 3 - 1);
  }

  // The pane shows, Copy All copies and Copy copies of it exactly the entries
  // of the phrase, code page 1252 bytes 0x80-0x9F as their characters and the
  // no-break space 0xA0 kept, where runs of spaces become one.
  void paneAndClipboardHoldThePhrasesEntriesAsTheyRead() {
    TWindowFixture fixture;
    // Definitions hold raw code page bytes and runs of spaces; `expected` below shows what each
    // must become in the pane.
    fixture.WriteEnglish({{"euro", "\x80 5  \x85 \x8A\x9F"},
                          {"nbsp",
                           "satu\xA0"
                           "dua  \xA0 tiga"},
                          {"quote", "\x93kutip\x94\xA0"},
                          {"the", "itu"}});
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    const std::string phrase = "quote nbsp euro the";
    ui.Edit1.setText(QString::fromLatin1(phrase));
    QTest::keyClick(&ui.Edit1, Qt::Key_Return);

    // Last word first, each at the top: the phrase's order from the top.
    const QString expected = QString::fromUtf8(
        "quote\n\u201Ckutip\u201D\u00A0\n\n"
        "nbsp\nsatu\u00A0dua \u00A0 tiga\n\n"
        "euro\n\u20AC 5 \u2026 \u0160\u0178\n\n"
        "the\nitu\n");

    QCOMPARE(PaneText(ui.RichEdit1), expected);
    // A Copy All that copied nothing would leave this text, and the comparison would fail.
    QApplication::clipboard()->setText(kSentinel);
    QTest::mouseClick(&ui.Button2, Qt::LeftButton);
    QCOMPARE(Clipboard(), expected);

    // The part runs from inside one definition across the blank line into the next headword, so
    // Copy must keep both the newlines and the no-break space.
    const QString part = QString::fromUtf8("satu\u00A0dua \u00A0 tiga\n\neuro");
    // The index within the expected text is used as the pane position, which holds because the
    // pane text equals `expected`.
    ui.RichEdit1.SetSelStart(static_cast<int>(expected.indexOf(part)));
    ui.RichEdit1.SetSelLength(static_cast<int>(part.size()));
    QTest::mouseClick(&ui.Button3, Qt::LeftButton);
    QCOMPARE(Clipboard(), part);
  }

  // With content in the pane and a word selected, each button's effect shows.
  void enterPressesTheFocusedPaneButtonOrGo_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("clipboard");
    // Go with "cat" in the box puts "cat" on top of the shown "dog".
    const QString afterGo = Joined({kCat, kDog});
    // Return on these controls runs Go and leaves the clipboard alone.
    for (const char* name : {"Edit1", "StringGrid1", "RichEdit1", "RadioButton1", "Button1"}) {
      QTest::newRow(name) << name << afterGo << kSentinel;
    }
    // Return on Copy All copies the whole pane and changes nothing in it.
    QTest::newRow("Button2 (Copy All)") << "Button2" << kDog << kDog;
    QTest::newRow("Button3 (Copy)") << "Button3" << kDog << QStringLiteral("anjing");
    // A null QString compares equal to the empty pane text.
    QTest::newRow("Button4 (Clear)") << "Button4" << QString() << kSentinel;
  }

  void enterPressesTheFocusedPaneButtonOrGo() {
    QFETCH(QString, focus);
    QFETCH(QString, pane);
    QFETCH(QString, clipboard);
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    // Setting the text does not run Go; only Return does, in the test method.
    ui.Edit1.setText(QStringLiteral("cat"));
    ClickRow(ui.StringGrid1, fixture.RowOf("dog"));
    QCOMPARE(PaneText(ui.RichEdit1), kDog);
    // Offset 4 skips "dog\n".
    ui.RichEdit1.SetSelStart(4);  // "anjing"
    ui.RichEdit1.SetSelLength(6);
    QWidget* target = ui.Window.findChild<QWidget*>(focus);
    QVERIFY(target != nullptr);
    target->setFocus();
    // QTRY_VERIFY waits, since the focus may change only once events are processed.
    QTRY_VERIFY(target->hasFocus());
    QApplication::clipboard()->setText(kSentinel);
    QTest::keyClick(target, Qt::Key_Return);
    QTRY_COMPARE(PaneText(ui.RichEdit1), pane);
    QTRY_COMPARE(Clipboard(), clipboard);
  }

  void copyAllCopiesEverythingAndKeepsTheSelection() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    TRichPane& pane = ui.RichEdit1;
    QApplication::clipboard()->setText(kSentinel);
    QTest::mouseClick(&ui.Button2, Qt::LeftButton);  // an empty pane copies nothing
    QCOMPARE(Clipboard(), kSentinel);

    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    ClickRow(ui.StringGrid1, fixture.RowOf("the"));
    // Offset 15 counts "the\n" (4), "itu (art)\n" (10) and the blank line (1).
    pane.SetSelStart(15);  // "cat" in "the\nitu (art)\n\ncat\nkucing\n"
    pane.SetSelLength(3);
    QTest::mouseClick(&ui.Button2, Qt::LeftButton);
    // The entry clicked later is on top.
    QCOMPARE(Clipboard(), Joined({kThe, kCat}));
    QCOMPARE(pane.SelStart(), 15);
    QCOMPARE(pane.SelLength(), 3);
    // The selection stays visible even while the button has the focus.
    QVERIFY(!pane.HideSelection());
  }

  void copyCopiesTheSelectionOnly() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    TRichPane& pane = ui.RichEdit1;
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    QApplication::clipboard()->setText(kSentinel);
    QTest::mouseClick(&ui.Button3, Qt::LeftButton);  // nothing selected
    QCOMPARE(Clipboard(), kSentinel);
    // Offset 4 skips "cat\n"; the 6 characters are the definition.
    pane.SetSelStart(4);
    pane.SetSelLength(6);
    QTest::mouseClick(&ui.Button3, Qt::LeftButton);
    QCOMPARE(Clipboard(), QStringLiteral("kucing"));
  }

  void clearLetsTheLastEntryShowAgain() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    // Without Clear, clicking the entry shown last would add nothing.
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    QTest::mouseClick(&ui.Button4, Qt::LeftButton);
    // A cleared pane has no lines at all, not one empty line.
    QCOMPARE(ui.RichEdit1.LineCount(), 0);
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    QCOMPARE(PaneText(ui.RichEdit1), kCat);
  }

  void paneShortcutsActOnlyInThePane() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    TRichPane& pane = ui.RichEdit1;
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    pane.setFocus();
    QTRY_VERIFY(pane.hasFocus());

    QApplication::clipboard()->setText(kSentinel);
    pane.SetSelStart(0);
    pane.SetSelLength(3);
    QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);  // Copy All, not select-all
    QCOMPARE(Clipboard(), kCat);
    // Ctrl+A copied everything but left the 3-character selection as it was.
    QCOMPARE(pane.SelLength(), 3);
    pane.SetSelStart(4);
    pane.SetSelLength(6);
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QStringLiteral("kucing"));

    ui.Edit1.setFocus();
    // The search box ignores Ctrl+E, and the pane keeps its entry.
    QTest::keyClick(&ui.Edit1, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(PaneText(pane), kCat);  // Ctrl+E belongs to the pane
    QTest::keyClick(&ui.Edit1, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(pane.LineCount(), 0);  // Alt+E presses Clear from anywhere

    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    pane.setFocus();
    // The same shortcut clears the pane once the pane has the focus.
    QTest::keyClick(&pane, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(pane.LineCount(), 0);
  }

  void bareAcceleratorsWorkWhereNoTextIsTyped() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    // A bare E counts as Clear's accelerator only because the grid takes no typed text.
    QTest::keyClick(&ui.StringGrid1, Qt::Key_E);
    QVERIFY(ui.Button4.isDown());  // the accelerator presses the button at once
    QTRY_COMPARE(ui.RichEdit1.LineCount(), 0);
    // The button is released later, through the event loop.
    QTRY_VERIFY(!ui.Button4.isDown());

    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    ui.Edit1.setFocus();
    QTest::keyClick(&ui.Edit1, Qt::Key_E);  // typed text, not Clear
    QVERIFY(!ui.Button4.isDown());
    // The "cat" entry's two lines are still there.
    QCOMPARE(ui.RichEdit1.LineCount(), 2);
    QCOMPARE(ui.Edit1.text(), QStringLiteral("e"));
    ui.Button1.setFocus();
    // A bare F on a button works like the E on the grid, since a button takes no typed text.
    QTest::keyClick(&ui.Button1, Qt::Key_F);  // Find: focuses the search box
    QTRY_VERIFY(ui.Edit1.hasFocus());
  }

  void contextMenuHoldsTheThreeCommandsInOrder() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    // The three commands come first; the speech items follow them.
    QStringList captions;
    // Only the first three actions are checked, so speech items added after them do not affect
    // this test.
    const QList<QAction*> actions = ui.PopupMenu1.actions().mid(0, 3);
    for (const QAction* action : actions) {
      // Each caption reads as object name, text with its & accelerator marker, then "=" and the
      // shortcut.
      captions << action->objectName() + QLatin1Char(' ') + action->text() + QLatin1Char('=') +
                      action->shortcut().toString();
    }
    QCOMPARE(captions, (QStringList{QStringLiteral("SelectAll1 Copy &All=Ctrl+A"),
                                    QStringLiteral("Copy1 &Copy=Ctrl+C"),
                                    QStringLiteral("Clear1 Cl&ear=Ctrl+E")}));
  }

  void linkLabelOpensTheWebPage() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    QTest::mouseClick(&ui.Label2, Qt::LeftButton);
    // Clicking the label must give exactly one URL, the web page.
    QCOMPARE(fixture.OpenedUrls, QStringList{QString::fromLatin1(AuthorWebPage)});
    QVERIFY(fixture.OpenedUrls.front().startsWith(QStringLiteral("https://")));
  }
};

// QTEST_MAIN creates the application and runs every private slot, feeding each test from its _data
// slot, one row at a time.
QTEST_MAIN(PhraseAndCommandsTest)
#include "PhraseAndCommandsTest.moc"
