// The headword grid on its own: a real grid in a real window, driven with key,
// mouse and wheel events.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/platform/GridCanvas.h"
#include "ui/platform/HeadwordGrid.h"

namespace {

// Pixel height of every row, given to the grid through SetDefaultRowHeight. RowPoint, the client
// heights and the expected cell rectangles all derive from it.
constexpr int kRowHeight = 16;
// Ten whole rows and half of an eleventh.
constexpr int kClientHeight = 10 * kRowHeight + 8;
// Given to the grid through SetColWidth; each drawn cell rectangle must be exactly this wide.
constexpr int kColWidth = 120;

// One OnDrawCell call as the handler saw it: the row, the cell rectangle, the draw state, and the
// canvas's brush colour, font colour and font. These show what the grid set up before the handler
// could draw.
struct TDrawnCell {
  int Row;
  QRect Rect;
  TGridDrawState State;
  QColor Brush;
  QColor Text;
  QFont Font;
};

}  // namespace

// init builds a fresh window before each test, holding the grid and a line edit that can take the
// focus away. The grid's handlers count clicks, double-clicks and wheel notches and record drawn
// cells into the fields below, which each test reads after driving the grid. cleanup destroys the
// window.
class HeadwordGridTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void keys_data();
  void keys();
  void tabLeavesTheGrid();

  void setRow_data();
  void setRow();
  void setRowCount_data();
  void setRowCount();
  void topRowAndScrollBar();

  void mousePressAndRelease_data();
  void mousePressAndRelease();
  void dragFollowsThePointer();
  void doubleClick();

  void wheelNotches_data();
  void wheelNotches();
  void wheelWithoutHandlingMovesTheRow();
  void wheelWithoutFocusDoesNothing();

  void paintAsksOnlyForVisibleRows();
  void currentRowColours_data();
  void currentRowColours();

  void textOutPlacesTopLeftAndClips();

 private:
  void SetClientHeight(int Height);
  // Sets up rows, current row and top row, then forgets the clicks it caused.
  void Start(int RowCount, int Row, int Top);
  void FocusGrid();
  void FocusElsewhere();
  QPoint RowPoint(int VisibleIndex) const;
  bool SendKey(int Key, Qt::KeyboardModifiers Mods);
  bool SendWheel(QWidget* Target, int DeltaY);
  // Wheel handlers that count the notches and handle each one, so the grid
  // does nothing more. The window's own handlers are tested with the window.
  void InstallCountingWheelHandlers();

  // Owns the window. The grid and line edit are its children and die with it, so FGrid and FOther
  // do not own them.
  std::unique_ptr<QWidget> FWindow;
  THeadwordGrid* FGrid = nullptr;
  QLineEdit* FOther = nullptr;
  // Counters the handlers bump; init sets them to zero, and Start clears FClicks again.
  int FClicks = 0;
  int FDblClicks = 0;
  int FWheelDowns = 0;
  int FWheelUps = 0;
  // Cells recorded by OnDrawCell; tests clear it right before a Refresh they want to inspect.
  std::vector<TDrawnCell> FDrawn;
};

// Row height and column width are set before the window shows. The test then waits until the
// window is exposed and active before fixing the client height and the focus, so the focus checks
// in FocusGrid can succeed. The handlers are set before the first paint, so every drawn cell is
// recorded.
void HeadwordGridTest::init() {
  FWindow = std::make_unique<QWidget>();
  FGrid = new THeadwordGrid(FWindow.get());
  FOther = new QLineEdit(FWindow.get());
  FGrid->setGeometry(0, 0, 150, 200);
  FOther->setGeometry(0, 250, 150, 24);
  FWindow->resize(200, 300);
  FGrid->SetDefaultRowHeight(kRowHeight);
  FGrid->SetColWidth(kColWidth);
  FClicks = FDblClicks = FWheelDowns = FWheelUps = 0;
  FDrawn.clear();
  FGrid->OnClick = [this] { ++FClicks; };
  FGrid->OnDblClick = [this] { ++FDblClicks; };
  FGrid->OnDrawCell = [this](int, int ARow, const QRect& Rect, TGridDrawState State,
                             TGridCanvas& Canvas) {
    FDrawn.push_back({ARow, Rect, State, Canvas.BrushColor, Canvas.FontColor, Canvas.Font});
  };
  FWindow->show();
  QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
  FWindow->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
  SetClientHeight(kClientHeight);
  FocusGrid();
}

// Resetting the window deletes the grid and the line edit with it. The raw pointers are cleared so
// nothing points at freed widgets between tests.
void HeadwordGridTest::cleanup() {
  FWindow.reset();
  FGrid = nullptr;
  FOther = nullptr;
}

