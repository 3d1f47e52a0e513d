#include "UiTestSupport.h"

#include <unistd.h>
#include <QTest>

#include <cstdio>
#include <stdexcept>

#include "uDictionary.h"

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
    std::snprintf(headword, sizeof headword, "w%05d", i);
    entries.emplace_back(headword, "meaning of " + std::string(headword));
  }
  return entries;
}

TWindowFixture::TWindowFixture() {
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) == nullptr) {
    throw std::runtime_error("cannot read the current directory");
  }
  FOldDirectory = cwd;
  SetMessageBoxHook([this](const TMessageBoxRequest& Request) { Boxes.push_back(Request); });
}

TWindowFixture::~TWindowFixture() {
  FWindow.reset();
  SetMessageBoxHook(nullptr);
  if (::chdir(FOldDirectory.c_str()) != 0) {
    std::perror("chdir");
  }
}

void TWindowFixture::WriteEnglish(const TEntries& Entries) {
  Folder.WriteDictionary("en_to_id.dic", Entries);
}

void TWindowFixture::WriteIndonesian(const TEntries& Entries) {
  Folder.WriteDictionary("id_to_en.dic", Entries);
}

TMainDlg& TWindowFixture::Open() {
  if (::chdir(Folder.Path().c_str()) != 0) {
    throw std::runtime_error("cannot enter the test folder");
  }
  FWindow = std::make_unique<TMainDlg>();
  FWindow->show();
  FWindow->activateWindow();
  if (!QTest::qWaitForWindowActive(FWindow.get())) {
    throw std::runtime_error("the window did not become active");
  }
  return *FWindow;
}

int RowOf(TMainDlg& Window, const std::string& Headword) {
  const TDictionary& dictionary = Window.Dictionary(Window.DictIndex());
  for (int i = 0; i < dictionary.Count(); ++i) {
    if (dictionary.GetEntryText(i, epHeadword) == Headword) {
      return i;
    }
  }
  return -1;
}

namespace {
QPoint RowMiddle(const THeadwordGrid& Grid, int Row) {
  return QPoint(10, (Row - Grid.TopRow()) * Grid.DefaultRowHeight() + Grid.DefaultRowHeight() / 2);
}
}  // namespace

void ClickRow(TMainDlg& Window, int Row) {
  THeadwordGrid& grid = *Window.StringGrid1;
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, RowMiddle(grid, Row));
}

void DoubleClickRow(TMainDlg& Window, int Row) {
  THeadwordGrid& grid = *Window.StringGrid1;
  const QPoint at = RowMiddle(grid, Row);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}
