// The window on the desktop: its command line, lookups handed to it from
// outside, the messages between starts, the text of a selection, the state it
// remembers, and where it looks for each dictionary file.
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sstream>

#include "tests/ui/UiTestSupport.h"
#include "ui/uHandoverMessage.h"
#include "ui/uLaunchOptions.h"
#include "ui/uSelectionText.h"
#include "ui/uWindowIcon.h"
#include "ui/uWindowSettings.h"

// Registers std::string with Qt's meta-type system so that
// malformedHandoverMessagesAreRefused_data can declare a std::string column and QFETCH can read it
// back; without it, those two slots do not compile.
Q_DECLARE_METATYPE(std::string)

namespace {

// Both dictionaries have an entry for "bank"; each of the others is in one.
TEntries English() {
  // The English dictionary the fixture writes: "cat" maps to "kucing", which is a headword of
  // Indonesian(), so a word can be followed from one direction into the other.
  return {{"bank", "bank (n)"}, {"cat", "kucing"}, {"good", "baik"}};
}
TEntries Indonesian() {
  return {{"bank", "bank (n)"}, {"baik", "good (adj)"}, {"kucing", "cat (n)"}};
}

}  // namespace

// QtTest runs each private slot as a test, and a slot named X_data supplies the rows for slot X;
// Q_OBJECT requires the moc include at the end of the file.
class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // The built-in icon draws: the resource is registered and the SVG engine
  // is there.
  void iconDraws() {
    // A null image fails at once; otherwise the loops stop at the first pixel with nonzero alpha,
    // so a pixmap of only transparent pixels also fails.
    const QImage image = VokaboIcon().pixmap(32, 32).toImage();
    QVERIFY(!image.isNull());
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y) {
      for (int x = 0; x < image.width() && !drawn; ++x) {
        drawn = qAlpha(image.pixel(x, y)) != 0;
      }
    }
    QVERIFY(drawn);
  }

  // Out is a prefix of what gets printed and err a substring of the complaint, and an empty value
  // means nothing may be written; direction, words and selection are compared only on rows whose
  // status is kOpenTheWindow.
  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString usage = QStringLiteral("Usage: vokabo [--en | --id]");
    const QString tryHelp = QStringLiteral("Try 'vokabo --help'.");
    QTest::newRow("nothing") << QStringList{} << kOpenTheWindow << kAnyDirection << "" << false
                             << ""
                             << "";
    QTest::newRow("words") << QStringList{"good", "morning"} << kOpenTheWindow << kAnyDirection
                           << "good morning" << false << ""
                           << "";
    // A direction option after the words still counts: "--id" gives direction 1, and "pagi" is
    // kept as the words.
    QTest::newRow("--id after the word")
        << QStringList{"pagi", "--id"} << kOpenTheWindow << 1 << "pagi" << false << ""
        << "";
    // "--" ends the options, so "-ish" is taken as a word and not as an unknown option; "--en"
    // gives direction 0.
    QTest::newRow("--en, -- before a dash")
        << QStringList{"--en", "--", "-ish"} << kOpenTheWindow << 0 << "-ish" << false << ""
        << "";
    QTest::newRow("--selection") << QStringList{"--selection", "--id"} << kOpenTheWindow << 1 << ""
                                 << true << ""
                                 << "";
    QTest::newRow("--help") << QStringList{"--help", "--bogus-later-is-not-read"} << 2
                            << kAnyDirection << "" << false << ""
                            << "unrecognized option";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << kAnyDirection << "" << false << usage << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << kAnyDirection << "" << false
                               << "vokabo "
                               << "";
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << 2 << kAnyDirection << "" << false << ""
        << "vokabo: unrecognized option '--bogus'";
    // Both direction options together are refused with status 2, and the complaint carries the
    // try-help line.
    QTest::newRow("both directions")
        << QStringList{"--en", "--id", "x"} << 2 << kAnyDirection << "" << false << "" << tryHelp;
    QTest::newRow("selection and words")
        << QStringList{"--selection", "x"} << 2 << kAnyDirection << "" << false << ""
        << "--selection takes no words";
  }

  // The QStringList is copied into std::string arguments, and ReadLaunchOptions writes into string
  // streams, so its output can be checked without a console.
  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(int, direction);
    QFETCH(QString, words);
    QFETCH(bool, selection);
    QFETCH(QString, out);
    QFETCH(QString, err);
    std::vector<std::string> args;
    for (const QString& argument : arguments) {
      args.push_back(argument.toStdString());
    }
    TLaunchOptions options;
    std::ostringstream outStream;
    std::ostringstream errStream;
    QCOMPARE(ReadLaunchOptions(args, options, outStream, errStream), status);
    const QString printed = QString::fromStdString(outStream.str());
    const QString complained = QString::fromStdString(errStream.str());
    QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
    QVERIFY2(err.isEmpty() ? complained.isEmpty() : complained.contains(err),
             qPrintable(complained));
    // Every refused command line, whatever its row expects, must also point to --help.
    if (status == 2) {
      QVERIFY(complained.contains(QStringLiteral("Try 'vokabo --help'.")));
    }
    if (status == kOpenTheWindow) {
      QCOMPARE(options.Direction, direction);
      QCOMPARE(QString::fromStdString(options.Words), words);
      QCOMPARE(options.Selection, selection);
    }
  }

  // Each THandover is encoded with HandoverMessage and decoded again, and it must compare equal;
  // the cases include a message with no text and any direction, a given direction, and UTF-8 text
  // with a multi-byte character.
  void handoverMessagesRoundTrip() {
    for (const THandover& sent :
         {THandover{false, kAnyDirection, ""}, THandover{true, 1, "dimakan"},
          THandover{true, 0, "caf\xc3\xa9 au lait"}, THandover{true, kAnyDirection, "x"}}) {
      THandover read;
      std::string problem;
      QVERIFY2(ReadHandoverMessage(HandoverMessage(sent), read, problem), problem.c_str());
      QVERIFY(read == sent);
    }
  }

  // Each row is a message that ReadHandoverMessage must reject: head is the valid first line, and
  // every row breaks one rule in the lines after it.
  void malformedHandoverMessagesAreRefused_data() {
    QTest::addColumn<std::string>("bytes");
    const std::string head = "vokabo-handover 1\n";
    QTest::newRow("empty") << std::string();
    QTest::newRow("another tag") << std::string("hello 1\nlookup\nany\nx\n");
    QTest::newRow("no last line break") << head + "lookup\nany\nx";
    QTest::newRow("a line too many") << head + "lookup\nany\nx\ny\n";
    QTest::newRow("unknown request") << head + "delete\nany\nx\n";
    QTest::newRow("unknown direction") << head + "lookup\nfr\nx\n";
    QTest::newRow("control character") << head + "lookup\nany\na\tb\n";
    QTest::newRow("raise with text") << head + "raise\nany\nx\n";
    // The text alone is already kMaxHandoverBytes long, so the message as a whole is over the
    // limit.
    QTest::newRow("too long") << head + "lookup\nany\n" + std::string(kMaxHandoverBytes, 'a') +
                                     "\n";
    // The zero byte is appended as a char so that the std::string keeps it; inside a string
    // literal it would end the text.
    QTest::newRow("zero byte") << head + "lookup\nany\na" + '\0' + "b\n";
  }

  void malformedHandoverMessagesAreRefused() {
    QFETCH(std::string, bytes);
    // Read starts filled with a known value, so the last check proves that a refused message
    // leaves it unchanged.
    THandover read{true, 1, "kept"};
    std::string problem;
    QVERIFY(!ReadHandoverMessage(bytes, read, problem));
    QVERIFY(!problem.empty());
    QVERIFY((read == THandover{true, 1, "kept"}));
  }

  void selectionTextIsMadeFitForTheSearchBox() {
    // Each of \r, \n, \t and \x0b becomes one space: "good\r\n\tmorning\x0b" gives "good", three
    // spaces, "morning" and one space.
    QCOMPARE(OutsideText(QStringLiteral("good\r\n\tmorning\x0b"), 200),
             QStringLiteral("good   morning "));
    // The limit is counted in QString units: 300 'a' become 200.
    QCOMPARE(OutsideText(QString(300, QLatin1Char('a')), 200).size(), 200);
    // A character outside the basic plane is kept whole or left out whole.
    const QString pair = QString::fromUcs4(U"\U0001F993");
    // 199 'a' plus a surrogate pair makes 201 units, which is over 200, so the pair goes whole;
    // 198 plus the pair is exactly 200 and is kept.
    QCOMPARE(OutsideText(QString(199, QLatin1Char('a')) + pair, 200),
             QString(199, QLatin1Char('a')));
    QCOMPARE(OutsideText(QString(198, QLatin1Char('a')) + pair, 200),
             QString(198, QLatin1Char('a')) + pair);
  }

  // The direction whose dictionary has an entry of its own for the first word
  // is chosen; with both or neither, or when one is given, it is kept.
  void outsideLookupChoosesTheDirection_data() {
    // startIndonesian switches to direction 2 with Alt+2 before the lookup; shown must be the
    // start of the pane's text.
    QTest::addColumn<bool>("startIndonesian");
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("given");
    QTest::addColumn<bool>("endIndonesian");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Indonesian word")
        << false << "kucing" << kAnyDirection << true << "kucing\ncat (n)\n";
    QTest::newRow("English word back")
        << true << "cat" << kAnyDirection << false << "cat\nkucing\n";
    // "baik" decides on its own, and "cat", an English headword, is not looked at.
    QTest::newRow("first word decides")
        << false << "baik cat" << kAnyDirection << true << "baik\ngood (adj)\n";
    QTest::newRow("both have it") << true << "bank" << kAnyDirection << true << "bank\nbank (n)\n";
    // What Go shows for a word without an entry is the lookup's business.
    QTest::newRow("neither has it") << false << "zzz" << kAnyDirection << false << "";
    // Given direction 0 keeps English even though only Indonesian has "kucing"; an empty shown
    // matches any pane.
    QTest::newRow("given wins") << false << "kucing" << 0 << false << "";
  }

  void outsideLookupChoosesTheDirection() {
    QFETCH(bool, startIndonesian);
    QFETCH(QString, words);
    QFETCH(int, given);
    QFETCH(bool, endIndonesian);
    QFETCH(QString, shown);
    TWindowFixture fixture;
    fixture.WriteEnglish(English());
    fixture.WriteIndonesian(Indonesian());
    TControls& ui = fixture.Open();
    if (startIndonesian) {
      QTest::keyClick(&ui.Window, Qt::Key_2, Qt::AltModifier);
      QTRY_VERIFY(ui.RadioButton2.isChecked());
    }
    // Focus goes to a button first, so the later check shows that LookUpFromOutside itself moved
    // the focus to the search box.
    ui.Button1.setFocus();
    fixture.Window().LookUpFromOutside(words, given);
    QCOMPARE(ui.RadioButton2.isChecked(), endIndonesian);
    QVERIFY(PaneText(ui.RichEdit1).startsWith(shown));
    // Ready for the next word: the box has the focus and its text is selected.
    QTRY_COMPARE(QApplication::focusWidget(), &ui.Edit1);
    QCOMPARE(ui.Edit1.selectedText(), words);
  }

  void settingsRoundTripAndDamageIsIgnored() {
    TTempFolder folder;
    const QString path = QString::fromStdString(folder.Path()) + "/sub/vokabo.conf";
    // The file lies in a "sub" folder that nothing has written yet.
    QVERIFY(!ReadWindowSettings(path));  // none yet: nothing, and quietly
    const TWindowState state{QRect(40, 50, 600, 420), 123, 1};
    WriteWindowSettings(path, state);
    const std::optional<TWindowState> read = ReadWindowSettings(path);
    QVERIFY(read && *read == state);
    // Each text has one fault: missing keys, a negative width, a non-number for x, an unknown
    // direction, or bytes that are not settings at all; each one must read as nothing.
    for (const char* damaged :
         {"[window]\nx=1\n", "[window]\nx=1\ny=2\nwidth=-5\nheight=3\nlist-width=0\ndirection=en\n",
          "[window]\nx=a\ny=2\nwidth=5\nheight=3\nlist-width=0\ndirection=en\n",
          "[window]\nx=1\ny=2\nwidth=5\nheight=3\nlist-width=0\ndirection=fr\n", "\x01\xff[[[\n"}) {
      folder.WriteBytes("sub/vokabo.conf", damaged);
      QVERIFY2(!ReadWindowSettings(path), damaged);
    }
    // Mode 0 makes the file unreadable, so the read must fail without crashing.
    QVERIFY(::chmod(path.toLocal8Bit().constData(), 0) == 0);
    if (::geteuid() != 0) {  // root reads it all the same
      QVERIFY(!ReadWindowSettings(path));
    }
  }

  // There are two 1024x768 screens side by side; the window is moved or shrunk onto the screen
  // that holds most of it: x=5000 ends at 1024-461=563, x=1900 ends at 2048-461=1587, and
  // 3000x2000 becomes the whole first screen.
  void windowIsKeptOnScreen_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("kept");
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("inside") << QRect(10, 20, 461, 388) << QRect(10, 20, 461, 388);
    QTest::newRow("far right") << QRect(5000, 20, 461, 388) << QRect(1024 - 461, 20, 461, 388);
    QTest::newRow("above and left") << QRect(-300, -50, 461, 388) << QRect(0, 0, 461, 388);
    QTest::newRow("larger than the screen") << QRect(0, 0, 3000, 2000) << screen;
    QTest::newRow("mostly on the second screen")
        << QRect(1900, 100, 461, 388) << QRect(2048 - 461, 100, 461, 388);
  }

  void windowIsKeptOnScreen() {
    QFETCH(QRect, window);
    QFETCH(QRect, kept);
    QCOMPARE(KeptOnScreen(window, {QRect(0, 0, 1024, 768), QRect(1024, 0, 1024, 768)}), kept);
  }

  void stateIsAppliedToTheWindow() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    // StateOf reads the window's current state; the default direction is 0.
    TWindowState state = StateOf(fixture.Window());
    QCOMPARE(state.Direction, 0);
    state.Geometry.setSize(QSize(640, 480));
    state.Direction = 1;
    state.ListWidth = 250;
    // The size is applied before the window is shown and waited for; direction and list width are
    // applied after it is shown.
    ApplyBeforeShow(fixture.Window(), state);
    QTRY_COMPARE(ui.Window.size(), QSize(640, 480));
    ApplyAfterShow(fixture.Window(), state);
    QVERIFY(ui.RadioButton2.isChecked());
    QCOMPARE(ui.StringGrid1.width(), 250);
    // The list's single column fills the list's client area.
    QCOMPARE(ui.StringGrid1.ColWidth(), ui.StringGrid1.ClientWidth());
    QCOMPARE(StateOf(fixture.Window()).ListWidth, 250);
    // Beyond the splitter's limits: the list leaves Panel3 its minimum, and a
    // width of 30 or less collapses it.
    fixture.Window().SetListWidth(10000);
    QCOMPARE(ui.Panel3.width(), ui.Splitter1.MinSize());
    fixture.Window().SetListWidth(20);
    QCOMPARE(ui.StringGrid1.width(), 0);
  }

  // Each file comes from the first of the current folder, the user's folder
  // and the installed one that has it; a file in none of them is reported
  // with every place it was looked for.
  void eachFileComesFromTheFirstFolderThatHasIt() {
    // DictionaryFileNames[0] is written to no folder and DictionaryFileNames[1] to both the user
    // and the installed folder, so both the failure report and the order of the search are tested.
    TTempFolder user;
    TTempFolder installed;
    user.WriteDictionary(DictionaryFileNames[1], {{"pagi", "dawn"}});
    installed.WriteDictionary(DictionaryFileNames[1], {{"pagi", "morning"}});
    TWindowFixture fixture;
    fixture.UserFolder = user.Path();
    fixture.InstalledFolder = installed.Path();
    TControls& ui = fixture.Open();
    // Only the missing English file gives a message box; its informative text lists the three
    // places in search order: the fixture's current folder, the user folder, then the installed
    // folder.
    QCOMPARE(fixture.Boxes.size(), size_t{1});
    QCOMPARE(fixture.Boxes[0].Text, QStringLiteral("Failed while opening: en_to_id.dic"));
    QCOMPARE(fixture.Boxes[0].InformativeText,
             QStringLiteral("No such file or directory\nLooked for it at, in turn:\n") +
                 QString::fromStdString(fixture.Folder.File(DictionaryFileNames[0]) + "\n" +
                                        user.File(DictionaryFileNames[0]) + "\n" +
                                        installed.File(DictionaryFileNames[0])));
    // The user folder comes before the installed one, so "pagi" must show "dawn" and not
    // "morning".
    fixture.Window().LookUpFromOutside(QStringLiteral("pagi"), 1);
    QCOMPARE(PaneText(ui.RichEdit1), Lines({"pagi", "dawn"}));
  }
};

// QTEST_MAIN creates the QApplication and runs every private slot of DesktopTest.
QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