void HeadwordGridTest::SetClientHeight(int Height) {
  // The outer height changes by the difference between the wanted and the present client height,
  // so whatever the frame takes is kept. For example, an outer 200 with client 196 and a wanted
  // 168 becomes 172. The check confirms the grid reports exactly Height.
  FGrid->resize(FGrid->width(), FGrid->height() + Height - FGrid->ClientHeight());
  QCOMPARE(FGrid->ClientHeight(), Height);
}

// The row count comes first so Row and Top are in range. Top is set last because SetRow may scroll
// to bring the row into view, which would override an earlier top. The checks catch values the
// grid would clamp. FClicks is zeroed because SetRow itself raises OnClick when the row changes.
void HeadwordGridTest::Start(int RowCount, int Row, int Top) {
  FGrid->SetRowCount(RowCount);
  FGrid->SetRow(Row);
  FGrid->SetTopRow(Top);
  QCOMPARE(FGrid->Row(), Row);
  QCOMPARE(FGrid->TopRow(), Top);
  FClicks = 0;
}

// QTRY_VERIFY waits, since the focus change may only land after events are processed.
void HeadwordGridTest::FocusGrid() {
  FGrid->setFocus();
  QTRY_VERIFY(FGrid->hasFocus());
}

void HeadwordGridTest::FocusElsewhere() {
  FOther->setFocus();
  QTRY_VERIFY(FOther->hasFocus());
}

// The vertical middle of the row at VisibleIndex counted from the view's top. For example, 2 gives
// (10, 40).
QPoint HeadwordGridTest::RowPoint(int VisibleIndex) const {
  return QPoint(10, VisibleIndex * kRowHeight + kRowHeight / 2);
}

// Sends only a key press, straight to the grid, so focus routing and window shortcuts play no
// part. The returned accepted flag tells keys the grid consumed from those it leaves for the
// window.
bool HeadwordGridTest::SendKey(int Key, Qt::KeyboardModifiers Mods) {
  QKeyEvent Press(QEvent::KeyPress, Key, Mods);
  QApplication::sendEvent(FGrid, &Press);
  return Press.isAccepted();
}

// Like Wheel in the window tests, but it returns whether the target accepted the event, so tests
// can check that the grid takes the wheel even when it does nothing with it.
bool HeadwordGridTest::SendWheel(QWidget* Target, int DeltaY) {
  const QPoint Pos(10, 10);
  QWheelEvent Wheel(Pos, Target->mapToGlobal(Pos), QPoint(), QPoint(0, DeltaY), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Target, &Wheel);
  return Wheel.isAccepted();
}

// Handled = true tells the grid the notch is dealt with, so it moves neither the row nor the view.
// The tests can then count notches per direction on their own.
void HeadwordGridTest::InstallCountingWheelHandlers() {
  FGrid->OnMouseWheelDown = [this](Qt::KeyboardModifiers, const QPoint&, bool& Handled) {
    ++FWheelDowns;
    Handled = true;
  };
  FGrid->OnMouseWheelUp = [this](Qt::KeyboardModifiers, const QPoint&, bool& Handled) {
    ++FWheelUps;
    Handled = true;
  };
}

