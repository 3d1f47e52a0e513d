// Speak: what is said, in which voice, and how the speech program is run. A
// stand-in espeak-ng first on PATH records each call's process id and
// arguments; it can stay running to stand for a long utterance.
#include <signal.h>
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <iterator>
#include <optional>
#include <string>

#include "tests/ui/UiTestSupport.h"
#include "ui/uWindowSettings.h"

namespace {

struct TCall {
  qint64 Pid = 0;
  QStringList Arguments;
};

// PATH for as long as it lives.
class TPathSetting {
 public:
  explicit TPathSetting(const QByteArray& Path) : FOld(qgetenv("PATH")) { qputenv("PATH", Path); }
  ~TPathSetting() { qputenv("PATH", FOld); }

 private:
  QByteArray FOld;
};

// A folder with a stand-in espeak-ng, first on PATH while it lives.
class TStandIn {
 public:
  // Seconds: how long each call stays running after recording itself.
  explicit TStandIn(int Seconds = 0)
      : FPath(QByteArray::fromStdString(FFolder.Path()) + ":" + qgetenv("PATH")) {
    QDir().mkpath(RecordFolder());
    // One file a call, named by the time it came, written whole before it
    // gets its name so that it is never read half-written.
    const std::string script =
        "#!/bin/bash\n"
        "record=" +
        RecordFolder().toStdString() +
        "/$(date +%s%N)\n"
        "printf '%s\\0' \"$$\" \"$@\" > \"$record.part\"\n"
        "mv \"$record.part\" \"$record.call\"\n"
        "exec sleep " +
        std::to_string(Seconds) + "\n";
    const std::string program = FFolder.WriteBytes("espeak-ng", script);
    ::chmod(program.c_str(), 0755);
  }

  QString RecordFolder() const { return QString::fromStdString(FFolder.Path()) + "/calls"; }

  // The calls so far, oldest first.
  QList<TCall> Calls() const {
    QList<TCall> calls;
    const QDir folder(RecordFolder());
    for (const QString& name :
         folder.entryList({QStringLiteral("*.call")}, QDir::Files, QDir::Name)) {
      QFile file(folder.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) {
        continue;
      }
      QList<QByteArray> fields = file.readAll().split('\0');
      fields.removeLast();  // after the last NUL
      TCall call;
      call.Pid = fields.isEmpty() ? 0 : fields.takeFirst().toLongLong();
      for (const QByteArray& field : fields) {
        call.Arguments << QString::fromUtf8(field);
      }
      calls << call;
    }
    return calls;
  }

  // The only call's arguments; empty when there is not exactly one.
  QStringList OnlyCall() const {
    const QList<TCall> calls = Calls();
    return calls.size() == 1 ? calls.front().Arguments : QStringList();
  }

 private:
  TTempFolder FFolder;
  TPathSetting FPath;
};

bool Running(qint64 Pid) {
  return ::kill(static_cast<pid_t>(Pid), 0) == 0 || errno != ESRCH;
}

QStringList Said(const char* Voice, const QString& Text) {
  return {QStringLiteral("-v"), QString::fromLatin1(Voice), QStringLiteral("-b"),
          QStringLiteral("1"),  QStringLiteral("--"),       Text};
}

QAction& Action(TControls& Ui, const char* Name) {
  return *Ui.Window.findChild<QAction*>(QString::fromLatin1(Name));
}

void Go(TControls& Ui, const QString& Words) {
  Ui.Edit1.setFocus();
  Ui.Edit1.setText(Words);
  QTest::keyClick(&Ui.Edit1, Qt::Key_Return);
}

void SelectDirection(TControls& Ui, int Direction) {
  QTest::keyClick(&Ui.Window, Direction == 1 ? Qt::Key_2 : Qt::Key_1, Qt::AltModifier);
  QTRY_VERIFY((Direction == 1 ? Ui.RadioButton2 : Ui.RadioButton1).isChecked());
}

// Selects Length characters of the pane from the Occurrence'th (from 0)
// place where Part stands.
void SelectInPane(TRichPane& Pane, const QString& Part, int Occurrence = 0, int Length = -1) {
  const QString text = PaneText(Pane);
  qsizetype at = -1;
  for (int k = 0; k <= Occurrence; ++k) {
    at = text.indexOf(Part, at + 1);
  }
  QVERIFY2(at >= 0, qPrintable(Part));
  Pane.SetSelStart(static_cast<int>(at));
  Pane.SetSelLength(Length < 0 ? static_cast<int>(Part.size()) : Length);
}

// Both dictionaries in one: the English entries and the Indonesian ones,
// with meanings that say which entry they belong to.
TEntries English() {
  return {{"cat", "kucing"}, {"good", "baik, bagus (adj) having desirable qualities"}};
}
TEntries Indonesian() {
  return {{"anjing", "dog (n)"}, {"bagus", "good, fine (adj)"}};
}

// Code page 1252's characters for the bytes 0x80 to 0x9F; the five it leaves
// undefined stand for the C1 controls of the same value.
const char16_t kHighControls[] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

class SpeakTest : public QObject {
  Q_OBJECT

