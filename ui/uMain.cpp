#include "ui/uMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/uDictionaryFiles.h"
#include "dictionary/uEntryLimits.h"
#include "lookup/uEntryWord.h"
#include "lookup/uFindWord.h"
#include "lookup/uHeadwordPrefix.h"
#include "lookup/uPhraseLookup.h"
#include "ui/platform/ControlLayout.h"
#include "ui/platform/Controls.h"
#include "ui/platform/Cp1252Text.h"
#include "ui/platform/RichPane.h"
#include "ui/platform/SpeechProcess.h"
#include "ui/platform/Splitter.h"
#include "ui/platform/WarningColour.h"
#include "ui/platform/WheelSettings.h"
#include "ui/uDictionaryPlaces.h"
#include "ui/uEntryNotes.h"
#include "ui/uOutsideLookup.h"
#include "ui/uSpokenText.h"

const char* const AuthorWebPage = "https://freedict.org/";

namespace {

// A note's link names its dictionary and entry: "entry:1/42".
const QString kEntryLinkScheme = QStringLiteral("entry:");

QString EntryLink(int DictIndex, int32_t Index) {
  return kEntryLinkScheme + QString::number(DictIndex) + QLatin1Char('/') + QString::number(Index);
}

// False for any other text.
bool ParseEntryLink(const QString& Href, int& DictIndex, int32_t& Index) {
  if (!Href.startsWith(kEntryLinkScheme)) {
    return false;
  }
  const QStringList parts = Href.mid(kEntryLinkScheme.size()).split(QLatin1Char('/'));
  bool dictionaryRead = false;
  bool indexRead = false;
  if (parts.size() == 2) {
    DictIndex = parts[0].toInt(&dictionaryRead);
    Index = parts[1].toInt(&indexRead);
  }
  return dictionaryRead && indexRead;
}

// The last word of Text as Go splits words, at spaces (0x20) only.
std::string_view LastWordOf(std::string_view Text) {
  // Words are split as Go splits them; the first one visited is the last.
  std::string_view last;
  ForEachWordFromRight(Text, [&last](std::string_view Word) {
    if (last.empty()) {
      last = Word;
    }
  });
  return last;
}

}  // namespace

TMainDlg::TMainDlg(TWindowServices Services, QWidget* Parent)
    : QDialog(Parent), FServices(std::move(Services)) {
  CreateControls();
  ConnectEvents();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  FormCreate();
}

TMainDlg::~TMainDlg() {
  FormDestroy();
}

void TMainDlg::ConnectEvents() {
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  Edit1->installEventFilter(this);  // OnEnter
  for (QRadioButton* radio :
       {static_cast<QRadioButton*>(RadioButton1), static_cast<QRadioButton*>(RadioButton2)}) {
    connect(radio, &QAbstractButton::toggled, this, [this, radio](bool Checked) {
      if (Checked) {
        SelectDictionaryClick(radio);
      }
    });
  }
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { SelectAll1Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Copy1Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Clear1Click(); });
  connect(SelectAll1, &QAction::triggered, this, [this] { SelectAll1Click(); });
  connect(Copy1, &QAction::triggered, this, [this] { Copy1Click(); });
  connect(Clear1, &QAction::triggered, this, [this] { Clear1Click(); });
  RichEdit1->OnResizeRequest = [this] { RichEdit1ResizeRequest(); };
  RichEdit1->OnLinkClick = [this](const QString& Href) { RichEdit1LinkClick(Href); };
  connect(TakeSuggestion1, &QAction::triggered, this, [this] { TakeSuggestion1Click(); });
  connect(Speak1, &QAction::triggered, this, [this] { Speak1Click(); });
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { UpdateSpeakItem(); });
  Label2->OnClick = [this] { Label2Click(); };
  Splitter1->OnMoved = [this] { Splitter1Moved(); };

  StringGrid1->OnDrawCell = [this](int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                                   TGridCanvas& Canvas) {
    StringGrid1DrawCell(ACol, ARow, Rect, State, Canvas);
  };
  StringGrid1->OnClick = [this] { StringGrid1Click(); };
  StringGrid1->OnDblClick = [this] { StringGrid1DblClick(); };
  StringGrid1->OnMouseWheelDown = [this](Qt::KeyboardModifiers Shift, const QPoint& MousePos,
                                         bool& Handled) {
    StringGrid1MouseWheelDown(Shift, MousePos, Handled);
  };
  StringGrid1->OnMouseWheelUp = [this](Qt::KeyboardModifiers Shift, const QPoint& MousePos,
                                       bool& Handled) {
    StringGrid1MouseWheelUp(Shift, MousePos, Handled);
  };
}

