// Start-up: loading both dictionaries, reporting files that cannot be used,
// and the window's geometry.
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ControlLayout.h"
#include "RichPane.h"
#include "Splitter.h"
#include "UiTestSupport.h"
#include "uFileSource.h"

namespace {

// A file source whose reads stop short after the header, as a file truncated
// while it loads does.
class TShrinkingFile : public TFileSource {
 public:
  explicit TShrinkingFile(std::unique_ptr<TFileSource> Real) : FReal(std::move(Real)) {}
  uint64_t Size() override { return FReal->Size(); }
  void ReadAt(uint64_t Offset, void* Buffer, size_t Length) override {
    if (Offset >= 8) {
      throw EInOutError(kReadBeyondEndOfFile);
    }
    FReal->ReadAt(Offset, Buffer, Length);
  }

 private:
  std::unique_ptr<TFileSource> FReal;
};

std::unique_ptr<TFileSource> OpenEnglishShrinking(const std::string& FileName) {
  std::unique_ptr<TFileSource> real = OpenFileForReading(FileName);
  if (real && FileName == "en_to_id.dic") {
    return std::make_unique<TShrinkingFile>(std::move(real));
  }
  return real;
}

QStringList Texts(const std::vector<TMessageBoxRequest>& Boxes) {
  QStringList texts;
  for (const TMessageBoxRequest& box : Boxes) {
    texts << box.Caption + QStringLiteral(": ") + box.Text;
  }
  return texts;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void bothFilesValidShowNoBoxAndSelectEnglish() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    QVERIFY(fixture.Boxes.empty());
    QVERIFY(window.RadioButton1->isChecked());
    QCOMPARE(window.DictIndex(), 0);
    QCOMPARE(window.LastIndex(), -1);
    QCOMPARE(window.StringGrid1->RowCount(), static_cast<int>(EnglishEntries().size()));
    QCOMPARE(window.StringGrid1->Row(), 0);
    QCOMPARE(window.StringGrid1->TopRow(), 0);
    QCOMPARE(QApplication::focusWidget(), window.Edit1);
    QCOMPARE(window.windowTitle(), QStringLiteral("Vokabo"));
    QCOMPARE(window.RichEdit1->LineCount(), 0);
  }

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
    TMainDlg& window = fixture.Open();
    QCOMPARE(Texts(fixture.Boxes), expected);
    QVERIFY(fixture.Boxes.front().Owner == &window);
    // A failed dictionary behaves as an empty one: one row that is no entry.
    QCOMPARE(window.StringGrid1->RowCount(),
             writeEnglish ? static_cast<int>(EnglishEntries().size()) : 1);
    QCOMPARE(window.Dictionary(1).Loaded(), writeIndonesian);
  }

  void malformedAndOddFilesAreReportedAndTheWindowOpens_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("zero bytes") << QByteArray("empty");
    QTest::newRow("header claims gigabytes") << QByteArray("huge");
    QTest::newRow("one byte appended") << QByteArray("appended");
    QTest::newRow("a directory") << QByteArray("directory");
    QTest::newRow("a FIFO") << QByteArray("fifo");
  }

  void malformedAndOddFilesAreReportedAndTheWindowOpens() {
    QFETCH(QByteArray, kind);
    TWindowFixture fixture;
    fixture.WriteEnglish(EnglishEntries());
    const std::string path = fixture.Folder.File("id_to_en.dic");
    if (kind == "empty") {
      fixture.Folder.WriteBytes("id_to_en.dic", "");
    } else if (kind == "huge") {
      // IndexOffset 2 GiB, one entry: nothing big may be allocated or read.
      fixture.Folder.WriteBytes("id_to_en.dic", std::string("\x00\x00\x00\x80\x01\x00\x00\x00", 8) +
                                                    std::string(8, '\0'));
    } else if (kind == "appended") {
      fixture.Folder.WriteBytes("id_to_en.dic", DictionaryImage({{"cat", "kucing"}}) + "x");
    } else if (kind == "directory") {
      QVERIFY(::mkdir(path.c_str(), 0755) == 0);
    } else if (kind == "fifo") {
      QVERIFY(::mkfifo(path.c_str(), 0644) == 0);
    }
    TMainDlg& window = fixture.Open();
    QCOMPARE(Texts(fixture.Boxes),
             QStringList{QStringLiteral("Data File Error: Failed while opening: id_to_en.dic")});
    QCOMPARE(window.Dictionary(1).Count(), 0);
    QVERIFY(window.Dictionary(0).Loaded());
  }

  void readOnlyFilesLoad() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    for (const char* name : {"en_to_id.dic", "id_to_en.dic"}) {
      QVERIFY(::chmod(fixture.Folder.File(name).c_str(), 0444) == 0);
    }
    TMainDlg& window = fixture.Open();
    QVERIFY(fixture.Boxes.empty());
    QVERIFY(window.Dictionary(0).Loaded() && window.Dictionary(1).Loaded());
  }

  void inputOutputErrorIsShownAndTheWindowStaysUsable() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    const TFileOpener previous = SetFileOpener(&OpenEnglishShrinking);
    TMainDlg& window = fixture.Open();
    SetFileOpener(previous);
    QCOMPARE(Texts(fixture.Boxes), QStringList{QStringLiteral("Vokabo: Read beyond end of file.")});
    QVERIFY(!window.Dictionary(0).Loaded());
    QCOMPARE(window.Dictionary(0).Count(), 0);
    QVERIFY(window.Dictionary(1).Loaded());
    QCOMPARE(window.DictIndex(), 0);
    QCOMPARE(window.LastIndex(), -1);
    QCOMPARE(window.StringGrid1->RowCount(), 1);
    QVERIFY(window.StringGrid1->DefaultRowHeight() > 2);
    QCOMPARE(window.StringGrid1->ColWidth(), window.StringGrid1->viewport()->width());
    // The other dictionary works.
    QTest::keyClick(&window, Qt::Key_2, Qt::AltModifier);
    QTRY_COMPARE(window.DictIndex(), 1);
    QCOMPARE(window.StringGrid1->RowCount(), static_cast<int>(IndonesianEntries().size()));
  }

  void controlsKeepTheirPlacesAsTheWindowIsResized() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    for (const QSize size : {QSize(453, 361), QSize(700, 500), QSize(300, 250)}) {
      window.resize(size);
      QTRY_COMPARE(window.size(), size);
      const QRect panel2 = window.Panel2->geometry();
      QCOMPARE(panel2.left(), 8);
      QCOMPARE(panel2.top(), 72);
      QCOMPARE(size.height() - (panel2.bottom() + 1), 8);  // bottom margin equals left
      QCOMPARE(size.width() - (panel2.right() + 1), 8);
      const QRect pane = window.RichEdit1->geometry();
      QCOMPARE(pane.top(), window.Button2->geometry().bottom() + 1);  // just below the buttons
      QCOMPARE(pane.bottom(), window.Panel3->height() - 1);
      QCOMPARE(pane.width(), window.Panel3->width());
      QCOMPARE(window.Edit1->geometry().right(), size.width() - 1 - (453 - 397));
      QCOMPARE(window.Button1->x(), size.width() - (453 - 404));
      QCOMPARE(window.StringGrid1->height(), panel2.height());
    }
  }

  void tabVisitsTheControlsInOrder() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    auto order = [&window] {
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
    window.RadioButton2->click();
    window.Edit1->setFocus();
    QCOMPARE(order(), (QStringList{"Edit1", "Button1", "Button2", "Button3", "Button4", "RichEdit1",
                                   "StringGrid1", "RadioButton2", "Edit1"}));
  }

  void escapeDoesNotCloseTheWindow() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    QTest::keyClick(window.Edit1, Qt::Key_Escape);
    QTest::keyClick(window.StringGrid1, Qt::Key_Escape);
    QVERIFY(window.isVisible());
  }

  void splitterCollapsesReopensAndCancels() {
    TWindowFixture fixture;
    fixture.WriteDefaults();
    TMainDlg& window = fixture.Open();
    TSplitter& splitter = *window.Splitter1;
    THeadwordGrid& grid = *window.StringGrid1;
    auto drag = [&](int dx, bool cancel = false) {
      const QPoint start(2, 10);
      QTest::mousePress(&splitter, Qt::LeftButton, Qt::NoModifier, start);
      QTest::mouseMove(&splitter, start + QPoint(dx, 0));
      if (cancel) {
        QTest::keyClick(&splitter, Qt::Key_Escape);
      }
      QTest::mouseRelease(&splitter, Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, 0));
    };
    const int width = grid.width();
    drag(40);
    QCOMPARE(grid.width(), width + 40);
    QCOMPARE(grid.ColWidth(), grid.ClientWidth());  // the column follows the list
    drag(-40, true);
    QCOMPARE(grid.width(), width + 40);  // Escape cancelled the drag
    drag(-(width + 40) + 30);
    QCOMPARE(grid.width(), 0);  // 30 pixels or less collapses
    drag(100);
    QCOMPARE(grid.width(), 100);  // dragging right opens it again
    drag(10000);
    QCOMPARE(grid.width(), window.Panel2->width() - splitter.width() - 30);
  }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
