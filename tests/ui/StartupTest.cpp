// Start-up: loading both dictionaries, reporting files that cannot be used,
// and the window's geometry.
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dictionary/uDictionaryFiles.h"
#include "dictionary/uFileSource.h"
#include "tests/fixtures/MemoryFileSource.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/platform/Controls.h"
#include "ui/platform/HeadwordGrid.h"
#include "ui/platform/RichPane.h"
#include "ui/platform/Splitter.h"

namespace {

// Joins each requested box's caption and text with ": ", keeping the order in which the boxes were
// asked for, so one comparison checks both wording and order; a box with caption "Data File Error"
// and text "Failed while opening: id_to_en.dic" becomes "Data File Error: Failed while opening:
// id_to_en.dic".
QStringList Texts(const std::vector<TMessageBoxRequest>& Boxes) {
  QStringList texts;
  for (const TMessageBoxRequest& box : Boxes) {
    texts << box.Caption + QStringLiteral(": ") + box.Text;
  }
  return texts;
}

}  // namespace

// Each slot builds its own TWindowFixture, writes or damages the dictionary files in its folder
// before Open, and then checks the message boxes gathered in fixture.Boxes together with the
// controls Open returns.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // With both files usable, start-up asks for no box, selects the English direction, makes the
  // first row current and topmost, and leaves the focus in the search box.
  void bothFilesValidShowNoBoxAndSelectEnglish() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    QVERIFY(fixture.Boxes.empty());
    QVERIFY(ui.RadioButton1.isChecked());
    QVERIFY(!ui.RadioButton2.isChecked());
    // The list holds exactly one row per English entry, with no extra row.
    QCOMPARE(ui.StringGrid1.RowCount(), static_cast<int>(EnglishEntries().size()));
    QCOMPARE(ui.StringGrid1.Row(), 0);
    QCOMPARE(ui.StringGrid1.TopRow(), 0);
    QCOMPARE(QApplication::focusWidget(), &ui.Edit1);
    QCOMPARE(ui.Window.windowTitle(), QStringLiteral("Vokabo"));
    QCOMPARE(ui.RichEdit1.LineCount(), 0);
    // No entry has been shown yet, so entry 0 shows on the first click.
    ClickRow(ui.StringGrid1, 0);
    QCOMPARE(PaneText(ui.RichEdit1), Lines({"cat", "kucing"}));
  }

  // Each row says which of the two files is written; the expected list always names the English
  // file before the Indonesian one, which is the order the files are opened in.
  void unusableFilesAreReportedInOrder_data() {
    QTest::addColumn<bool>("writeEnglish");
    QTest::addColumn<bool>("writeIndonesian");
    QTest::addColumn<QStringList>("expected");
    const QString failed = QStringLiteral("Data File Error: Failed while opening: ");
    QTest::newRow("Indonesian missing")
        << true << false << QStringList{failed + QStringLiteral("id_to_en.dic")};
    QTest::newRow("English missing")
        << false << true << QStringList{failed + QStringLiteral("en_to_id.dic")};
    QTest::newRow("both missing") << false << false
                                  << QStringList{failed + QStringLiteral("en_to_id.dic"),
                                                 failed + QStringLiteral("id_to_en.dic")};
  }

  void unusableFilesAreReportedInOrder() {
    QFETCH(bool, writeEnglish);
    QFETCH(bool, writeIndonesian);
    QFETCH(QStringList, expected);
    TWindowFixture fixture;
    if (writeEnglish) {
      fixture.WriteEnglish(EnglishEntries());
    }
    if (writeIndonesian) {
      fixture.WriteIndonesian(IndonesianEntries());
    }
    TControls& ui = fixture.Open();
    QCOMPARE(Texts(fixture.Boxes), expected);
    // The box belongs to the main window, checked on the first box only.
    QVERIFY(fixture.Boxes.front().Owner == &ui.Window);
    // A failed dictionary behaves as an empty one: one row that is no entry.
    QCOMPARE(ui.StringGrid1.RowCount(),
             writeEnglish ? static_cast<int>(EnglishEntries().size()) : 1);
    // Alt+2 switches to the Indonesian direction; QTRY_VERIFY waits because the check may only
    // show once events are processed.
    QTest::keyClick(&ui.Window, Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(ui.RadioButton2.isChecked());
    QCOMPARE(ui.StringGrid1.RowCount(),
             writeIndonesian ? static_cast<int>(IndonesianEntries().size()) : 1);
  }

  // Each kind of failure keeps the box's text and caption and adds its reason
  // and the file's full path below them.
  void malformedAndOddFilesAreReportedAndTheWindowOpens_data() {
    // kind selects how the Indonesian file is spoiled below; reason is the first line expected in
    // the box's informative text.
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray("missing")
                             << QStringLiteral("No such file or directory");
    QTest::newRow("zero bytes") << QByteArray("empty")
                                << QStringLiteral("file shorter than its 8-byte header");
    QTest::newRow("header claims gigabytes")
        << QByteArray("huge")
        << QStringLiteral("entry count does not match the size of the offset table");
    QTest::newRow("one byte appended")
        << QByteArray("appended")
        << QStringLiteral("entry count does not match the size of the offset table");
    QTest::newRow("truncated") << QByteArray("truncated")
                               << QStringLiteral(
                                      "entry count does not match the size of the offset table");
    QTest::newRow("bad offset") << QByteArray("offset")
                                << QStringLiteral(
                                       "entry 1: entry offset not below the offset table");
    QTest::newRow("a directory") << QByteArray("directory") << QStringLiteral("not a regular file");
    QTest::newRow("a FIFO") << QByteArray("fifo") << QStringLiteral("not a regular file");
  }

  void malformedAndOddFilesAreReportedAndTheWindowOpens() {
    QFETCH(QByteArray, kind);
    QFETCH(QString, reason);
    TWindowFixture fixture;
    fixture.WriteEnglish(EnglishEntries());
    // The Indonesian file's name, the one that is spoiled; the English file is always written
    // whole.
    const std::string name = DictionaryFileNames[1];
    const std::string path = fixture.Folder.File(name);
    // A sound two-entry image used as the base for the truncated and bad-offset cases.
    const std::string two = DictionaryImage({{"air", "water"}, {"rumah", "house"}});
    if (kind == "empty") {
      // Zero bytes cannot hold the 8-byte header.
      fixture.Folder.WriteBytes(name, "");
    } else if (kind == "huge") {
      // IndexOffset 2 GiB, one entry: nothing big may be allocated or read.
      fixture.Folder.WriteBytes(name, Header(0x80000000u, 1) + std::string(8, '\0'));
    } else if (kind == "appended") {
      // One byte past a sound one-entry image makes the file size disagree with the entry count,
      // just as a missing tail does.
      fixture.Folder.WriteBytes(name, DictionaryImage({{"cat", "kucing"}}) + "x");
    } else if (kind == "truncated") {
      // Dropping the last 3 bytes cuts into the final 4-byte offset slot.
      fixture.Folder.WriteBytes(name, two.substr(0, two.size() - 3));
    } else if (kind == "offset") {
      // The second slot points at the offset table itself.
      fixture.Folder.WriteBytes(name, Patched32(two, two.size() - 4, two.size() - 8));
    } else if (kind == "directory") {
      // A directory with the file's name stands where the file should be.
      QVERIFY(::mkdir(path.c_str(), 0755) == 0);
    } else if (kind == "fifo") {
      // A named pipe is reported as not a regular file, like the directory.
      QVERIFY(::mkfifo(path.c_str(), 0644) == 0);
    }
    TControls& ui = fixture.Open();
    QCOMPARE(Texts(fixture.Boxes),
             QStringList{QStringLiteral("Data File Error: Failed while opening: id_to_en.dic")});
    // The reason comes first, then a newline, then the full path of the file that was tried.
    QCOMPARE(fixture.Boxes.front().InformativeText,
             reason + QLatin1Char('\n') + QString::fromStdString(path));
    QCOMPARE(ui.StringGrid1.RowCount(), static_cast<int>(EnglishEntries().size()));
    QTest::keyClick(&ui.Window, Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(ui.RadioButton2.isChecked());
    // The failed Indonesian dictionary still shows its single placeholder row.
    QCOMPARE(ui.StringGrid1.RowCount(), 1);
    ClickRow(ui.StringGrid1, 0);
    // Clicking that placeholder row leaves the pane empty.
    QCOMPARE(ui.RichEdit1.LineCount(), 0);
  }

  // Each file is taken from the current folder when it is there, else from
  // the installed folder.
  void eachFileComesFromTheCurrentFolderOrTheInstalledOne_data() {
    // currentHoldsEnglish puts a one-entry English file in the current folder; installedHoldsBoth
    // fills the installed folder with both default files.
    QTest::addColumn<bool>("currentHoldsEnglish");
    QTest::addColumn<bool>("installedHoldsBoth");
    QTest::addColumn<QStringList>("boxes");
    const QString failed = QStringLiteral("Data File Error: Failed while opening: ");
    QTest::newRow("empty folder, installed copy") << false << true << QStringList{};
    QTest::newRow("one file here, the other installed") << true << true << QStringList{};
    QTest::newRow("one file here, never installed")
        << true << false << QStringList{failed + QStringLiteral("id_to_en.dic")};
    QTest::newRow("empty folder, never installed")
        << false << false
        << QStringList{failed + QStringLiteral("en_to_id.dic"),
                       failed + QStringLiteral("id_to_en.dic")};
  }

  void eachFileComesFromTheCurrentFolderOrTheInstalledOne() {
    QFETCH(bool, currentHoldsEnglish);
    QFETCH(bool, installedHoldsBoth);
    QFETCH(QStringList, boxes);
    TTempFolder installed;
    if (installedHoldsBoth) {
      installed.WriteDictionary(DictionaryFileNames[0], EnglishEntries());
      installed.WriteDictionary(DictionaryFileNames[1], IndonesianEntries());
    }
    TWindowFixture fixture;
    // The fixture looks here when a file is missing from its own folder.
    fixture.InstalledFolder = installed.Path();
    if (currentHoldsEnglish) {
      fixture.WriteEnglish({{"zebra", "kuda belang"}});
    }
    TControls& ui = fixture.Open();
    QCOMPARE(Texts(fixture.Boxes), boxes);
    // When the installed folder is empty, the last box names the installed path, showing that the
    // installed folder is tried after the current one.
    if (!boxes.isEmpty() && !installedHoldsBoth) {  // the path tried last: the installed one
      QVERIFY(fixture.Boxes.back().InformativeText.endsWith(
          QString::fromStdString(installed.Path() + "/" + DictionaryFileNames[1])));
    }
    // A current English file wins even when the installed folder holds one, so the list shows only
    // "zebra"; with no English file anywhere the placeholder row also gives 1.
    const int english = currentHoldsEnglish  ? 1
                        : installedHoldsBoth ? static_cast<int>(EnglishEntries().size())
                                             : 1;
    QCOMPARE(ui.StringGrid1.RowCount(), english);
    QTest::keyClick(&ui.Window, Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(ui.RadioButton2.isChecked());
    // Indonesian only ever comes from the installed folder, so it loads exactly when no box was
    // asked for.
    QCOMPARE(ui.StringGrid1.RowCount(),
             boxes.isEmpty() ? static_cast<int>(IndonesianEntries().size()) : 1);
  }

  // Files with read permission only (0444) must load with no box, since loading only reads them.
  void readOnlyFilesLoad() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    for (const char* name : DictionaryFileNames) {
      QVERIFY(::chmod(fixture.Folder.File(name).c_str(), 0444) == 0);
    }
    TControls& ui = fixture.Open();
    QVERIFY(fixture.Boxes.empty());
    QCOMPARE(ui.StringGrid1.RowCount(), static_cast<int>(EnglishEntries().size()));
  }

  void inputOutputErrorIsShownAndTheWindowStaysUsable() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    // The English file is cut to its header once the header is read, as a
    // file truncated while it loads is; the other opens as usual.
    TMemoryFileSource english(fixture.Folder.ReadBytes(DictionaryFileNames[0]));
    english.ShrinkAfterRead(0, 8);
    // Only the English file is routed to the in-memory source and every other name goes to the
    // real file; the lambda holds english by reference, so english must live until Open has run.
    fixture.OpenFile = [&english](const std::string& FileName) {
      return FileName == DictionaryFileNames[0] ? english.Open() : OpenFileForReading(FileName);
    };
    TControls& ui = fixture.Open();
    // A read failure gives a box captioned "Vokabo" with the read error, not the "Data File Error"
    // box of a file that cannot be opened.
    QCOMPARE(Texts(fixture.Boxes), QStringList{QStringLiteral("Vokabo: Read beyond end of file.")});
    QCOMPARE(fixture.Boxes.front().InformativeText,
             QString::fromStdString(fixture.Folder.File(DictionaryFileNames[0])));
    QVERIFY(ui.RadioButton1.isChecked());
    QCOMPARE(ui.StringGrid1.RowCount(), 1);
    // Even empty after the error, the list keeps a usable row height and its column fills the
    // viewport.
    QVERIFY(ui.StringGrid1.DefaultRowHeight() > 2);
    QCOMPARE(ui.StringGrid1.ColWidth(), ui.StringGrid1.viewport()->width());
    ClickRow(ui.StringGrid1, 0);
    QCOMPARE(ui.RichEdit1.LineCount(), 0);
    // The other dictionary works.
    QTest::keyClick(&ui.Window, Qt::Key_2, Qt::AltModifier);
    QTRY_VERIFY(ui.RadioButton2.isChecked());
    QCOMPARE(ui.StringGrid1.RowCount(), static_cast<int>(IndonesianEntries().size()));
    ClickRow(ui.StringGrid1, 0);
    QCOMPARE(PaneText(ui.RichEdit1), Lines({"air", "water (n)"}));
  }

  // At the starting width of 453 the search box ends at 397 and the button starts at 404, and both
  // keep that distance from the right edge: at width 700 the box's right edge is 700-1-56 = 643
  // and the button's x is 700-49 = 651.
  void controlsKeepTheirPlacesAsTheWindowIsResized() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    for (const QSize size : {QSize(453, 361), QSize(700, 500), ui.Window.minimumSize()}) {
      ui.Window.resize(size);
      QTRY_COMPARE(ui.Window.size(), size);
      const QRect panel2 = ui.Panel2.geometry();
      QCOMPARE(panel2.left(), 8);
      QCOMPARE(panel2.top(), 72);
      // Panel2's bottom() is inclusive, so adding 1 gives the first row below it.
      QCOMPARE(size.height() - (panel2.bottom() + 1), 8);  // bottom margin equals left
      QCOMPARE(size.width() - (panel2.right() + 1), 8);
      const QRect pane = ui.RichEdit1.geometry();
      QCOMPARE(pane.top(), ui.Button2.geometry().bottom() + 1);  // just below the buttons
      QCOMPARE(pane.bottom(), ui.Panel3.height() - 1);
      QCOMPARE(pane.width(), ui.Panel3.width());
      QCOMPARE(ui.Edit1.geometry().right(), size.width() - 1 - (453 - 397));
      QCOMPARE(ui.Button1.x(), size.width() - (453 - 404));
      QCOMPARE(ui.StringGrid1.height(), panel2.height());
    }
  }

  // Nine steps record the focus before each Tab; ending on Edit1 shows the cycle holds eight
  // stops.
  void tabVisitsTheControlsInOrder() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    auto order = [] {
      QStringList names;
      for (int step = 0; step < 9; ++step) {
        names << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      return names;
    };
    // Only the checked radio button is a tab stop.
    QCOMPARE(order(), (QStringList{"Edit1", "Button1", "Button2", "Button3", "Button4", "RichEdit1",
                                   "StringGrid1", "RadioButton1", "Edit1"}));
    // Selecting the second direction moves the tab stop to its button; the focus is then put back
    // on Edit1 so the walk starts from the same place.
    QTest::mouseClick(&ui.RadioButton2, Qt::LeftButton);
    ui.Edit1.setFocus();
    QCOMPARE(order(), (QStringList{"Edit1", "Button1", "Button2", "Button3", "Button4", "RichEdit1",
                                   "StringGrid1", "RadioButton2", "Edit1"}));
  }

  void escapeDoesNotCloseTheWindow() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    // Escape is sent to both the search box and the list, and the window must stay open after
    // each.
    QTest::keyClick(&ui.Edit1, Qt::Key_Escape);
    QTest::keyClick(&ui.StringGrid1, Qt::Key_Escape);
    QVERIFY(ui.Window.isVisible());
  }

  // However small the user makes the window, every control stays whole, the
  // pane keeps a few lines, and the splitter's limit holds.
  void minimumSizeKeepsEveryControlWhole() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    const QSize minimum = ui.Window.minimumSize();
    // Both sizes are tried below what the window may become, so it should settle at the larger of
    // each dimension of the request and its minimum size.
    for (const QSize tried : {QSize(200, 150), QSize(320, 240)}) {
      ui.Window.resize(tried);
      QTRY_COMPARE(ui.Window.size(), minimum.expandedTo(tried));
      QWidget* const controls[] = {&ui.RadioButton1, &ui.RadioButton2, &ui.Label2,    &ui.Edit1,
                                   &ui.Button1,      &ui.StringGrid1,  &ui.Splitter1, &ui.Button2,
                                   &ui.Button3,      &ui.Button4,      &ui.RichEdit1};
      for (QWidget* control : controls) {
        const QByteArray name = control->objectName().toLatin1();
        // Each control must lie inside its parent and, mapped to window coordinates, inside the
        // window.
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), name);
        QVERIFY2(ui.Window.rect().contains(
                     QRect(control->mapTo(&ui.Window, QPoint(0, 0)), control->size())),
                 name);
      }
      for (QWidget* caption :
           {static_cast<QWidget*>(&ui.RadioButton1), static_cast<QWidget*>(&ui.RadioButton2),
            static_cast<QWidget*>(&ui.Label2)}) {
        // The captions must be at least as wide as their size hint so that no text is cut.
        QVERIFY2(caption->width() >= caption->sizeHint().width(), caption->objectName().toLatin1());
      }
      QVERIFY(ui.Edit1.width() >= 100);
      // The pane keeps room for at least three lines of its own font.
      QVERIFY(ui.RichEdit1.height() >= 3 * QFontMetrics(ui.RichEdit1.font()).height());
    }
  }

  // A list widened to the splitter's limit in a large window narrows with the
  // window, so that Panel3 keeps the splitter's minimum.
  void shrinkingKeepsTheSplitterLimit() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    // A large window first, so the drag can widen the list well beyond what the minimum size
    // allows.
    ui.Window.resize(800, 500);
    QTRY_COMPARE(ui.Window.size(), QSize(800, 500));
    const QPoint start(2, 10);
    QTest::mousePress(&ui.Splitter1, Qt::LeftButton, Qt::NoModifier, start);
    // A 10000-pixel move goes far past any screen, so the drag stops at the splitter's limit.
    QTest::mouseMove(&ui.Splitter1, start + QPoint(10000, 0));
    QTest::mouseRelease(&ui.Splitter1, Qt::LeftButton, Qt::NoModifier, start + QPoint(10000, 0));
    const int limit = ui.Splitter1.MinSize();
    QCOMPARE(ui.Panel3.width(), limit);
    ui.Window.resize(ui.Window.minimumSize());
    QTRY_COMPARE(ui.Window.size(), ui.Window.minimumSize());
    // After shrinking, the list takes what remains once the splitter and Panel3's minimum width
    // are taken out of Panel2.
    QCOMPARE(ui.StringGrid1.width(), ui.Panel2.width() - ui.Splitter1.width() - limit);
    QCOMPARE(ui.Panel3.width(), limit);
    QCOMPARE(ui.StringGrid1.ColWidth(), ui.StringGrid1.ClientWidth());
  }

  void splitterCollapsesReopensAndCancels() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TControls& ui = fixture.Open();
    TSplitter& splitter = ui.Splitter1;
    THeadwordGrid& grid = ui.StringGrid1;
    // Drags the splitter by dx pixels from a fixed point on it; with cancel, Escape is pressed
    // before the button is released.
    auto drag = [&](int dx, bool cancel = false) {
      const QPoint start(2, 10);
      QTest::mousePress(&splitter, Qt::LeftButton, Qt::NoModifier, start);
      QTest::mouseMove(&splitter, start + QPoint(dx, 0));
      if (cancel) {
        // As the keyboard sends it: to the window, whatever has the focus.
        QTest::keyClick(ui.Window.windowHandle(), Qt::Key_Escape);
      }
      QTest::mouseRelease(&splitter, Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, 0));
    };
    const int width = grid.width();
    drag(40);
    QCOMPARE(grid.width(), width + 40);
    QCOMPARE(grid.ColWidth(), grid.ClientWidth());  // the column follows the list
    drag(-40, true);
    QCOMPARE(grid.width(), width + 40);  // Escape cancelled the drag
    QVERIFY(ui.Window.isVisible());
    // The list is left 30 pixels wide, which should collapse it: from width+40, moving by
    // -(width+40)+30 leaves exactly 30.
    drag(-(width + 40) + 30);
    QCOMPARE(grid.width(), 0);  // 30 pixels or less collapses
    drag(100);
    QCOMPARE(grid.width(), 100);  // dragging right opens it again
    drag(10000);
    // A drag far to the right stops 30 pixels short of the space left beside the splitter.
    QCOMPARE(grid.width(), ui.Panel2.width() - splitter.width() - 30);
  }
};

// QTEST_MAIN supplies main, which creates the application and runs every private slot; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