// --- Start-up, geometry and shutdown ---------------------------------------

void TMainDlg::FormCreate() {
  for (size_t i = 0; i < FDictionaries.size(); ++i) {
    FDictionaries[i] = std::make_unique<TDictionary>();
    const QString fileName = QString::fromLatin1(DictionaryFileNames[i]);
    const TDictionaryFolders folders{FServices.UserFolder, FServices.InstalledFolder};
    const std::string path = DictionaryFilePath(DictionaryFileNames[i], folders);
    const QString fullPath = PlacesLookedAt(DictionaryFileNames[i], folders, path);
    try {
      if (!FDictionaries[i]->LoadFromFile(path, FServices.OpenFile)) {
        // Below the text: why, and which file exactly.
        FServices.ShowErrorBox({this, QStringLiteral("Failed while opening: ") + fileName,
                                QStringLiteral("Data File Error"),
                                QString::fromLocal8Bit(FDictionaries[i]->LastError().c_str()) +
                                    QLatin1Char('\n') + fullPath});
      }
    } catch (const EInOutError& Error) {
      // The store is empty again; report the error and go on with the rest.
      FServices.ShowErrorBox({this, QString::fromLocal8Bit(Error.what()) + QLatin1Char('.'),
                              QStringLiteral("Vokabo"), fullPath});
    }
  }
  FResults.ForgetLastIndex();
  FDictIndex = 0;
  StringGrid1->SetDefaultRowHeight(QFontMetrics(StringGrid1->font()).height() + 2);
  Splitter1Moved();
  UpdateRowCount();
  UpdateSpeakItem();
}

void TMainDlg::FormDestroy() {
  for (std::unique_ptr<TDictionary>& dictionary : FDictionaries) {
    dictionary.reset();
  }
}

void TMainDlg::FormShow() {
  FFormLayout->SetHeight(Panel2, height() - Panel2->y() - Panel2->x());
  FPanel3Layout->SetHeight(RichEdit1, Panel2->height() - (Button2->y() + Button2->height()));
}

void TMainDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  FormShow();
}

void TMainDlg::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  FormShow();
  KeepSplitterLimit();
}

void TMainDlg::KeepSplitterLimit() {
  const int widest = Panel2->width() - Splitter1->width() - Splitter1->MinSize();
  if (StringGrid1->width() > widest && widest > Splitter1->MinSize()) {
    FPanel2Layout->SetWidth(StringGrid1, widest);
    Splitter1Moved();
  }
}

void TMainDlg::Splitter1Moved() {
  StringGrid1->SetColWidth(StringGrid1->ClientWidth());
  StringGrid1->Refresh();
  RichEdit1->Refresh();
}

void TMainDlg::UpdateRowCount() {
  StringGrid1->SetRowCount(SelectedDictionary().Count());
}

// --- Lookup and entry display ----------------------------------------------

int32_t TMainDlg::FindWord(std::string_view Query) const {
  return FindLongestPrefix(SelectedDictionary(), Query);
}

void TMainDlg::ShowEntry(int32_t Index) {
  FResults.Show(TDictionaryEntrySource(SelectedDictionary()), Index);
}

