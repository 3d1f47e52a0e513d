/*
 * Builds what the window tests share: small and numbered dictionary entry sets, a fixture that
 * opens the main window inside a temporary folder, and helpers that click grid rows and read the
 * rich pane. The fixture saves the current directory when it is built. Open enters the folder,
 * creates the window with services that record message boxes and opened links, finds its controls
 * by object name and waits until the window is active. The destructor releases the controls, then
 * the window, then goes back to the saved directory.
 */
#include "tests/ui/UiTestSupport.h"

#include <unistd.h>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdio>
#include <stdexcept>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFiles.h"
#include "ui/platform/Controls.h"
#include "ui/platform/HeadwordGrid.h"
#include "ui/platform/Splitter.h"

// Listed in ascending headword order, with "house" and "household" sharing a prefix.
TEntries EnglishEntries() {
  return {
      {"cat", "kucing"},
      {"dog", "anjing"},
      {"good", "baik, bagus (adj) having desirable qualities"},
      {"house", "rumah (n) a building for living in"},
      {"household", "rumah tangga"},
      {"morning", "pagi (n) the first part of the day"},
      {"the", "itu (art)"},
      {"water", "air"},
      {"word", "kata"},
      {"zebra", "kuda belang"},
  };
}

// Also in ascending headword order; each headword is a meaning in the English set.
TEntries IndonesianEntries() {
  return {
      {"air", "water (n)"},  {"anjing", "dog (n)"},   {"baik", "good (adj)"},
      {"kucing", "cat (n)"}, {"pagi", "morning (n)"}, {"rumah", "house (n)"},
  };
}

TEntries NumberedEntries(int Count) {
  TEntries entries;
  for (int i = 0; i < Count; ++i) {
    char headword[16];
    // Five zero-padded digits make byte order match numeric order, e.g. 42 gives "w00042"; this
    // holds for Count up to 100000.
    std::snprintf(headword, sizeof headword, "w%05d", i);
    entries.emplace_back(headword, "meaning of " + std::string(headword));
  }
  return entries;
}

namespace {

// Finds a child by type and object name and throws with that name when there is none, so a missing
// control fails the test at once.
template <typename T>
T& Named(QWidget& Window, const char* Name) {
  T* control = Window.findChild<T*>(QString::fromLatin1(Name));
  if (control == nullptr) {
    throw std::runtime_error(std::string("the window has no control named ") + Name);
  }
  return *control;
}

}  // namespace

// Each control is looked up once, in member order, and the first name that is missing throws.
TControls::TControls(QWidget& Window)
    : Window(Window),
      Edit1(Named<QLineEdit>(Window, "Edit1")),
      Button1(Named<QPushButton>(Window, "Button1")),
      RadioButton1(Named<TRadioButton>(Window, "RadioButton1")),
      RadioButton2(Named<TRadioButton>(Window, "RadioButton2")),
      Label2(Named<TLinkLabel>(Window, "Label2")),
      Panel2(Named<QWidget>(Window, "Panel2")),
      Panel3(Named<QWidget>(Window, "Panel3")),
      StringGrid1(Named<THeadwordGrid>(Window, "StringGrid1")),
      Splitter1(Named<TSplitter>(Window, "Splitter1")),
      Button2(Named<QPushButton>(Window, "Button2")),
      Button3(Named<QPushButton>(Window, "Button3")),
      Button4(Named<QPushButton>(Window, "Button4")),
      RichEdit1(Named<TRichPane>(Window, "RichEdit1")),
      PopupMenu1(Named<QMenu>(Window, "PopupMenu1")) {}

TWindowFixture::TWindowFixture() {
  // A path longer than the buffer makes getcwd fail, so the constructor throws.
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) == nullptr) {
    throw std::runtime_error("cannot read the current directory");
  }
  FOldDirectory = cwd;
}

TWindowFixture::~TWindowFixture() {
  // The controls go first because they hold references into the window, and the window goes while
  // the test folder is still the current directory.
  FControls.reset();
  FWindow.reset();
  // A destructor must not throw, so a failed return is only reported.
  if (::chdir(FOldDirectory.c_str()) != 0) {
    std::perror("chdir");
  }
}

void TWindowFixture::WriteEnglish(const TEntries& Entries) {
  // Index 0 is also the file RowOf reads while RadioButton2 is unchecked.
  Folder.WriteDictionary(DictionaryFileNames[0], Entries);
}

void TWindowFixture::WriteIndonesian(const TEntries& Entries) {
  Folder.WriteDictionary(DictionaryFileNames[1], Entries);
}