void HeadwordGridTest::keys_data() {
  QTest::addColumn<int>("rowCount");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("top");
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("mods");
  QTest::addColumn<int>("expRow");
  QTest::addColumn<int>("expTop");
  QTest::addColumn<int>("expClicks");
  QTest::addColumn<bool>("accepted");

  const Qt::KeyboardModifiers None = Qt::NoModifier;
  const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
  // 100 rows, ten fit wholly: the last top row is 90 and a page is 9 rows.
  QTest::newRow("down") << 100 << 5 << 0 << int(Qt::Key_Down) << None << 6 << 0 << 1 << true;
  // From row 9, the last whole row with the top at 0, Down goes to row 10 and scrolls one row so
  // that it is whole.
  QTest::newRow("down scrolls one row")
      << 100 << 9 << 0 << int(Qt::Key_Down) << None << 10 << 1 << 1 << true;
  QTest::newRow("down at the last row")
      << 100 << 99 << 90 << int(Qt::Key_Down) << None << 99 << 90 << 0 << true;
  // The current row is out of view above the top. The new row 3 becomes the top row rather than
  // the view staying at 20.
  QTest::newRow("down from a row above the view")
      << 100 << 2 << 20 << int(Qt::Key_Down) << None << 3 << 3 << 1 << true;
  QTest::newRow("up") << 100 << 5 << 0 << int(Qt::Key_Up) << None << 4 << 0 << 1 << true;
  QTest::newRow("up scrolls one row")
      << 100 << 10 << 10 << int(Qt::Key_Up) << None << 9 << 9 << 1 << true;
  QTest::newRow("up at the first row")
      << 100 << 0 << 0 << int(Qt::Key_Up) << None << 0 << 0 << 0 << true;
  QTest::newRow("keypad down") << 100 << 5 << 0 << int(Qt::Key_Down)
                               << Qt::KeyboardModifiers(Qt::KeypadModifier) << 6 << 0 << 1 << true;
  QTest::newRow("shift down is down")
      << 100 << 5 << 0 << int(Qt::Key_Down) << Shift << 6 << 0 << 1 << true;

  // Page Down moves row and top together by 9, one less than the ten whole rows: 0 goes to 9 for
  // both.
  QTest::newRow("page down") << 100 << 0 << 0 << int(Qt::Key_PageDown) << None << 9 << 9 << 1
                             << true;
  // 95 + 9 passes the end, so the row stops at 99. The top is already at its last value, 90.
  QTest::newRow("page down near the end")
      << 100 << 95 << 90 << int(Qt::Key_PageDown) << None << 99 << 90 << 1 << true;
  QTest::newRow("page down at the end")
      << 100 << 99 << 90 << int(Qt::Key_PageDown) << None << 99 << 90 << 0 << true;
  QTest::newRow("page down, all rows fit")
      << 5 << 0 << 0 << int(Qt::Key_PageDown) << None << 4 << 0 << 1 << true;
  // Page Up moves both back by 9: row 50 goes to 41 and top 45 to 36.
  QTest::newRow("page up") << 100 << 50 << 45 << int(Qt::Key_PageUp) << None << 41 << 36 << 1
                           << true;
  QTest::newRow("page up near the start")
      << 100 << 3 << 0 << int(Qt::Key_PageUp) << None << 0 << 0 << 1 << true;

  // Ctrl+Home and Ctrl+End jump to the first or last row and scroll to match. A click is counted
  // only when the row actually changes.
  QTest::newRow("ctrl+home") << 100 << 50 << 45 << int(Qt::Key_Home) << Ctrl << 0 << 0 << 1 << true;
  QTest::newRow("ctrl+home at the first row")
      << 100 << 0 << 0 << int(Qt::Key_Home) << Ctrl << 0 << 0 << 0 << true;
  QTest::newRow("ctrl+end") << 100 << 50 << 45 << int(Qt::Key_End) << Ctrl << 99 << 90 << 1 << true;
  QTest::newRow("shift+ctrl+end is ctrl+end")
      << 100 << 50 << 45 << int(Qt::Key_End) << (Ctrl | Shift) << 99 << 90 << 1 << true;
  // Ctrl+Page Up and Ctrl+Page Down move to the top row or the last whole row of the view without
  // scrolling: 45 + 10 - 1 = 54.
  QTest::newRow("ctrl+page up: the top row")
      << 100 << 50 << 45 << int(Qt::Key_PageUp) << Ctrl << 45 << 45 << 1 << true;
  QTest::newRow("ctrl+page down: the last whole row")
      << 100 << 50 << 45 << int(Qt::Key_PageDown) << Ctrl << 54 << 45 << 1 << true;
  QTest::newRow("ctrl+page down on the last whole row")
      << 100 << 54 << 45 << int(Qt::Key_PageDown) << Ctrl << 54 << 45 << 0 << true;
  QTest::newRow("ctrl+page down, few rows")
      << 5 << 1 << 0 << int(Qt::Key_PageDown) << Ctrl << 4 << 0 << 1 << true;

  // Ctrl+Up and Ctrl+Down move only the view by one row, clamped to 0..90. The current row stays,
  // even out of view, and no click is raised.
  QTest::newRow("ctrl+up scrolls only")
      << 100 << 50 << 45 << int(Qt::Key_Up) << Ctrl << 50 << 44 << 0 << true;
  QTest::newRow("ctrl+up at the top")
      << 100 << 5 << 0 << int(Qt::Key_Up) << Ctrl << 5 << 0 << 0 << true;
  QTest::newRow("ctrl+down scrolls only")
      << 100 << 50 << 45 << int(Qt::Key_Down) << Ctrl << 50 << 46 << 0 << true;
  QTest::newRow("ctrl+down leaves the row out of view")
      << 100 << 45 << 45 << int(Qt::Key_Down) << Ctrl << 45 << 46 << 0 << true;
  QTest::newRow("ctrl+down at the last top row")
      << 100 << 95 << 90 << int(Qt::Key_Down) << Ctrl << 95 << 90 << 0 << true;

  // Home and End without Ctrl are accepted but change nothing.
  QTest::newRow("home does nothing")
      << 100 << 50 << 45 << int(Qt::Key_Home) << None << 50 << 45 << 0 << true;
  QTest::newRow("end does nothing")
      << 100 << 50 << 45 << int(Qt::Key_End) << None << 50 << 45 << 0 << true;

  // Keys the grid does not accept return false, so they reach the window: Alt+Down, Enter, Escape,
  // letters, digits, Right and Ctrl+Tab.
  QTest::newRow("alt+down is the window's")
      << 100 << 5 << 0 << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::AltModifier) << 5 << 0 << 0
      << false;
  QTest::newRow("enter") << 100 << 5 << 0 << int(Qt::Key_Return) << None << 5 << 0 << 0 << false;
  QTest::newRow("escape") << 100 << 5 << 0 << int(Qt::Key_Escape) << None << 5 << 0 << 0 << false;
  QTest::newRow("letter") << 100 << 5 << 0 << int(Qt::Key_G) << None << 5 << 0 << 0 << false;
  QTest::newRow("digit") << 100 << 5 << 0 << int(Qt::Key_1) << None << 5 << 0 << 0 << false;
  QTest::newRow("right") << 100 << 5 << 0 << int(Qt::Key_Right) << None << 5 << 0 << 0 << false;
  QTest::newRow("ctrl+tab") << 100 << 5 << 0 << int(Qt::Key_Tab) << Ctrl << 5 << 0 << 0 << false;
}