 private slots:
  // Speak from the search box (F8 right after Enter), from the pane and from
  // its menu; each entry keeps the language it was looked up in, a headword
  // in its dictionary's source language and a meaning in the other, after
  // the direction has changed as well. A selection is said in the language
  // where it starts.
  void eachTextIsSaidInItsOwnLanguage_data() {
    QTest::addColumn<QString>("selected");  // empty: nothing selected
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("said");
    // The pane, top first: "anjing" (Indonesian to English), then "good".
    QTest::newRow("no selection: the newest headword")
        << QString() << 0 << -1 << Said("id", "anjing");
    QTest::newRow("an Indonesian meaning") << "bagus" << 0 << -1 << Said("id", "bagus");
    QTest::newRow("an English meaning") << "dog" << 0 << -1 << Said("en-us", "dog");
    QTest::newRow("an English headword, after a switch")
        << "good" << 0 << -1 << Said("en-us", "good");
    QTest::newRow("from a headword into its meaning")
        << "good" << 0 << 11 << Said("en-us", "good\nbaik,");
    QTest::newRow("from a meaning into the next entry")
        << "(n)" << 0 << 10 << Said("en-us", "(n)\ngood");
    QTest::newRow("only a line break") << "\n\n" << 0 << 1 << QStringList();
  }

  void eachTextIsSaidInItsOwnLanguage() {
    QFETCH(QString, selected);
    QFETCH(int, occurrence);
    QFETCH(int, length);
    QFETCH(QStringList, said);
    TStandIn standIn;
    TWindowFixture fixture;
    fixture.WriteEnglish(English());
    fixture.WriteIndonesian(Indonesian());
    TControls& ui = fixture.Open();
    Go(ui, QStringLiteral("good"));
    SelectDirection(ui, 1);
    Go(ui, QStringLiteral("anjing"));
    QCOMPARE(PaneText(ui.RichEdit1), Lines({"anjing", "dog (n)", "", "good",
                                            "baik, bagus (adj) having desirable qualities"}));
    if (!selected.isEmpty()) {
      SelectInPane(ui.RichEdit1, selected, occurrence, length);
      ui.RichEdit1.setFocus();
      QTest::keyClick(&ui.RichEdit1, Qt::Key_F8);
    } else {
      QVERIFY(ui.Edit1.hasFocus());
      QTest::keyClick(&ui.Edit1, Qt::Key_F8);
    }
    if (said.isEmpty()) {
      QTest::qWait(200);
      QVERIFY(standIn.Calls().isEmpty());
    } else {
      QTRY_COMPARE(standIn.OnlyCall(), said);
    }
  }

  // The pane's menu keeps its three commands first; Speak and the voice
  // follow them, apart.
  void theMenuAddsSpeakAndTheVoiceAfterTheCommands() {
    TStandIn standIn;
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    QStringList items;
    for (const QAction* action : ui.PopupMenu1.actions()) {
      items << (action->isSeparator() ? QStringLiteral("-")
                                      : action->objectName() + QLatin1Char(' ') + action->text() +
                                            QLatin1Char('=') + action->shortcut().toString());
    }
    QCOMPARE(items, (QStringList{QStringLiteral("SelectAll1 Copy &All=Ctrl+A"),
                                 QStringLiteral("Copy1 &Copy=Ctrl+C"),
                                 QStringLiteral("Clear1 Cl&ear=Ctrl+E"), QStringLiteral("-"),
                                 QStringLiteral("Speak1 &Speak=F8"),
                                 QStringLiteral("BritishVoice1 &British English voice=")}));
  }

