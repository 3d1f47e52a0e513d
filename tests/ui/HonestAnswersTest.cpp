// Telling the user when a word has no entry: the note above the entry Go
// reaches, its suggestions as links and the key that takes the first, the
// search box's warning colour, and the entries of several words together.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "tests/ui/UiTestSupport.h"
#include "ui/platform/HeadwordGrid.h"
#include "ui/platform/RichPane.h"
#include "ui/platform/WarningColour.h"

namespace {

TEntries English() {
  return {
      {"cat", "kucing"},
      {"good", "baik"},
      {"good morning", "selamat pagi"},
      {"morning", "pagi"},
      {"morning star", "bintang timur"},
      {"receive", "menerima"},
      {"recidivist", "residivis"},
      {"relieve", "meringankan"},
      {"star", "bintang"},
      {"xylem", "xilem"},
  };
}

TEntries Indonesian() {
  return {
      {"kasih", "give, love"},
      {"pagi", "morning"},
      {"rumah", "house"},
      {"terima", "receive, accept"},
      {"terima kasih", "thank you (n)"},
  };
}

const QString kRecieveNote =
    QStringLiteral("No entry for \"recieve\". Did you mean: receive, relieve?\n");
const QString kRecidivist = QStringLiteral("recidivist\nresidivis\n");

QString Clipboard() {
  return QApplication::clipboard()->text();
}

void Go(TControls& Ui, const QString& Text) {
  Ui.Edit1.setFocus();
  Ui.Edit1.setText(Text);
  QTest::keyClick(&Ui.Edit1, Qt::Key_Return);
}

// The window on the two small dictionaries above.
TControls& OpenHonest(TWindowFixture& Fixture) {
  Fixture.WriteEnglish(English());
  Fixture.WriteIndonesian(Indonesian());
  return Fixture.Open();
}

// The colour the search box shows, away from its text.
QColor SearchBoxBackground(QLineEdit& Edit) {
  const QImage shot = Edit.grab().toImage();
  return shot.pixelColor(shot.width() - 8, shot.height() / 2);
}

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(50, 50, 50));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(235, 235, 235));
  return dark;
}

}  // namespace

class HonestAnswersTest : public QObject {
  Q_OBJECT