void HeadwordGridTest::keys() {
  QFETCH(int, rowCount);
  QFETCH(int, row);
  QFETCH(int, top);
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, mods);
  QFETCH(int, expRow);
  QFETCH(int, expTop);
  QFETCH(int, expClicks);
  QFETCH(bool, accepted);

  Start(rowCount, row, top);
  QCOMPARE(SendKey(key, mods), accepted);
  QCOMPARE(FGrid->Row(), expRow);
  QCOMPARE(FGrid->TopRow(), expTop);
  QCOMPARE(FClicks, expClicks);
  // The scroll bar's value always equals the top row, so both must move together.
  QCOMPARE(FGrid->verticalScrollBar()->value(), expTop);
}

// Tab takes the focus to the line edit, the only other widget that can take it. The row stays and
// no click is raised.
void HeadwordGridTest::tabLeavesTheGrid() {
  Start(100, 5, 0);
  QTest::keyClick(FGrid, Qt::Key_Tab);
  QVERIFY(FOther->hasFocus());
  QCOMPARE(FGrid->Row(), 5);
  QCOMPARE(FClicks, 0);
}

void HeadwordGridTest::setRow_data() {
  QTest::addColumn<int>("newRow");
  QTest::addColumn<int>("expRow");
  QTest::addColumn<int>("expTop");
  QTest::addColumn<int>("expClicks");

  // From row 25 with rows 20..29 wholly visible and row 30 partly.
  QTest::newRow("above the view becomes the top row") << 5 << 5 << 5 << 1;
  // Row 50 below the view becomes the last whole row, so the top becomes 50 - 9 = 41.
  QTest::newRow("below the view becomes the last whole row") << 50 << 50 << 41 << 1;
  // Row 30 is only partly visible, so the view scrolls one row to make it whole: top 21.
  QTest::newRow("the partly visible row") << 30 << 30 << 21 << 1;
  QTest::newRow("the last whole row: no scrolling") << 29 << 29 << 20 << 1;
  QTest::newRow("the top row: no scrolling") << 20 << 20 << 20 << 1;
  QTest::newRow("the same row: nothing") << 25 << 25 << 20 << 0;
  // Out-of-range rows are clamped, to 99 or 0, and then scrolled into view like any other row.
  QTest::newRow("past the end holds at the last row") << 500 << 99 << 90 << 1;
  QTest::newRow("negative holds at the first row") << -3 << 0 << 0 << 1;
}

void HeadwordGridTest::setRow() {
  QFETCH(int, newRow);
  QFETCH(int, expRow);
  QFETCH(int, expTop);
  QFETCH(int, expClicks);

  Start(100, 25, 20);
  FGrid->SetRow(newRow);
  QCOMPARE(FGrid->Row(), expRow);
  QCOMPARE(FGrid->TopRow(), expTop);
  QCOMPARE(FClicks, expClicks);
}

void HeadwordGridTest::setRowCount_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("top");
  QTest::addColumn<int>("newCount");
  QTest::addColumn<int>("expCount");
  QTest::addColumn<int>("expRow");
  QTest::addColumn<int>("expTop");

  QTest::newRow("grow keeps row and view") << 50 << 45 << 200 << 200 << 50 << 45;
  QTest::newRow("shrink above the row keeps it") << 5 << 0 << 8 << 8 << 5 << 0;
  // Thirty rows leave the last top row at 20. The row falls to 29, and top 45 is clamped to 20.
  QTest::newRow("shrink below the row: last row, top held") << 50 << 45 << 30 << 30 << 29 << 20;
  // Row 29 would be below a view at 0, so it is scrolled in as the last whole row: 29 - 9 = 20.
  QTest::newRow("shrink below an unseen row: scrolled into view")
      << 50 << 0 << 30 << 30 << 29 << 20;
  QTest::newRow("count equal to the row") << 30 << 25 << 30 << 30 << 29 << 20;
  // The count never falls below one, and the row and top both become 0.
  QTest::newRow("zero keeps one row") << 50 << 45 << 0 << 1 << 0 << 0;
  QTest::newRow("negative keeps one row") << 50 << 45 << -7 << 1 << 0 << 0;
}