  // The British voice is a checkable item of the pane's menu; it changes
  // English only, and the window's settings keep it.
  void theBritishVoiceSaysEnglishAndIsKept() {
    TStandIn standIn;
    TWindowFixture fixture;
    fixture.WriteEnglish(English());
    fixture.WriteIndonesian(Indonesian());
    TControls& ui = fixture.Open();
    QAction& british = Action(ui, "BritishVoice1");
    QVERIFY(british.isCheckable());
    QVERIFY(!british.isChecked());
    QVERIFY(ui.PopupMenu1.actions().contains(&british));
    british.trigger();
    QVERIFY(fixture.Window().BritishVoice());
    Go(ui, QStringLiteral("cat"));
    QTest::keyClick(&ui.Edit1, Qt::Key_F8);
    QTRY_COMPARE(standIn.Calls().size(), 1);
    SelectInPane(ui.RichEdit1, QStringLiteral("kucing"));
    QTest::keyClick(&ui.Edit1, Qt::Key_F8);
    QTRY_COMPARE(standIn.Calls().size(), 2);
    QCOMPARE(standIn.Calls()[0].Arguments, Said("en-gb", "cat"));
    QCOMPARE(standIn.Calls()[1].Arguments, Said("id", "kucing"));

    TWindowState state = StateOf(fixture.Window());
    QVERIFY(state.BritishVoice);
    TTempFolder folder;
    const QString path = QString::fromStdString(folder.File("vokabo.conf"));
    WriteWindowSettings(path, state);
    const std::optional<TWindowState> read = ReadWindowSettings(path);
    QVERIFY(read && *read == state);
    state.BritishVoice = false;
    ApplyBeforeShow(fixture.Window(), state);
    QVERIFY(!british.isChecked());
    // A file written before the voice could be chosen still opens the window
    // as it was, with the American voice.
    folder.WriteBytes("old.conf",
                      "[window]\nx=1\ny=2\nwidth=500\nheight=400\nlist-width=100\ndirection=id\n");
    const std::optional<TWindowState> old =
        ReadWindowSettings(QString::fromStdString(folder.File("old.conf")));
    QVERIFY(old && old->Direction == 1 && !old->BritishVoice);
  }

  // Whatever the text holds, it reaches the program as one UTF-8 argument
  // after "--": quotes, a leading dash and code page 1252's characters of
  // 0x80 to 0x9F included, cut at 500 characters.
  void theTextIsOneUtf8ArgumentAfterTheOptions_data() {
    QTest::addColumn<QByteArray>("headword");
    QTest::addColumn<QString>("characters");  // the headword's, whole
    QByteArray high;
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
      high += static_cast<char>(byte);
    }
    QTest::newRow("quotes and dashes") << QByteArray("--voice \"x\" 'y' $(z) `w`; -v")
                                       << QStringLiteral("--voice \"x\" 'y' $(z) `w`; -v");
    QTest::newRow("bytes 0x80 to 0x9F")
        << "-" + high << "-" + QString::fromUtf16(kHighControls, std::size(kHighControls));
    QTest::newRow("cut at 500 characters")
        << "-" + QByteArray(600, 'a') << "-" + QString(600, QLatin1Char('a'));
  }

  void theTextIsOneUtf8ArgumentAfterTheOptions() {
    QFETCH(QByteArray, headword);
    QFETCH(QString, characters);
    TStandIn standIn;
    TWindowFixture fixture;
    fixture.WriteEnglish({{headword.toStdString(), "kata"}});
    fixture.WriteIndonesian(Indonesian());
    TControls& ui = fixture.Open();
    ClickRow(ui.StringGrid1, 0);
    QTest::keyClick(&ui.StringGrid1, Qt::Key_F8);
    QTRY_COMPARE(standIn.Calls().size(), 1);
    const QString said = characters.left(500);
    QCOMPARE(standIn.OnlyCall(), Said("en-us", said));
    // The bytes themselves, not only the characters read back from them.
    const QDir records(standIn.RecordFolder());
    QFile record(records.filePath(records.entryList({QStringLiteral("*.call")}).front()));
    QVERIFY(record.open(QIODevice::ReadOnly));
    QVERIFY(record.readAll().endsWith("--" + QByteArray(1, '\0') + said.toUtf8() + '\0'));
    // The same through the pane's selection, where a long run of letters
    // holds breaks of the pane's own that are not said.
    ui.RichEdit1.selectAll();
    QTest::keyClick(&ui.StringGrid1, Qt::Key_F8);
    QTRY_COMPARE(standIn.Calls().size(), 2);
    QCOMPARE(standIn.Calls()[1].Arguments,
             Said("en-us", (characters + QStringLiteral("\nkata")).left(500)));
  }