TControls& TWindowFixture::Open() {
  // Entered before the window exists, so relative paths it uses resolve inside the test folder.
  if (::chdir(Folder.Path().c_str()) != 0) {
    throw std::runtime_error("cannot enter the test folder");
  }
  TWindowServices services;
  services.OpenFile = OpenFile;
  services.UserFolder = UserFolder;
  services.InstalledFolder = InstalledFolder;
  // Both callbacks capture this, which works because the destructor destroys the window before the
  // fixture's members go.
  services.ShowErrorBox = [this](const TMessageBoxRequest& Request) { Boxes.push_back(Request); };
  services.OpenUrl = [this](const QString& Address) { OpenedUrls << Address; };
  FWindow = std::make_unique<TMainDlg>(std::move(services));
  FControls = std::make_unique<TControls>(*FWindow);
  FWindow->show();
  FWindow->activateWindow();
  if (!QTest::qWaitForWindowActive(FWindow.get())) {
    throw std::runtime_error("the window did not become active");
  }
  return *FControls;
}

int TWindowFixture::RowOf(const std::string& Headword) const {
  // Before Open there are no controls, so the English file (index 0) is read. The file is loaded
  // afresh on each call and searched from its start.
  const int selected = FControls && FControls->RadioButton2.isChecked() ? 1 : 0;
  TDictionary dictionary;
  if (!dictionary.LoadFromFile(Folder.File(DictionaryFileNames[selected]))) {
    return -1;
  }
  for (int32_t i = 0; i < dictionary.Count(); ++i) {
    if (dictionary.HeadwordView(i) == Headword) {
      return i;
    }
  }
  return -1;
}

namespace {
QPoint RowMiddle(const THeadwordGrid& Grid, int Row) {
  // x is a fixed 10 pixels in; y is the middle of the row counted from the top visible row, e.g.
  // Row 5, TopRow 2, height 20 gives 3 * 20 + 10 = 70.
  return QPoint(10, (Row - Grid.TopRow()) * Grid.DefaultRowHeight() + Grid.DefaultRowHeight() / 2);
}
}  // namespace

void ClickRow(THeadwordGrid& Grid, int Row) {
  QTest::mouseClick(Grid.viewport(), Qt::LeftButton, Qt::NoModifier, RowMiddle(Grid, Row));
}

void DoubleClickRow(THeadwordGrid& Grid, int Row) {
  const QPoint at = RowMiddle(Grid, Row);
  QTest::mouseClick(Grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(Grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(Grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

QString PaneText(const TRichPane& Pane) {
  // The document ends with the empty line after the last break, so its text
  // is exactly the lines each followed by a break. Its raw text keeps every
  // character; only the breaks between lines are paragraph separators.
  QString text = Pane.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

namespace {
QTextCharFormat FormatAt(const TRichPane& Pane, int Position) {
  QTextCursor cursor(Pane.document());
  // Position counts from 0, so Position 0 puts the cursor at 1 and reads the first character's
  // format.
  cursor.setPosition(Position + 1);  // the format of the character before the cursor
  return cursor.charFormat();
}
}  // namespace

TFontStyles StylesAt(const TRichPane& Pane, int Position) {
  const QTextCharFormat format = FormatAt(Pane, Position);
  TFontStyles styles;
  // Any weight from Bold up counts, so heavier weights are bold too, while DemiBold is not.
  styles.setFlag(fsBold, format.fontWeight() >= QFont::Bold);
  styles.setFlag(fsItalic, format.fontItalic());
  styles.setFlag(fsUnderline, format.fontUnderline());
  styles.setFlag(fsStrikeOut, format.fontStrikeOut());
  return styles;
}

QString HrefAt(const TRichPane& Pane, int Position) {
  const QTextCharFormat format = FormatAt(Pane, Position);
  // A character with no anchor gives an empty string instead of whatever href the format might
  // hold.
  return format.isAnchor() ? format.anchorHref() : QString();
}

void ClickPaneAt(TRichPane& Pane, int Position) {
  QTextCursor cursor(Pane.document());
  cursor.setPosition(Position);
  const QRect before = Pane.cursorRect(cursor);
  cursor.setPosition(Position + 1);
  const QRect after = Pane.cursorRect(cursor);
  // x lies halfway between the cursor's left edges before and after the character, e.g. 40 and 48
  // give 44; y is the middle of the line.
  const QPoint at((before.left() + after.left()) / 2, before.center().y());
  QTest::mouseClick(Pane.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

QString Lines(const std::vector<const char*>& Lines) {
  QString text;
  for (const char* line : Lines) {
    // Every line, the last included, gets its break, matching what PaneText gives; an empty list
    // gives an empty string.
    text += QString::fromLatin1(line) + QLatin1Char('\n');
  }
  return text;
}