void HeadwordGridTest::setRowCount() {
  QFETCH(int, row);
  QFETCH(int, top);
  QFETCH(int, newCount);
  QFETCH(int, expCount);
  QFETCH(int, expRow);
  QFETCH(int, expTop);

  Start(100, row, top);
  FGrid->SetRowCount(newCount);
  QCOMPARE(FGrid->RowCount(), expCount);
  QCOMPARE(FGrid->Row(), expRow);
  QCOMPARE(FGrid->TopRow(), expTop);
  // SetRowCount never raises OnClick, even when it moves the row. The scroll bar's maximum follows
  // the new last top row.
  QCOMPARE(FClicks, 0);
  QCOMPARE(FGrid->verticalScrollBar()->maximum(), FGrid->MaxTopRow());
  QCOMPARE(FGrid->verticalScrollBar()->value(), expTop);
}

void HeadwordGridTest::topRowAndScrollBar() {
  Start(100, 50, 45);
  QScrollBar* Bar = FGrid->verticalScrollBar();
  // 100 rows and ten whole rows give a maximum of 90. The page step is the whole-row count, 10,
  // while Page Down moves by 9.
  QCOMPARE(Bar->maximum(), 90);
  QCOMPARE(Bar->pageStep(), 10);

  FGrid->SetTopRow(1000);
  QCOMPARE(FGrid->TopRow(), 90);
  QCOMPARE(Bar->value(), 90);
  QCOMPARE(FGrid->VisibleRowCount(), 10);
  // 95 is past the last top row too, so it clamps to 90 just as 1000 did.
  FGrid->SetTopRow(95);
  QCOMPARE(FGrid->TopRow(), 90);

  // Dragging the thumb moves the view as it goes, never the current row.
  Bar->setSliderDown(true);
  Bar->setSliderPosition(40);
  QCOMPARE(FGrid->TopRow(), 40);
  Bar->setSliderDown(false);
  QCOMPARE(FGrid->Row(), 50);
  QCOMPARE(FClicks, 0);

  // A taller view holds more rows, so the last top row comes earlier.
  SetClientHeight(20 * kRowHeight);
  QCOMPARE(FGrid->MaxTopRow(), 80);
  QCOMPARE(Bar->maximum(), 80);
  QCOMPARE(Bar->pageStep(), 20);
  FGrid->SetTopRow(90);
  QCOMPARE(FGrid->TopRow(), 80);
  SetClientHeight(70 * kRowHeight);
  // At 70 whole rows the last top row is 100 - 70 = 30. A top of 80 is pulled back to it by the
  // resize alone.
  QCOMPARE(FGrid->TopRow(), 30);

  // A view shorter than one row still counts one visible row.
  SetClientHeight(kRowHeight / 2);
  QCOMPARE(FGrid->VisibleRowCount(), 1);
  // One visible row lets any row, up to 99, be the top. No resize moves the current row or raises
  // a click.
  QCOMPARE(FGrid->MaxTopRow(), 99);
  QCOMPARE(FGrid->Row(), 50);
  QCOMPARE(FClicks, 0);
}

void HeadwordGridTest::mousePressAndRelease_data() {
  QTest::addColumn<int>("rowCount");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<int>("y");
  QTest::addColumn<int>("expRow");
  QTest::addColumn<int>("expTop");
  QTest::addColumn<int>("expClicks");

  // From row 2 with the view at the top.
  const int Middle = kRowHeight / 2;
  // y is the middle of visible row 4, so the press selects row 4.
  QTest::newRow("left on a row") << 100 << Qt::LeftButton << 4 * kRowHeight + Middle << 4 << 0 << 1;
  // Pressing the current row changes nothing, but the release still raises a click.
  QTest::newRow("left on the current row")
      << 100 << Qt::LeftButton << 2 * kRowHeight + 1 << 2 << 0 << 1;
  // Row 10 is only partly visible, so selecting it scrolls one row to make it whole: top 1.
  QTest::newRow("left on the partly visible row")
      << 100 << Qt::LeftButton << 10 * kRowHeight + 2 << 10 << 1 << 1;
  // With five rows, y falls below the last row, so neither the row nor the click count changes.
  QTest::newRow("left below the last row") << 5 << Qt::LeftButton << 7 * kRowHeight << 2 << 0 << 0;
  QTest::newRow("right on a row") << 100 << Qt::RightButton << 4 * kRowHeight + Middle << 2 << 0
                                  << 0;
}

void HeadwordGridTest::mousePressAndRelease() {
  QFETCH(int, rowCount);
  QFETCH(Qt::MouseButton, button);
  QFETCH(int, y);
  QFETCH(int, expRow);
  QFETCH(int, expTop);
  QFETCH(int, expClicks);

  // The focus is moved away first, so the check after the press shows that the press takes it
  // back, whatever the button. The row changes on the press, but OnClick is raised only on the
  // release, and only for a left press on a row.
  Start(rowCount, 2, 0);
  FocusElsewhere();
  const QPoint At(10, y);
  QTest::mousePress(FGrid->viewport(), button, Qt::NoModifier, At);
  QVERIFY(FGrid->hasFocus());
  QCOMPARE(FGrid->Row(), expRow);
  QCOMPARE(FGrid->TopRow(), expTop);
  QCOMPARE(FClicks, 0);
  QTest::mouseRelease(FGrid->viewport(), button, Qt::NoModifier, At);
  QCOMPARE(FGrid->Row(), expRow);
  QCOMPARE(FClicks, expClicks);
  QCOMPARE(FDblClicks, 0);
}

