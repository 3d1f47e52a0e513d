// The main window: the search box, the dictionary selector, the headword list
// and the result pane, with the event handlers that carry the program.
// Controls carry their names as object names; tests and benchmarks find them
// by name and drive them with the events a user causes.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "dictionary/uDictionary.h"
#include "lookup/uResultHistory.h"
#include "ui/platform/Accelerators.h"
#include "ui/platform/HeadwordGrid.h"
#include "ui/uWindowServices.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TControlLayout;
class TLinkLabel;
class TRadioButton;
class TRichPane;
class TSpeechProcess;
class TSplitter;

// The page the link label opens: the home of the dictionary data.
extern const char* const AuthorWebPage;

// The most entries the result pane keeps; older ones are dropped so that the
// pane stays quick to update however long the program runs.
constexpr int MaxPaneEntries = 5000;

class TMainDlg : public QDialog, private TResultHistoryObserver {
  Q_OBJECT

 public:
  // Builds the window and runs FormCreate, which loads both dictionaries and
  // reports a file it cannot use before the window is shown.
  explicit TMainDlg(TWindowServices Services = {}, QWidget* Parent = nullptr);
  ~TMainDlg() override;

  // Hooks for the desktop (ui/uDesktopLaunch.cpp): a lookup asked for from
  // outside the window, and what the window remembers between runs.
  // Direction is a dictionary index, or kAnyDirection to choose by the words.
  void LookUpFromOutside(const QString& Words, int Direction);
  int Direction() const { return FDictIndex; }
  void SelectDirection(int Index);
  int ListWidth() const;
  void SetListWidth(int Width);
  // Whether Speak says English in the British voice rather than the American.
  bool BritishVoice() const;
  void SetBritishVoice(bool British);

 protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CreateControls();  // the window's layout, in uMainForm.cpp
  void SetMinimumClientSize();
  // Narrows the list when the window shrinks so that the splitter's limit,
  // MinSize pixels of Panel2 left for Panel3, still holds.
  void KeepSplitterLimit();
  void ConnectEvents();
  void UpdateRowCount();
  int WheelScrollLines() const;
  const TDictionary& SelectedDictionary() const { return *FDictionaries[FDictIndex]; }

  // The entry of the selected dictionary whose headword shares the longest
  // prefix with Query, or -1.
  int32_t FindWord(std::string_view Query) const;
  // Puts entry Index of the selected dictionary at the top of the result pane.
  void ShowEntry(int32_t Index);
  // Shows entry Index of dictionary DictIndex as a link to it does: selects
  // that dictionary, shows the entry and moves the list there. An entry that
  // is not there does nothing.
  void FollowLink(int DictIndex, int32_t Index);
  // Warns in the search box, whose text is Text, while its last word begins
  // no headword.
  void UpdateSearchBoxColour(std::string_view Text);
  // Speak is there only while its program is installed; its caption says
  // what to install otherwise.
  void UpdateSpeakItem();

  // The result pane follows FResults.
  void EntryAdded(const TShownEntry& Entry) override;
  void OldestDropped(const TShownEntry& Entry) override;
  void Cleared() override;

  // Event handlers.
  void FormCreate();
  void FormDestroy();
  void FormShow();
  void Splitter1Moved();
  void Edit1Change();
  void Edit1Enter();
  void SelectDictionaryClick(QRadioButton* Sender);
  void Button1Click();
  void StringGrid1DrawCell(int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                           TGridCanvas& Canvas);
  void StringGrid1Click();
  void StringGrid1DblClick();
  void StringGrid1MouseWheelDown(Qt::KeyboardModifiers Shift, const QPoint& MousePos,
                                 bool& Handled);
  void StringGrid1MouseWheelUp(Qt::KeyboardModifiers Shift, const QPoint& MousePos, bool& Handled);
  void Copy1Click();
  void SelectAll1Click();
  void Clear1Click();
  void RichEdit1ResizeRequest();
  void RichEdit1LinkClick(const QString& Href);
  void TakeSuggestion1Click();
  void Speak1Click();
  void Label2Click();

  // Controls, named as in the window's layout.
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* SelectAll1 = nullptr;
  QAction* Clear1 = nullptr;
  // Takes the first suggestion of the newest note, from anywhere in the window.
  QAction* TakeSuggestion1 = nullptr;
  // Says the pane's selection or the newest headword, from anywhere in the
  // window; BritishVoice1 chooses the English voice.
  QAction* Speak1 = nullptr;
  QAction* BritishVoice1 = nullptr;
  QLabel* Label1 = nullptr;
  TRadioButton* RadioButton1 = nullptr;
  TRadioButton* RadioButton2 = nullptr;
  QFrame* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  TSplitter* Splitter1 = nullptr;
  QWidget* Panel3 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  TRichPane* RichEdit1 = nullptr;
  TLinkLabel* Label2 = nullptr;
  THeadwordGrid* StringGrid1 = nullptr;

  TControlLayout* FFormLayout = nullptr;
  TControlLayout* FPanel2Layout = nullptr;
  TControlLayout* FPanel3Layout = nullptr;
  TAccelerators FAccelerators;

  TWindowServices FServices;
  std::array<std::unique_ptr<TDictionary>, 2> FDictionaries;
  int FDictIndex = 0;
  // What the result pane shows, and the entry shown last (FLastIndex).
  TResultHistory FResults{MaxPaneEntries, this};
  // The dictionary index each entry of FResults was shown from, newest
  // first: the pane can hold entries of both directions.
  std::deque<int> FResultDirections;
  TSpeechProcess* FSpeech = nullptr;
  // True while a link switches the dictionary: the list's move then shows
  // nothing, as the link shows its own entry.
  bool FFollowingLink = false;
  bool FSearchBoxWarns = false;
};
