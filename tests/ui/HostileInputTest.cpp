// Hostile input at the keyboard and at start-up: huge pastes, Go on a huge
// phrase, and a dictionary the user may not read. Each must finish (the test's
// timeout bounds it) and leave a usable window.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPushButton>
#include <QTest>

#include "dictionary/uEntryLimits.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/platform/HeadwordGrid.h"
#include "ui/platform/RichPane.h"

namespace {

constexpr int kPasteBytes = 1 << 20;
constexpr size_t kLongHeadwordBytes = 400 * 1024;

// A paint device that keeps the texts painted on it and draws nothing: what
// each row hands the painter, where pixels cannot tell whether the painter
// clipped a long text or was given only what shows.
class TTextRecorder : public QPaintDevice {
 public:
  explicit TTextRecorder(QSize Size) : FEngine(Texts), FSize(Size) {}
  QPaintEngine* paintEngine() const override { return &FEngine; }

  QStringList Texts;

 protected:
  int metric(PaintDeviceMetric Metric) const override {
    switch (Metric) {
      case PdmWidth:
        return FSize.width();
      case PdmHeight:
        return FSize.height();
      case PdmWidthMM:
        return FSize.width() * 254 / 960;
      case PdmHeightMM:
        return FSize.height() * 254 / 960;
      case PdmNumColors:
        return INT_MAX;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  class TEngine : public QPaintEngine {
   public:
    explicit TEngine(QStringList& Texts) : QPaintEngine(AllFeatures), FTexts(Texts) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawTextItem(const QPointF&, const QTextItem& Item) override { FTexts << Item.text(); }
    void drawRects(const QRect*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    Type type() const override { return User; }

   private:
    QStringList& FTexts;
  };

  mutable TEngine FEngine;  // paintEngine() is const, painting is not
  QSize FSize;
};

// The list as the window draws it for a dictionary of English, with the
// list's font and column width, and the texts its rows hand the painter.
struct TListShot {
  QImage Image;
  QFont Font;
  int ColumnWidth = 0;
  QStringList Texts;
};

TListShot ShootList(const TEntries& English) {
  TWindowFixture fixture;
  fixture.WriteEnglish(English);
  fixture.WriteIndonesian(IndonesianEntries());
  TControls& ui = fixture.Open();
  QWidget& list = *ui.StringGrid1.viewport();
  TTextRecorder recorder(list.size());
  list.render(&recorder);
  return {list.grab().toImage(), ui.StringGrid1.font(), ui.StringGrid1.ColWidth(), recorder.Texts};
}
constexpr int kGoWords = 100000;

// Count words cycling through the headwords of Entries, separated by one
// space or by three.
QString Phrase(const TEntries& Entries, int Count) {
  QString text;
  for (int i = 0; i < Count; ++i) {
    text += QString::fromStdString(Entries[static_cast<size_t>(i) % Entries.size()].first);
    text += i % 7 == 0 ? QStringLiteral("   ") : QStringLiteral(" ");
  }
  return text;
}

// Runs test function Name of this program as user nobody: its exit status,
// 128 + the signal that ended it, or -1 when it cannot be run that way here.
int RunAsNobody(const char* Name) {
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) {
    return -1;
  }
  // Resolved before the change of user, which closes /proc/self to the child.
  const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
  if (::access(program.constData(), R_OK | X_OK) != 0) {
    return -1;
  }
  const pid_t child = ::fork();
  if (child == -1) {
    return -1;
  }
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0) {
      ::_exit(126);
    }
    ::execl(program.constData(), program.constData(), Name, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) {
    return -1;
  }
  if (WIFSIGNALED(status)) {
    return 128 + WTERMSIG(status);
  }
  const int code = WEXITSTATUS(status);
  return code == 126 || code == 127 ? -1 : code;
}

}  // namespace

class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  // The box takes the whole megabyte; the incremental search runs on all of
  // it at each change and the list lands on the entry the text begins with.
  void pasteOfAMegabyteIntoTheSearchBox() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    QString paste;
    while (paste.size() < kPasteBytes) {
      paste += QStringLiteral("household morning ");
    }
    paste.truncate(kPasteBytes);
    QApplication::clipboard()->setText(paste);
    QVERIFY(ui.Edit1.hasFocus());
    QTest::keySequence(&ui.Edit1, QKeySequence::Paste);
    QCOMPARE(ui.Edit1.text(), paste);
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("household"));
    QTest::keyClick(&ui.Edit1, Qt::Key_End);
    QTest::keyClick(&ui.Edit1, Qt::Key_Backspace);
    QCOMPARE(ui.Edit1.text().size(), paste.size() - 1);
    QCOMPARE(ui.StringGrid1.Row(), fixture.RowOf("household"));
    QCOMPARE(ui.RichEdit1.LineCount(), 0);  // typing never fills the pane
  }

  // Every word is looked up, the pane keeps only the newest entries, and the
  // first word's entry ends at the top with the list on it.
  void goOnAHundredThousandWordsKeepsThePaneBounded() {
    TWindowFixture fixture;
    const TEntries entries = NumberedEntries(MaxPaneEntries + 7);
    fixture.WriteEnglish(entries);
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    const QString text = Phrase(entries, kGoWords);
    ui.Edit1.setText(text);
    QCOMPARE(ui.Edit1.text().size(), text.size());
    QTest::keyClick(&ui.Edit1, Qt::Key_Return);

    TRichPane& pane = ui.RichEdit1;
    QCOMPARE(pane.LineCount(), MaxPaneEntries * 3 - 1);
    const QString shown = PaneText(pane);
    QVERIFY(shown.startsWith(QStringLiteral("w00000\nmeaning of w00000\n\nw00001\n")));
    // The oldest entry kept is the one shown MaxPaneEntries lookups before the last.
    const std::string oldest = entries[static_cast<size_t>(MaxPaneEntries - 1)].first;
    QVERIFY(
        shown.endsWith(QString::fromStdString("\n" + oldest + "\nmeaning of " + oldest + "\n")));
    QCOMPARE(ui.StringGrid1.Row(), 0);
    // The first word's entry was shown last: its row adds nothing more.
    ClickRow(ui.StringGrid1, 0);
    QCOMPARE(pane.LineCount(), MaxPaneEntries * 3 - 1);
  }

  // Rows of 400 KB headwords paint exactly the pixels of rows holding only
  // the characters that fit in the column, and hand the painter no more than
  // those: no more characters than the column has pixels, since every
  // character moves the pen at least one. Laying out the whole headword would
  // paint the same pixels, the rest clipped, at the cost of the whole layout.
  void longHeadwordsPaintLikeTheirVisiblePart() {
    TEntries whole;
    for (int i = 0; i < 20; ++i) {
      std::string headword = "w" + std::to_string(10 + i) + " ";
      while (headword.size() < kLongHeadwordBytes) {
        headword += "panjang sekali ";
      }
      headword.resize(kLongHeadwordBytes);
      whole.push_back({headword, "long"});
    }
    const TListShot wholeShot = ShootList(whole);
    // The shortest prefix wider than the column, and one character more.
    const QFontMetrics metrics(wholeShot.Font);
    TEntries visible;
    for (const auto& [headword, meaning] : whole) {
      size_t length = 1;
      while (metrics.horizontalAdvance(QString::fromLatin1(headword.data(), length)) <=
             wholeShot.ColumnWidth) {
        ++length;
      }
      QVERIFY(length < 200);
      visible.push_back({headword.substr(0, length + 1), meaning});
    }
    const TListShot visibleShot = ShootList(visible);
    QCOMPARE(visibleShot.ColumnWidth, wholeShot.ColumnWidth);
    QVERIFY(wholeShot.Image == visibleShot.Image);
    // The rows do show text: the first row differs from a list of other words.
    QVERIFY(ShootList({{"zzz", "z"}}).Image != wholeShot.Image);

    // The rows hand the painter the beginnings of their headwords, together
    // no more characters than the column is wide for each of the 20 rows at
    // most: the whole of one headword alone is 400 KB.
    const QString painted = wholeShot.Texts.join(QString());
    QVERIFY(painted.startsWith(QStringLiteral("w10 panjang sekali")));
    QVERIFY(painted.contains(QStringLiteral("w11 panjang sekali")));
    QVERIFY2(painted.size() <= static_cast<qsizetype>(whole.size()) * wholeShot.ColumnWidth,
             qPrintable(QStringLiteral("%1 characters painted for %2 rows of %3 pixels")
                            .arg(painted.size())
                            .arg(whole.size())
                            .arg(wholeShot.ColumnWidth)));
  }

  // An entry beyond the limits, from a file another program made, shows cut
  // at the limit with the mark, and Copy All copies it so. The pane lays no
  // run of more than 64 characters out without a place to break it, and shows
  // no more of one word than 4096 characters and an ellipsis; Copy copies what
  // it shows. Go on a word of 8 MiB, laid out whole, would take Qt hours.
  void goOnAnEightMegabyteWordShowsItCutWithTheMark() {
    const std::string word(size_t{8} << 20, 'y');
    TWindowFixture fixture;
    fixture.WriteEnglish({{"kata", std::string(size_t{8} << 20, 'x')}, {word, "arti"}});
    fixture.WriteIndonesian(IndonesianEntries());
    TControls& ui = fixture.Open();
    const QString mark = QString::fromUtf8(" [\u2026]");
    const QString copied =
        Lines({"kata"}) + QString(static_cast<qsizetype>(kMaxMeaningBytes), 'x') + mark + "\n";
    const QString shown = Lines({"kata"}) + QString(4096, 'x') + QChar(0x2026) + mark + "\n";

    ui.Edit1.setText(QStringLiteral("kata"));
    QTest::mouseClick(&ui.Button1, Qt::LeftButton);  // Go
    QString pane = PaneText(ui.RichEdit1);
    qsizetype run = 0;
    for (const QChar character : pane) {
      run = character == ' ' || character == '\n' || character == QChar(0x200B) ? 0 : run + 1;
      QVERIFY2(run <= 64, "a run of more than 64 characters without a break");
    }
    QCOMPARE(pane.remove(QChar(0x200B)), shown);
    QApplication::clipboard()->clear();
    QTest::mouseClick(&ui.Button2, Qt::LeftButton);  // Copy All
    QCOMPARE(QApplication::clipboard()->text(), copied);
    ui.RichEdit1.SetSelStart(0);
    ui.RichEdit1.SetSelLength(static_cast<int>(PaneText(ui.RichEdit1).size()));
    QApplication::clipboard()->clear();
    QTest::mouseClick(&ui.Button3, Qt::LeftButton);  // Copy
    QCOMPARE(QApplication::clipboard()->text(), shown);

    // "yyyy" has no entry of its own: the note above the entry it reaches
    // names that headword as the entry shows it, cut with the mark.
    ui.Edit1.setText(QStringLiteral("yyyy"));
    QTest::mouseClick(&ui.Button1, Qt::LeftButton);
    const QString cut = QString(4096, 'y') + mark;
    QVERIFY(PaneText(ui.RichEdit1)
                .remove(QChar(0x200B))
                .startsWith("No entry for \"yyyy\"; nearest: " + cut + "\n" + cut +
                            "\narti\n\nkata\n"));
    // Double-clicking its row puts the headword into the search box as far as
    // the limit.
    DoubleClickRow(ui.StringGrid1, fixture.RowOf(word));
    QCOMPARE(ui.Edit1.text(), QString(static_cast<qsizetype>(kMaxHeadwordBytes), 'y'));
  }

  // A dictionary the user may not read is reported like a missing one. Root
  // reads every file, so as root the case runs again as user nobody.
  void unreadableFileIsReportedAndTheWindowOpens() {
    if (::geteuid() == 0) {
      const int status = RunAsNobody("unreadableFileIsReportedAndTheWindowOpens");
      if (status == -1) {
        QSKIP("running as root, and this program cannot be run as user nobody here");
      }
      QCOMPARE(status, 0);
      return;
    }
    TWindowFixture fixture;
    fixture.WriteDefaults();
    QVERIFY(::chmod(fixture.Folder.File("en_to_id.dic").c_str(), 0200) == 0);
    TControls& ui = fixture.Open();
    QCOMPARE(fixture.Boxes.size(), size_t{1});
    QCOMPARE(fixture.Boxes.front().Caption, QStringLiteral("Data File Error"));
    QCOMPARE(fixture.Boxes.front().Text, QStringLiteral("Failed while opening: en_to_id.dic"));
    QCOMPARE(fixture.Boxes.front().InformativeText,
             QStringLiteral("Permission denied\n") +
                 QString::fromStdString(fixture.Folder.File("en_to_id.dic")));
    QCOMPARE(ui.StringGrid1.RowCount(), 1);
    // The readable dictionary works.
    QTest::keyClick(&ui.Window, Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(ui.RadioButton2.isChecked());
    ui.Edit1.setText(QStringLiteral("rumah"));
    QTest::keyClick(&ui.Edit1, Qt::Key_Return);
    QCOMPARE(PaneText(ui.RichEdit1), QStringLiteral("rumah\nhouse (n)\n"));
  }
};

QTEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