// While the left button is down, moving the pointer selects the row under it. Past the bottom the
// row stops at the last whole row (9) without scrolling, and above the view at row 0. OnClick is
// raised once, on the release.
void HeadwordGridTest::dragFollowsThePointer() {
  Start(100, 0, 0);
  QWidget* View = FGrid->viewport();
  QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, RowPoint(2));
  QTest::mouseMove(View, RowPoint(5));
  QCOMPARE(FGrid->Row(), 5);
  // Past the bottom the row stops at the last whole row, and the view stays.
  QTest::mouseMove(View, QPoint(10, 400));
  QCOMPARE(FGrid->Row(), 9);
  QCOMPARE(FGrid->TopRow(), 0);
  QTest::mouseMove(View, QPoint(10, -30));
  QCOMPARE(FGrid->Row(), 0);
  QTest::mouseMove(View, RowPoint(4));
  QCOMPARE(FClicks, 0);
  QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, RowPoint(4));
  QCOMPARE(FGrid->Row(), 4);
  QCOMPARE(FClicks, 1);

  // With the button up the pointer selects nothing.
  QTest::mouseMove(View, RowPoint(7));
  QCOMPARE(FGrid->Row(), 4);
}

void HeadwordGridTest::doubleClick() {
  Start(5, 0, 0);
  QWidget* View = FGrid->viewport();
  // A widget sees press, release, double-click, release.
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, RowPoint(3));
  // The click raises OnClick once. The release that follows the double-click raises no second
  // click, so the pair counts one click and one double-click.
  QTest::mouseDClick(View, Qt::LeftButton, Qt::NoModifier, RowPoint(3));
  QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, RowPoint(3));
  QCOMPARE(FGrid->Row(), 3);
  QCOMPARE(FClicks, 1);
  QCOMPARE(FDblClicks, 1);

  // Below the last row there is no headword to act on.
  QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, RowPoint(8));
  QTest::mouseDClick(View, Qt::LeftButton, Qt::NoModifier, RowPoint(8));
  QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, RowPoint(8));
  QCOMPARE(FGrid->Row(), 3);
  QCOMPARE(FClicks, 1);
  QCOMPARE(FDblClicks, 1);
}

void HeadwordGridTest::wheelNotches_data() {
  QTest::addColumn<QList<int>>("deltas");
  QTest::addColumn<int>("expDowns");
  QTest::addColumn<int>("expUps");

  // Deltas add up until they reach 120 in one direction, and each full 120 is one notch.
  QTest::newRow("one notch towards the user") << QList<int>{-120} << 1 << 0;
  QTest::newRow("one notch away from the user") << QList<int>{120} << 0 << 1;
  QTest::newRow("40 then 80 make one notch") << QList<int>{-40, -80} << 1 << 0;
  QTest::newRow("three times 40") << QList<int>{40, 40, 40} << 0 << 1;
  QTest::newRow("119 is not a notch") << QList<int>{-119} << 0 << 0;
  QTest::newRow("two notches at once") << QList<int>{-240} << 2 << 0;
  // Turning back drops the leftover: -80 is replaced by 80, and 80 + 40 makes one notch up.
  // Summing instead would give 0 and then 40, which is no notch.
  QTest::newRow("turning back starts afresh") << QList<int>{-80, 80, 40} << 0 << 1;
  QTest::newRow("turning back starts afresh, down") << QList<int>{80, -80, -40} << 1 << 0;
}

void HeadwordGridTest::wheelNotches() {
  QFETCH(QList<int>, deltas);
  QFETCH(int, expDowns);
  QFETCH(int, expUps);

  InstallCountingWheelHandlers();
  Start(100, 3, 50);
  for (int Delta : deltas) {
    // Every wheel event is accepted, even one that completes no notch.
    QVERIFY(SendWheel(FGrid->viewport(), Delta));
  }
  QCOMPARE(FWheelDowns, expDowns);
  QCOMPARE(FWheelUps, expUps);
  // Handled notches leave the rest to the handlers.
  QCOMPARE(FGrid->Row(), 3);
  QCOMPARE(FGrid->TopRow(), 50);
  QCOMPARE(FClicks, 0);
}