void TMainDlg::EntryAdded(const TShownEntry& Entry) {
  FResultDirections.push_front(FDictIndex);  // every entry comes from the selected dictionary
  if (RichEdit1->LineCount() > 0) {
    RichEdit1->InsertLine(0, QString());
  }
  const int meaningLength = RichEdit1->InsertLine(0, TextFromBytes(Entry.Meaning));
  RichEdit1->SetSelStart(0);
  RichEdit1->SetSelLength(meaningLength);
  RichEdit1->SetSelStyle({});
  const int headwordLength = RichEdit1->InsertLine(0, TextFromBytes(Entry.Headword));
  RichEdit1->SetSelStart(0);
  RichEdit1->SetSelLength(headwordLength);
  RichEdit1->SetSelStyle(fsBold | fsUnderline);
  if (!Entry.Note.Text.empty()) {
    // Code page 1252 is one character a byte, so byte offsets are positions.
    std::vector<TPaneLink> links;
    for (const TNoteLink& link : Entry.Note.Links) {
      links.push_back({static_cast<int>(link.Start), static_cast<int>(link.Length),
                       EntryLink(Entry.Note.Source, link.Index)});
    }
    RichEdit1->InsertLine(0, TextFromBytes(Entry.Note.Text), fsItalic, links);
    RichEdit1->SetSelStart(0);
  }
  RichEdit1->SetSelLength(0);
}

void TMainDlg::OldestDropped(const TShownEntry& Entry) {
  FResultDirections.pop_back();
  // The oldest entry is at the bottom, with the empty line above it; its
  // note, if any, is one line.
  RichEdit1->DeleteLastLines((Entry.Note.Text.empty() ? 0 : 1) +
                             TRichPane::LinesIn(TextFromBytes(Entry.Headword)) +
                             TRichPane::LinesIn(TextFromBytes(Entry.Meaning)) + 1);
}

void TMainDlg::Cleared() {
  FResultDirections.clear();
  RichEdit1->ClearLines();
}

void TMainDlg::Button1Click() {
  const TDictionary& dictionary = SelectedDictionary();
  // The entries of the words, last word first, with the runs of words that
  // have an entry together.
  const std::string text = BytesFromText(Edit1->text());
  const std::vector<TPhraseEntry> found = LookupPhrase(dictionary, text);
  {
    TPaneBatch batch(*RichEdit1);
    // A note costs a search for suggestions: only the entries shown get one.
    FResults.ShowAll(TDictionaryEntrySource(dictionary), IndicesOf(found),
                     [&](size_t K) { return NoEntryNoteFor(dictionary, FDictIndex, found[K]); });
  }
  // The list moves to the leftmost word's entry, as it does without runs of
  // words; a run's entry is shown above it but does not move the list.
  const int32_t row = LeftmostWordEntry(found);
  if (row != -1) {
    StringGrid1->SetRow(row);
  }
}

void TMainDlg::FollowLink(int DictIndex, int32_t Index) {
  if (DictIndex < 0 || DictIndex >= static_cast<int>(FDictionaries.size()) || Index < 0 ||
      Index >= FDictionaries[static_cast<size_t>(DictIndex)]->Count()) {
    return;
  }
  if (DictIndex != FDictIndex) {
    FFollowingLink = true;
    (DictIndex == 0 ? RadioButton1 : RadioButton2)->setChecked(true);  // SelectDictionaryClick
    FFollowingLink = false;
  }
  {
    TPaneBatch batch(*RichEdit1);
    ShowEntry(Index);
  }
  StringGrid1->SetRow(Index);  // the entry at the row is the one shown last
}

void TMainDlg::UpdateSearchBoxColour(std::string_view Text) {
  const std::string_view word = EntryWordOf(LastWordOf(Text));
  const bool warn = !word.empty() && !IsHeadwordBeginning(SelectedDictionary(), word);
  if (warn == FSearchBoxWarns) {
    return;
  }
  FSearchBoxWarns = warn;
  if (warn) {
    QPalette colours = Edit1->palette();
    colours.setColor(QPalette::Base, WarningBase(colours));
    Edit1->setPalette(colours);
  } else {
    Edit1->setPalette(QPalette());  // the window's own again
  }
}

// --- Lookups from outside and the remembered state -----------------------------