 private slots:
  // The note stands directly above the headword of the entry the word
  // reaches, once per entry shown, and Copy All copies it as its own line.
  void goPutsANoteAboveTheEntryOfAWordWithoutOne_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clickedFirst");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("row");
    QTest::newRow("suggestions") << "recieve"
                                 << "" << kRecieveNote + kRecidivist << "recidivist";
    QTest::newRow("no suggestion: the nearest headword")
        << "xyzzyq"
        << ""
        << "No entry for \"xyzzyq\"; nearest: xylem\nxylem\nxilem\n"
        << "xylem";
    QTest::newRow("the word as typed, without what the search sets aside")
        << "(Recieve,"
        << ""
        << "No entry for \"Recieve\". Did you mean: receive, relieve?\n" + kRecidivist
        << "recidivist";
    QTest::newRow("beside a word with an entry")
        << "good recieve"
        << ""
        << "good\nbaik\n\n" + kRecieveNote + kRecidivist << "good";
    QTest::newRow("a repeat the pane skips has no note")
        << "recieve recieve"
        << "" << kRecieveNote + kRecidivist << "recidivist";
    QTest::newRow("the entry reached was shown last: no note either")
        << "recieve"
        << "recidivist" << kRecidivist << "recidivist";
    QTest::newRow("a word with an entry shows it as before") << "Good!"
                                                             << ""
                                                             << "good\nbaik\n"
                                                             << "good";
    QTest::newRow("a word that reaches nothing shows nothing") << "123 ,,"
                                                               << ""
                                                               << ""
                                                               << "";
  }

  void goPutsANoteAboveTheEntryOfAWordWithoutOne() {
    QFETCH(QString, text);
    QFETCH(QString, clickedFirst);
    QFETCH(QString, pane);
    QFETCH(QString, row);
    TWindowFixture fixture;
    TControls& ui = OpenHonest(fixture);
    ui.StringGrid1.SetRow(3);
    if (!clickedFirst.isEmpty()) {
      ClickRow(ui.StringGrid1, fixture.RowOf(clickedFirst.toStdString()));
    }
    Go(ui, text);
    QCOMPARE(PaneText(ui.RichEdit1), pane);
    QCOMPARE(ui.StringGrid1.Row(), row.isEmpty() ? 3 : fixture.RowOf(row.toStdString()));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(&ui.Button2, Qt::LeftButton);  // Copy All
    QCOMPARE(Clipboard(), pane.isEmpty() ? QStringLiteral("before") : pane);
    // The rich copy keeps the styles but no link: it would lead nowhere.
    QVERIFY(!QApplication::clipboard()->mimeData()->html().contains(QStringLiteral("<a ")));
  }

  // The note is italic; its suggestions are links, underlined, and nothing
  // else in the pane is one.
  void theNoteIsItalicAndItsSuggestionsAreLinks() {
    TWindowFixture fixture;
    TControls& ui = OpenHonest(fixture);
    Go(ui, QStringLiteral("recieve"));
    const QString pane = PaneText(ui.RichEdit1);
    const int receive = static_cast<int>(pane.indexOf(QStringLiteral("receive,")));
    const int relieve = static_cast<int>(pane.indexOf(QStringLiteral("relieve?")));
    const int noteEnd = static_cast<int>(kRecieveNote.size()) - 1;
    for (int position = 0; position < static_cast<int>(pane.size()) - 1; ++position) {
      if (pane[position] == QLatin1Char('\n')) {
        continue;
      }
      const bool inReceive = position >= receive && position < receive + 7;
      const bool inRelieve = position >= relieve && position < relieve + 7;
      TFontStyles expected;
      if (position < noteEnd) {
        expected = (inReceive || inRelieve) ? TFontStyles(fsItalic | fsUnderline) : fsItalic;
      } else if (position < noteEnd + 1 + 10) {
        expected = fsBold | fsUnderline;  // the headword "recidivist"
      }
      QCOMPARE(StylesAt(ui.RichEdit1, position), expected);
      QCOMPARE(HrefAt(ui.RichEdit1, position).isEmpty(), !inReceive && !inRelieve);
    }
    QVERIFY(HrefAt(ui.RichEdit1, receive) != HrefAt(ui.RichEdit1, relieve));
    QVERIFY(ui.RichEdit1.isReadOnly());
  }

  // A suggestion too long to be laid out without breaks is still a link over
  // exactly its characters, and leads to its entry.
  void aLongSuggestionIsOneLink() {
    const std::string headword = std::string(70, 'a') + std::string(30, 'b');
    // The search reaches the first headword with the longest beginning in
    // common, which the note names as nearest.
    const std::string nearest = std::string(70, 'a') + std::string(10, 'b') + "a";
    std::string typed = headword;
    typed[80] = 'c';
    TWindowFixture fixture;
    fixture.WriteEnglish({{nearest, "lain"}, {headword, "panjang"}});
    fixture.WriteIndonesian(Indonesian());
    TControls& ui = fixture.Open();
    Go(ui, QString::fromStdString(typed));
    const QString shown = PaneText(ui.RichEdit1);
    QCOMPARE(QString(shown).remove(QChar(0x200B)),
             QString::fromStdString("No entry for \"" + typed + "\". Did you mean: " + headword +
                                    "?\n" + nearest + "\nlain\n"));
    QString linked;
    for (int position = 0; position < static_cast<int>(shown.size()); ++position) {
      if (!HrefAt(ui.RichEdit1, position).isEmpty()) {
        linked += shown[position];
      }
    }
    QCOMPARE(linked.remove(QChar(0x200B)), QString::fromStdString(headword));
    ClickPaneAt(ui.RichEdit1, static_cast<int>(shown.indexOf(QStringLiteral("mean: "))) + 10);
    QVERIFY(PaneText(ui.RichEdit1)
                .remove(QChar(0x200B))
                .startsWith(QString::fromStdString(headword + "\npanjang\n\nNo entry")));
    QCOMPARE(ui.StringGrid1.Row(), 1);
  }

  // A click on a suggestion shows its entry on top and moves the list there,
  // however many entries came after the note; the rest of the note, and a
  // link gone with a Clear, do nothing.
  void clickingASuggestionShowsItsEntry() {
    TWindowFixture fixture;
    TControls& ui = OpenHonest(fixture);
    TRichPane& pane = ui.RichEdit1;
    Go(ui, QStringLiteral("recieve"));
    const QString noted = kRecieveNote + kRecidivist;

    ClickPaneAt(pane, 3);  // "No entry"
    QCOMPARE(PaneText(pane), noted);
    ClickPaneAt(pane, static_cast<int>(kRecieveNote.indexOf(QStringLiteral("relieve"))) + 2);
    const QString relieve = QStringLiteral("relieve\nmeringankan\n\n");
    QCOMPARE(PaneText(pane), relieve + noted);
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("relieve"));
    QVERIFY(ui.RadioButton1.isChecked());

    ClickRow(ui.StringGrid1, fixture.RowOf("cat"));
    ClickRow(ui.StringGrid1, fixture.RowOf("star"));
    const QString before = PaneText(pane);
    const int receive = static_cast<int>(before.indexOf(QStringLiteral("receive,")));
    ClickPaneAt(pane, receive + 2);
    QCOMPARE(PaneText(pane), QStringLiteral("receive\nmenerima\n\n") + before);
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("receive"));

    QTest::mouseClick(&ui.Button4, Qt::LeftButton);  // Clear
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
    QCOMPARE(PaneText(pane), QString());
    Go(ui, QStringLiteral("recieve"));
    ClickPaneAt(pane, static_cast<int>(kRecieveNote.indexOf(QStringLiteral("receive,"))) + 2);
    QCOMPARE(PaneText(pane), QStringLiteral("receive\nmenerima\n\n") + noted);
  }

  // A link leads into the dictionary it was made in, selecting it through its
  // radio button first; the pane keeps what it shows.
  void aLinkSelectsItsOwnDictionary() {
    TWindowFixture fixture;
    TControls& ui = OpenHonest(fixture);
    TRichPane& pane = ui.RichEdit1;
    Go(ui, QStringLiteral("recieve"));
    QTest::mouseClick(&ui.RadioButton2, Qt::LeftButton);
    QVERIFY(ui.RadioButton2.isChecked());
    Go(ui, QStringLiteral("rumah"));
    const QString before = PaneText(pane);

    ClickPaneAt(pane, static_cast<int>(before.indexOf(QStringLiteral("receive,"))) + 2);
    QVERIFY(ui.RadioButton1.isChecked());
    QCOMPARE(ui.StringGrid1.RowCount(), static_cast<int>(English().size()));
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("receive"));
    QCOMPARE(PaneText(pane), QStringLiteral("receive\nmenerima\n\n") + before);

    // And the other way: a note made in Indonesian to English.
    QTest::keyClick(&ui.Window, Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(ui.RadioButton2.isChecked());
    Go(ui, QStringLiteral("trima"));
    const QString trima = PaneText(pane);
    QVERIFY(trima.startsWith(QStringLiteral(
        "No entry for \"trima\". Did you mean: terima?\nterima\nreceive, accept\n")));
    QTest::mouseClick(&ui.RadioButton1, Qt::LeftButton);
    ClickPaneAt(pane, static_cast<int>(trima.indexOf(QStringLiteral("terima?"))) + 2);
    QVERIFY(ui.RadioButton2.isChecked());
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("terima"));
    // "terima" was shown last in the other dictionary: shown again all the same.
    QCOMPARE(PaneText(pane), QStringLiteral("terima\nreceive, accept\n\n") + trima);
  }

  // F7 takes the first suggestion of the newest note, from the search box or
  // the list, in either dictionary; no note, or a newest note without
  // suggestions, leaves everything as it is.
  void f7TakesTheFirstSuggestionOfTheNewestNote() {
    TWindowFixture fixture;
    TControls& ui = OpenHonest(fixture);
    TRichPane& pane = ui.RichEdit1;
    Go(ui, QStringLiteral("good"));
    QTest::keyClick(&ui.Edit1, Qt::Key_F7);
    QCOMPARE(PaneText(pane), QStringLiteral("good\nbaik\n"));

    Go(ui, QStringLiteral("recieve"));
    const QString noted = PaneText(pane);
    QTest::keyClick(&ui.Edit1, Qt::Key_F7);
    QCOMPARE(PaneText(pane), QStringLiteral("receive\nmenerima\n\n") + noted);
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("receive"));
    QVERIFY(ui.Edit1.hasFocus());
    QTest::keyClick(&ui.Edit1, Qt::Key_F7);  // shown last: not again
    QCOMPARE(PaneText(pane), QStringLiteral("receive\nmenerima\n\n") + noted);

    Go(ui, QStringLiteral("xyzzyq"));
    const QString nearest = PaneText(pane);
    QTest::keyClick(&ui.Edit1, Qt::Key_F7);
    QCOMPARE(PaneText(pane), nearest);

    // From the list, with the other dictionary selected: the switch moves the
    // list to the search box's word, which must add nothing of its own.
    Go(ui, QStringLiteral("recieve"));
    QTest::keyClick(&ui.Window, Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(ui.RadioButton2.isChecked());
    const QString switched = PaneText(pane);
    ui.StringGrid1.setFocus();
    QTest::keyClick(&ui.StringGrid1, Qt::Key_F7);
    QVERIFY(ui.RadioButton1.isChecked());
    QCOMPARE(PaneText(pane), QStringLiteral("receive\nmenerima\n\n") + switched);
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("receive"));
  }

  // While the last word of the search box begins no headword of the selected
  // dictionary, the box warns; the list still moves as before.
  void theSearchBoxWarnsWhileNoHeadwordBeginsWithItsLastWord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("warns");
    QTest::addColumn<QString>("row");
    QTest::newRow("a beginning") << "rec" << false << "receive";
    QTest::newRow("no beginning") << "recz" << true << "receive";
    QTest::newRow("letter case is ignored") << "RELIE" << false << "relieve";
    QTest::newRow("the last word counts") << "good mornz" << true << "good morning";
    QTest::newRow("an earlier word does not") << "mornz good" << false << "morning";
    QTest::newRow("a space after the last word") << "recieve " << true << "recidivist";
    QTest::newRow("punctuation set aside") << "(rec," << false << "receive";
    QTest::newRow("a digit is kept") << "cat9" << true << "cat";
    QTest::newRow("no letter") << "123 ,," << false << "";
    QTest::newRow("empty") << "" << false << "";
  }

  void theSearchBoxWarnsWhileNoHeadwordBeginsWithItsLastWord() {
    QFETCH(QString, text);
    QFETCH(bool, warns);
    QFETCH(QString, row);
    TWindowFixture fixture;
    TControls& ui = OpenHonest(fixture);
    const QColor normal = SearchBoxBackground(ui.Edit1);
    const QColor warning = WarningBase(ui.Window.palette());
    QVERIFY(warning != normal);
    ui.StringGrid1.SetRow(4);
    // Typed after a warning word, so that each case has to clear it too.
    QTest::keyClicks(&ui.Edit1, QStringLiteral("zz"));
    QCOMPARE(SearchBoxBackground(ui.Edit1), warning);
    ui.Edit1.clear();
    QTest::keyClicks(&ui.Edit1, text);
    QCOMPARE(SearchBoxBackground(ui.Edit1), warns ? warning : normal);
    QCOMPARE(ui.StringGrid1.Row(), row.isEmpty() ? 4 : fixture.RowOf(row.toStdString()));
  }

  void theSearchBoxColourFollowsTheDictionary() {
    TWindowFixture fixture;
    TControls& ui = OpenHonest(fixture);
    const QColor normal = SearchBoxBackground(ui.Edit1);
    QTest::keyClicks(&ui.Edit1, QStringLiteral("rumah"));
    QVERIFY(SearchBoxBackground(ui.Edit1) != normal);
    QTest::keyClick(&ui.Window, Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(ui.RadioButton2.isChecked());
    QCOMPARE(SearchBoxBackground(ui.Edit1), normal);
    QTest::mouseClick(&ui.RadioButton1, Qt::LeftButton);
    QVERIFY(ui.RadioButton1.isChecked());
    QVERIFY(SearchBoxBackground(ui.Edit1) != normal);
  }

  // The warning is a red the theme's text stays readable on, light or dark.
  void theWarningColourSuitsLightAndDarkThemes_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }

  void theWarningColourSuitsLightAndDarkThemes() {
    QFETCH(bool, dark);
    // The palette comes back however the case ends.
    const std::unique_ptr<QPalette, void (*)(QPalette*)> original(
        new QPalette(QApplication::palette()), [](QPalette* Palette) {
          QApplication::setPalette(*Palette);
          delete Palette;
        });
    if (dark) {
      QApplication::setPalette(DarkPalette());
    }
    {
      TWindowFixture fixture;
      TControls& ui = OpenHonest(fixture);
      const QColor normal = SearchBoxBackground(ui.Edit1);
      QCOMPARE(normal.lightness() < 128, dark);
      QTest::keyClicks(&ui.Edit1, QStringLiteral("qq"));
      const QColor warning = SearchBoxBackground(ui.Edit1);
      const QColor text = ui.Edit1.palette().color(QPalette::Text);
      QVERIFY2(warning.red() >= warning.green() + 40 && warning.red() >= warning.blue() + 40,
               qPrintable(warning.name()));
      QVERIFY2(ContrastRatio(warning, text) >= 4.5, qPrintable(warning.name()));
      // As light or as dark as the theme's own background.
      QCOMPARE(warning.lightness() > 127, normal.lightness() > 127);
    }
  }

  // Entries of several words come above the entries of their words, as
  // ordinary entries; the words a run covers start no other run. The list
  // moves to the leftmost word's entry, as without runs.
  void goShowsTheEntriesOfRunsOfWords_data() {
    QTest::addColumn<bool>("indonesian");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("row");
    QTest::newRow("terima kasih")
        << true << "terima kasih"
        << "terima kasih\nthank you (n)\n\nterima\nreceive, accept\n\nkasih\ngive, love\n"
        << "terima";
    QTest::newRow("overlapping runs: the first one wins")
        << false << "good morning star"
        << "good morning\nselamat pagi\n\ngood\nbaik\n\nmorning\npagi\n\nstar\nbintang\n"
        << "good";
    QTest::newRow("overlapping runs: a run later in the text")
        << false << "morning star good"
        << "morning star\nbintang timur\n\nmorning\npagi\n\nstar\nbintang\n\ngood\nbaik\n"
        << "morning";
  }

  void goShowsTheEntriesOfRunsOfWords() {
    QFETCH(bool, indonesian);
    QFETCH(QString, text);
    QFETCH(QString, pane);
    QFETCH(QString, row);
    TWindowFixture fixture;
    TControls& ui = OpenHonest(fixture);
    if (indonesian) {
      QTest::mouseClick(&ui.RadioButton2, Qt::LeftButton);
    }
    Go(ui, text);
    QCOMPARE(PaneText(ui.RichEdit1), pane);
    QCOMPARE(StylesAt(ui.RichEdit1, 0), TFontStyles(fsBold | fsUnderline));
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf(row.toStdString()));
    QTest::mouseClick(&ui.Button2, Qt::LeftButton);
    QCOMPARE(Clipboard(), pane);
  }

  // The bound on the pane counts an entry with its note: when the entry goes,
  // its note goes with it, and F7 no longer reaches it.
  void theOldestEntryGoesWithItsNote() {
    TWindowFixture fixture;
    const TEntries entries = NumberedEntries(MaxPaneEntries + 1);
    fixture.WriteEnglish(entries);
    fixture.WriteIndonesian(Indonesian());
    TControls& ui = fixture.Open();
    TRichPane& pane = ui.RichEdit1;
    Go(ui, QStringLiteral("w0000"));
    const QString note = QStringLiteral(
        "No entry for \"w0000\". Did you mean: w00000, w00001, w00002, w00003, w00004?\n"
        "w00000\nmeaning of w00000\n");
    QCOMPARE(PaneText(pane), note);

    QStringList words;
    for (int i = 1; i < MaxPaneEntries; ++i) {
      words << QString::fromStdString(entries[static_cast<size_t>(i)].first);
    }
    Go(ui, words.join(QLatin1Char(' ')));
    QCOMPARE(pane.LineCount(), MaxPaneEntries * 3);
    QVERIFY(PaneText(pane).endsWith(QStringLiteral("\n\n") + note));

    Go(ui, QString::fromStdString(entries.back().first));
    QCOMPARE(pane.LineCount(), MaxPaneEntries * 3 - 1);
    const QString kept = PaneText(pane);
    QVERIFY(!kept.contains(QStringLiteral("No entry")));
    // Go showed the last word's entry first: w04999 is now the oldest.
    QVERIFY(kept.endsWith(QStringLiteral("\n\nw04999\nmeaning of w04999\n")));
    QTest::mouseClick(&ui.Button2, Qt::LeftButton);
    QCOMPARE(Clipboard(), kept);
    QTest::keyClick(&ui.Edit1, Qt::Key_F7);
    QCOMPARE(PaneText(pane), kept);
  }
};

QTEST_MAIN(HonestAnswersTest)
#include "HonestAnswersTest.moc"