void HeadwordGridTest::wheelWithoutHandlingMovesTheRow() {
  // No handler: the grid moves the row itself, like an arrow key.
  Start(100, 5, 0);
  // One notch down with no handler acts like Down: row 6, one click.
  SendWheel(FGrid->viewport(), -120);
  QCOMPARE(FGrid->Row(), 6);
  QCOMPARE(FClicks, 1);
  // 240 is two notches up, each moving one row and raising its own click: row 4, three clicks.
  SendWheel(FGrid->viewport(), 240);
  QCOMPARE(FGrid->Row(), 4);
  QCOMPARE(FClicks, 3);

  // A handler that leaves Handled false is raised, then the row moves.
  FGrid->OnMouseWheelDown = [this](Qt::KeyboardModifiers, const QPoint&, bool&) { ++FWheelDowns; };
  SendWheel(FGrid->viewport(), -120);
  QCOMPARE(FWheelDowns, 1);
  QCOMPARE(FGrid->Row(), 5);
  QCOMPARE(FClicks, 4);
}

// Without the focus the grid accepts the wheel so that no parent scrolls. But it raises no handler
// and moves neither the view nor the scroll bar, over the viewport or over the bar itself.
void HeadwordGridTest::wheelWithoutFocusDoesNothing() {
  InstallCountingWheelHandlers();
  Start(100, 5, 20);
  FocusElsewhere();
  // Taken by the grid, so no parent scrolls either; the scroll bar too.
  QVERIFY(SendWheel(FGrid->viewport(), -120));
  QVERIFY(SendWheel(FGrid->verticalScrollBar(), -120));
  QCOMPARE(FWheelDowns, 0);
  QCOMPARE(FGrid->TopRow(), 20);
  QCOMPARE(FGrid->verticalScrollBar()->value(), 20);
  QCOMPARE(FGrid->Row(), 5);
  QCOMPARE(FClicks, 0);
  QVERIFY(FOther->hasFocus());

  // With the focus, the wheel over the scroll bar is the grid's wheel.
  FocusGrid();
  // Over the scroll bar with the focus, the notch goes to the handler. The handler sets Handled,
  // so the top stays at 20.
  QVERIFY(SendWheel(FGrid->verticalScrollBar(), -120));
  QCOMPARE(FWheelDowns, 1);
  QCOMPARE(FGrid->TopRow(), 20);
}

void HeadwordGridTest::paintAsksOnlyForVisibleRows() {
  // Ten million rows with the top at five million: only what lies in view may be drawn, however
  // long the list.
  const int Top = 5'000'000;
  Start(10'000'000, Top + 3, Top);
  FDrawn.clear();
  // FDrawn is read right after Refresh, so the test relies on Refresh painting before it returns.
  FGrid->Refresh();
  // Ten whole rows and the partly visible eleventh, each once.
  QCOMPARE(int(FDrawn.size()), 11);
  for (int I = 0; I < 11; ++I) {
    QCOMPARE(FDrawn[I].Row, Top + I);
    // Cells stack from y 0 at one row height each, in the single column.
    QCOMPARE(FDrawn[I].Rect, QRect(0, I * kRowHeight, kColWidth, kRowHeight));
  }

  // At the end of the list there is no row to draw below the last one.
  FGrid->SetTopRow(FGrid->MaxTopRow());
  FDrawn.clear();
  FGrid->Refresh();
  QCOMPARE(int(FDrawn.size()), 10);
  QCOMPARE(FDrawn.front().Row, 9'999'990);
  QCOMPARE(FDrawn.back().Row, 9'999'999);
}

void HeadwordGridTest::currentRowColours_data() {
  QTest::addColumn<bool>("gridFocused");
  QTest::addColumn<bool>("windowInBackground");
  QTest::addColumn<bool>("expFocusRect");

  QTest::newRow("focused") << true << false << true;
  QTest::newRow("focus elsewhere") << false << false << false;
  QTest::newRow("focused, window in the background") << true << true << true;
}