void TMainDlg::LookUpFromOutside(const QString& Words, int Direction) {
  if (Direction == kAnyDirection) {
    Direction = DirectionWithAnEntry(*FDictionaries[0], *FDictionaries[1], BytesFromText(Words),
                                     FDictIndex);
  }
  SelectDirection(Direction);
  Edit1->setText(Words);
  Button1->click();
  Edit1->setFocus();
  Edit1->selectAll();
}

void TMainDlg::SelectDirection(int Index) {
  (Index == 1 ? RadioButton2 : RadioButton1)->setChecked(true);  // runs SelectDictionaryClick
}

int TMainDlg::ListWidth() const {
  return StringGrid1->width();
}

void TMainDlg::SetListWidth(int Width) {
  // The splitter's limits: MinSize left for Panel3, and MinSize or less collapses.
  Width = std::min(Width, Panel2->width() - Splitter1->width() - Splitter1->MinSize());
  FPanel2Layout->SetWidth(StringGrid1, Width <= Splitter1->MinSize() ? 0 : Width);
  Splitter1Moved();
}

bool TMainDlg::BritishVoice() const {
  return BritishVoice1->isChecked();
}

void TMainDlg::SetBritishVoice(bool British) {
  BritishVoice1->setChecked(British);
}

// --- Search box and dictionary selector -------------------------------------

void TMainDlg::Edit1Change() {
  const std::string text = BytesFromText(Edit1->text());
  UpdateSearchBoxColour(text);
  if (text.empty()) {
    return;
  }
  const int32_t index = FindWord(text);
  if (index != -1) {
    StringGrid1->SetRow(index);
  }
}

void TMainDlg::Edit1Enter() {
  Edit1->selectAll();
}

void TMainDlg::SelectDictionaryClick(QRadioButton* Sender) {
  const int n = Sender->property("Tag").toInt();
  if (n == FDictIndex) {
    return;
  }
  FResults.ForgetLastIndex();
  FDictIndex = n;
  UpdateRowCount();
  StringGrid1->InvalidateRows();
  Edit1Change();
}

bool TMainDlg::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Edit1 && Event->type() == QEvent::FocusIn) {
    Edit1Enter();
  }
  return QDialog::eventFilter(Watched, Event);
}

// --- Headword list ----------------------------------------------------------

void TMainDlg::StringGrid1DrawCell(int, int ARow, const QRect& Rect, TGridDrawState,
                                   TGridCanvas& Canvas) {
  Canvas.FillRect(Rect);
  // An empty or failed dictionary keeps one row with no entry behind it.
  if (ARow < SelectedDictionary().Count()) {
    // Only the bytes that can show: every character the font draws moves the
    // pen at least a pixel, so no more of them than the cell is wide reach its
    // right edge. A headword of any length costs the same to draw.
    const std::string_view headword = SelectedDictionary().HeadwordView(ARow);
    const size_t visible = static_cast<size_t>(std::max(0, Rect.width()));
    Canvas.TextOut(Rect.left() + 2, Rect.top(), TextFromBytes(headword.substr(0, visible)));
  }
}

void TMainDlg::StringGrid1Click() {
  if (StringGrid1->hasFocus() && !FFollowingLink) {
    TPaneBatch batch(*RichEdit1);
    ShowEntry(StringGrid1->Row());
  }
}

void TMainDlg::StringGrid1DblClick() {
  const int row = StringGrid1->Row();
  if (row >= SelectedDictionary().Count()) {
    return;
  }
  // A headword beyond the limit, from another program's file, goes in cut.
  const QString headword =
      TextFromBytes(SelectedDictionary().HeadwordView(row).substr(0, kMaxHeadwordBytes));
  if (Edit1->text() != headword) {
    Edit1->setText(headword);  // raises Edit1Change
  }
}

int TMainDlg::WheelScrollLines() const {
  const TWheelScroll scroll = SystemWheelScroll();
  // A screen per notch moves as Page Down does.
  return scroll.OneScreen ? std::max(1, StringGrid1->VisibleRowCount() - 1) : scroll.Lines;
}