  // The note above an entry a word without one reached is never said: not
  // as part of a selection, nor alone.
  void aNoteLineIsNotSaid() {
    TStandIn standIn;
    TWindowFixture fixture;
    fixture.WriteEnglish(English());
    fixture.WriteIndonesian(Indonesian());
    TControls& ui = fixture.Open();
    Go(ui, QStringLiteral("cats"));
    const QString text = PaneText(ui.RichEdit1);
    QVERIFY2(text.startsWith(QStringLiteral("No entry for \"cats\"")), qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("\ncat\nkucing\n")));
    const int noteLength = static_cast<int>(text.indexOf(QLatin1Char('\n')));

    ui.RichEdit1.SetSelStart(0);
    ui.RichEdit1.SetSelLength(noteLength);
    QTest::keyClick(&ui.Edit1, Qt::Key_F8);
    QTest::qWait(200);
    QVERIFY(standIn.Calls().isEmpty());

    ui.RichEdit1.selectAll();
    Action(ui, "Speak1").trigger();  // as the menu does
    QTRY_COMPARE(standIn.OnlyCall(), Said("en-us", "cat\nkucing"));
  }

  // A new Speak stops the one still speaking, and so does closing the
  // window; the window never waits for either.
  void aNewSpeakOrClosingStopsTheOneSpeaking() {
    TStandIn standIn(60);
    TWindowFixture fixture;
    fixture.WriteEnglish(English());
    fixture.WriteIndonesian(Indonesian());
    TControls& ui = fixture.Open();
    Go(ui, QStringLiteral("cat"));
    QTest::keyClick(&ui.Edit1, Qt::Key_F8);
    QTRY_COMPARE(standIn.Calls().size(), 1);
    const qint64 first = standIn.Calls()[0].Pid;
    QVERIFY(Running(first));
    Go(ui, QStringLiteral("good"));
    QTest::keyClick(&ui.Edit1, Qt::Key_F8);
    QTRY_COMPARE(standIn.Calls().size(), 2);
    QTRY_VERIFY(!Running(first));
    const qint64 second = standIn.Calls()[1].Pid;
    QCOMPARE(standIn.Calls()[1].Arguments, Said("en-us", "good"));
    QVERIFY(Running(second));
    ui.Window.close();
    QTRY_VERIFY(!Running(second));
  }

  // Without the program, Speak is disabled and its own text names the
  // package to install; with it, the item is enabled again once the menu
  // opens.
  void withoutTheProgramSpeakSaysWhatToInstall() {
    TTempFolder empty;
    std::optional<TPathSetting> path(std::in_place, QByteArray::fromStdString(empty.Path()));
    TWindowFixture fixture;
    fixture.WriteEnglish(English());
    fixture.WriteIndonesian(Indonesian());
    TControls& ui = fixture.Open();
    QAction& speak = Action(ui, "Speak1");
    QVERIFY(ui.PopupMenu1.actions().contains(&speak));
    QVERIFY(!speak.isEnabled());
    QCOMPARE(speak.text(), QStringLiteral("&Speak (install espeak-ng)"));
    Go(ui, QStringLiteral("cat"));
    QTest::keyClick(&ui.Edit1, Qt::Key_F8);  // nothing to run, nothing happens

    path.reset();
    TStandIn standIn;
    QMetaObject::invokeMethod(&ui.PopupMenu1, "aboutToShow");
    QVERIFY(speak.isEnabled());
    QCOMPARE(speak.text(), QStringLiteral("&Speak"));
    QTest::keyClick(&ui.Edit1, Qt::Key_F8);
    QTRY_COMPARE(standIn.OnlyCall(), Said("en-us", "cat"));
  }
};

QTEST_MAIN(SpeakTest)
#include "SpeakTest.moc"