// Active and inactive palette colours differ, so the checks show that cells always get the active
// colours, whether the grid has the focus or the window is in front. Only the current row is
// Selected. A fixed font lets the canvas font be compared for equality.
void HeadwordGridTest::currentRowColours() {
  QFETCH(bool, gridFocused);
  QFETCH(bool, windowInBackground);
  QFETCH(bool, expFocusRect);

  // Inactive colours differ, so drawing with them would show.
  QPalette Colors = FGrid->palette();
  Colors.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0, 128));
  Colors.setColor(QPalette::Active, QPalette::HighlightedText, QColor(255, 255, 255));
  Colors.setColor(QPalette::Active, QPalette::Base, QColor(255, 255, 240));
  Colors.setColor(QPalette::Active, QPalette::Text, QColor(0, 0, 0));
  Colors.setColor(QPalette::Inactive, QPalette::Highlight, QColor(192, 192, 192));
  Colors.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(64, 64, 64));
  Colors.setColor(QPalette::Inactive, QPalette::Base, QColor(200, 255, 200));
  Colors.setColor(QPalette::Inactive, QPalette::Text, QColor(0, 128, 0));
  FGrid->setPalette(Colors);
  QFont Font(QStringLiteral("DejaVu Sans"));
  Font.setPixelSize(11);
  FGrid->setFont(Font);

  Start(100, 3, 0);
  if (!gridFocused) {
    FocusElsewhere();
  }
  // A second top-level window is activated to push the grid's window into the background.
  QWidget Other;
  if (windowInBackground) {
    Other.show();
    Other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Other));
    QVERIFY(!FWindow->isActiveWindow());
  }

  FDrawn.clear();
  FGrid->Refresh();
  QVERIFY(FDrawn.size() > 3);
  for (const TDrawnCell& Cell : FDrawn) {
    const bool Current = Cell.Row == 3;
    QCOMPARE(Cell.State, Current ? TGridDrawState::Selected : TGridDrawState::Normal);
    QCOMPARE(Cell.Brush,
             Colors.color(QPalette::Active, Current ? QPalette::Highlight : QPalette::Base));
    QCOMPARE(Cell.Text,
             Colors.color(QPalette::Active, Current ? QPalette::HighlightedText : QPalette::Text));
    QCOMPARE(Cell.Font, Font);
  }

  // The handler drew nothing, so the grid's own fill shows, and the dotted
  // focus rectangle along the current row's edge when the grid owns the focus.
  const QImage Shot = FGrid->viewport()->grab().toImage();
  const int CellTop = 3 * kRowHeight;
  const QColor Highlight = Colors.color(QPalette::Active, QPalette::Highlight);
  QCOMPARE(Shot.pixelColor(kColWidth / 2, CellTop + kRowHeight / 2), Highlight);
  QCOMPARE(Shot.pixelColor(kColWidth / 2, CellTop - kRowHeight / 2),
           Colors.color(QPalette::Active, QPalette::Base));
  // Counts pixels along the current row's top edge that are not the highlight. Some such pixels
  // mean a focus rectangle is drawn, and fewer than the full width mean its line is dotted, not
  // solid.
  int Dots = 0;
  for (int X = 0; X < kColWidth; ++X) {
    Dots += Shot.pixelColor(X, CellTop) != Highlight;
  }
  QCOMPARE(Dots > 0, expFocusRect);
  QVERIFY(Dots < kColWidth);
}

// Both TextOut calls take y as the top of the text line, not its baseline. ClipRect limits what a
// later call may paint.
void HeadwordGridTest::textOutPlacesTopLeftAndClips() {
  QImage Image(120, 60, QImage::Format_RGB32);
  Image.fill(Qt::white);
  QFont Font(QStringLiteral("DejaVu Sans"));
  Font.setPixelSize(20);
  int Height = 0;
  {
    QPainter Painter(&Image);
    TGridCanvas Canvas(Painter);
    Canvas.Font = Font;
    Canvas.FontColor = Qt::black;
    // Line height of the font, used below to bound where the first line's ink may fall.
    Height = QFontMetrics(Font).height();
    Canvas.TextOut(5, 10, QStringLiteral("Ay"));
    // Clipped to the band y 40..44: the rest of the line must not show.
    Canvas.ClipRect = QRect(0, 40, 120, 5);
    Canvas.TextOut(60, 35, QStringLiteral("Ay"));
  }
  QVERIFY(Height > 0);

  int InkTop = Image.height();
  int InkBottom = -1;
  int InkLeft = Image.width();
  for (int Y = 0; Y < Image.height(); ++Y) {
    // Only x below 60 is scanned here, which keeps out the clipped second text drawn from x 60.
    for (int X = 0; X < 60; ++X) {
      if (qGray(Image.pixel(X, Y)) < 128) {
        InkTop = std::min(InkTop, Y);
        InkBottom = std::max(InkBottom, Y);
        InkLeft = std::min(InkLeft, X);
      }
    }
  }
  // The ink lies inside the line that starts at (5, 10).
  QVERIFY(InkBottom >= 0);
  // Ink starting at or below y 10 but within the upper half of the line shows that y was taken as
  // the top, not the baseline.
  QVERIFY(InkTop >= 10);
  QVERIFY(InkTop < 10 + Height / 2);
  QVERIFY(InkBottom < 10 + Height);
  QVERIFY(InkLeft >= 5);

  bool InkInBand = false;
  for (int Y = 0; Y < Image.height(); ++Y) {
    // Only the right half holds the clipped text. Any dark pixel outside y 40..44 would mean the
    // clip did not hold.
    for (int X = 60; X < Image.width(); ++X) {
      if (qGray(Image.pixel(X, Y)) < 128) {
        QVERIFY2(Y >= 40 && Y < 45, qPrintable(QStringLiteral("ink at y %1").arg(Y)));
        InkInBand = true;
      }
    }
  }
  QVERIFY(InkInBand);
}

QTEST_MAIN(HeadwordGridTest)
#include "HeadwordGridTest.moc"