void TMainDlg::StringGrid1MouseWheelDown(Qt::KeyboardModifiers, const QPoint&, bool& Handled) {
  int t = StringGrid1->TopRow() + WheelScrollLines();
  if (t >= StringGrid1->RowCount() - StringGrid1->VisibleRowCount()) {
    t = StringGrid1->RowCount() - StringGrid1->VisibleRowCount();
  }
  if (t < 0) {
    t = 0;
  }
  StringGrid1->SetTopRow(t);
  Handled = true;
}

void TMainDlg::StringGrid1MouseWheelUp(Qt::KeyboardModifiers, const QPoint&, bool& Handled) {
  int t = StringGrid1->TopRow() - WheelScrollLines();
  if (t < 0) {
    t = 0;
  }
  StringGrid1->SetTopRow(t);
  Handled = true;
}

// --- Result pane commands ----------------------------------------------------

void TMainDlg::Copy1Click() {
  RichEdit1->CopyToClipboard();
}

void TMainDlg::SelectAll1Click() {
  RichEdit1->SetHideSelection(true);
  const int start = RichEdit1->SelStart();
  const int length = RichEdit1->SelLength();
  RichEdit1->SelectAll();
  // The text as the dictionary holds it, which the pane's own copy would not
  // give byte for byte.
  RichEdit1->CopyToClipboard(TextFromBytes(FResults.Text()));
  RichEdit1->SetSelStart(start);
  RichEdit1->SetSelLength(length);
  RichEdit1->SetHideSelection(false);
}

void TMainDlg::Clear1Click() {
  FResults.Clear();  // the pane follows in Cleared
}

void TMainDlg::RichEdit1ResizeRequest() {
  RichEdit1->Refresh();
}

void TMainDlg::RichEdit1LinkClick(const QString& Href) {
  int dictIndex = -1;
  int32_t index = -1;
  if (ParseEntryLink(Href, dictIndex, index)) {
    FollowLink(dictIndex, index);
  }
}

void TMainDlg::TakeSuggestion1Click() {
  for (const TShownEntry& entry : FResults.Entries()) {
    if (!entry.Note.Text.empty()) {
      if (!entry.Note.Links.empty()) {
        FollowLink(entry.Note.Source, entry.Note.Links.front().Index);
      }
      return;  // only the newest note counts
    }
  }
}

void TMainDlg::Speak1Click() {
  const TPaneEntries pane{FResults.Entries(), FResultDirections};
  const std::optional<TSpeech> speech =
      RichEdit1->SelLength() > 0
          ? SelectionSpeech(
                pane, RichEdit1->SelFirstLine(), RichEdit1->SelLastLine(),
                [this](int Line) { return RichEdit1->SelectedTextOfLine(Line); },
                kMaxSpokenCharacters)
          : NewestHeadwordSpeech(pane);
  if (speech && !speech->Text.isEmpty()) {
    FSpeech->Say(SpeechVoice(speech->Language, BritishVoice()), speech->Text);
  }
}

void TMainDlg::UpdateSpeakItem() {
  const bool installed = TSpeechProcess::Installed();
  Speak1->setEnabled(installed);
  Speak1->setText(installed ? QStringLiteral("&Speak")
                            : QStringLiteral("&Speak (install %1)").arg(kSpeechPackage));
}

void TMainDlg::Label2Click() {
  FServices.OpenUrl(QString::fromLatin1(AuthorWebPage));
}

// --- Keys the window handles itself -------------------------------------------

void TMainDlg::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
    return;  // Escape never closes the window
  }
  if (FAccelerators.HandleBareKey(*Event, focusWidget())) {
    return;
  }
  QDialog::keyPressEvent(Event);
}

// --- The window's own events ------------------------------------------------------

void TMainDlg::closeEvent(QCloseEvent* Event) {
  FSpeech->Stop();
  QDialog::closeEvent(Event);
}

void TMainDlg::changeEvent(QEvent* Event) {
  // The speech program may have been installed while the window was away.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow()) {
    UpdateSpeakItem();
  }
  QDialog::changeEvent(Event);
}
