// The main window's controls: names, places, captions and fixed settings.
// Coordinates are in the parent's client area at the window's design size.
#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "ui/platform/ControlLayout.h"
#include "ui/platform/Controls.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/RichPane.h"
#include "ui/platform/SpeechProcess.h"
#include "ui/platform/Splitter.h"
#include "ui/uMain.h"

namespace {

constexpr QSize kClientSize(453, 361);

// Widens a caption's control where the face that stands in for the design
// font is wider, and keeps the next control of its row clear of it.
void FitCaption(TControlLayout& Layout, QWidget* Control, QWidget* Next = nullptr, int Gap = 0) {
  QRect bounds = Layout.Bounds(Control);
  bounds.setWidth(std::max(bounds.width(), Control->sizeHint().width()));
  Layout.SetBounds(Control, bounds);
  if (Next != nullptr) {
    QRect next = Layout.Bounds(Next);
    next.moveLeft(std::max(next.left(), bounds.right() + 1 + Gap));
    Layout.SetBounds(Next, next);
  }
}

template <typename T>
T* Named(T* Control, const char* Name) {
  Control->setObjectName(QString::fromLatin1(Name));
  return Control;
}

}  // namespace

void TMainDlg::CreateControls() {
  setObjectName(QStringLiteral("MainDlg"));
  setWindowTitle(QStringLiteral("Vokabo"));
  // A main window, resizable, with the usual title-bar buttons.
  setWindowFlags(Qt::Window);
  setFont(PixelFont("Tahoma", 11));
  QPalette colors = palette();
  colors.setColor(QPalette::Window, colors.color(QPalette::Button));
  setPalette(colors);
  setAutoFillBackground(true);
  resize(kClientSize);

  FFormLayout = new TControlLayout(this, kClientSize);

  RadioButton1 =
      Named(new TRadioButton(QStringLiteral("&1. English -> Indonesia"), this), "RadioButton1");
  RadioButton1->setProperty("Tag", 0);
  RadioButton1->setChecked(true);
  FFormLayout->AddControl(RadioButton1, QRect(8, 8, 129, 17));

  RadioButton2 =
      Named(new TRadioButton(QStringLiteral("&2. Indonesia -> English"), this), "RadioButton2");
  RadioButton2->setProperty("Tag", 1);
  FFormLayout->AddControl(RadioButton2, QRect(144, 8, 129, 17));

  Label2 = Named(new TLinkLabel(QStringLiteral("Visit author's web page"), this), "Label2");
  QFont linkFont = font();
  linkFont.setUnderline(true);
  Label2->setFont(linkFont);
  QPalette linkColors = Label2->palette();
  linkColors.setColor(QPalette::WindowText, Qt::blue);
  Label2->setPalette(linkColors);
  FFormLayout->AddControl(Label2, QRect(305, 8, 111, 13));

  FitCaption(*FFormLayout, RadioButton1, RadioButton2, 7);
  FitCaption(*FFormLayout, RadioButton2, Label2, 16);
  FitCaption(*FFormLayout, Label2);

  Panel1 = Named(new QFrame(this), "Panel1");
  Panel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  FFormLayout->AddControl(Panel1, QRect(0, 32, 453, 2), TAlign::None, akLeft | akTop | akRight);

  Edit1 = Named(new QLineEdit(this), "Edit1");
  Edit1->setMaxLength(std::numeric_limits<int>::max());  // a pasted text is taken whole
  FFormLayout->AddControl(Edit1, QRect(40, 42, 357, 21), TAlign::None, akLeft | akTop | akRight);

  Label1 = Named(new QLabel(QStringLiteral("&Find:"), this), "Label1");
  Label1->setBuddy(Edit1);
  FFormLayout->AddControl(Label1, QRect(8, 46, 24, 13));

  Button1 = Named(new QPushButton(QStringLiteral("&Go"), this), "Button1");
  Button1->setDefault(true);
  FFormLayout->AddControl(Button1, QRect(404, 42, 41, 21), TAlign::None, akTop | akRight);

  Panel2 = Named(new QWidget(this), "Panel2");
  FFormLayout->AddControl(Panel2, QRect(8, 72, 437, 281), TAlign::None,
                          akLeft | akTop | akRight | akBottom);
  FPanel2Layout = new TControlLayout(Panel2, QSize(437, 281));

  StringGrid1 = Named(new THeadwordGrid(Panel2), "StringGrid1");
  StringGrid1->setFont(PixelFont("Verdana", 11));
  FPanel2Layout->AddControl(StringGrid1, QRect(0, 0, 169, 281), TAlign::Left);

  Splitter1 = Named(new TSplitter(Panel2, *FPanel2Layout, *StringGrid1), "Splitter1");
  FPanel2Layout->AddControl(Splitter1, QRect(169, 0, 5, 281), TAlign::Left);

  Panel3 = Named(new QWidget(Panel2), "Panel3");
  FPanel2Layout->AddControl(Panel3, QRect(174, 0, 263, 281), TAlign::Client);
  FPanel3Layout = new TControlLayout(Panel3, QSize(263, 281));

  Button2 = Named(new QPushButton(QStringLiteral("Copy &All"), Panel3), "Button2");
  FPanel3Layout->AddControl(Button2, QRect(0, 0, 57, 21));
  Button3 = Named(new QPushButton(QStringLiteral("&Copy"), Panel3), "Button3");
  FPanel3Layout->AddControl(Button3, QRect(57, 0, 41, 21));
  Button4 = Named(new QPushButton(QStringLiteral("Cl&ear"), Panel3), "Button4");
  FPanel3Layout->AddControl(Button4, QRect(98, 0, 41, 21));

  RichEdit1 = Named(new TRichPane(Panel3), "RichEdit1");
  RichEdit1->setFont(PixelFont("Verdana", 11));
  RichEdit1->document()->setDefaultFont(RichEdit1->font());
  FPanel3Layout->AddControl(RichEdit1, QRect(0, 21, 263, 260), TAlign::Bottom,
                            akLeft | akTop | akRight | akBottom);

  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  SelectAll1 = Named(PopupMenu1->addAction(QStringLiteral("Copy &All")), "SelectAll1");
  SelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  Copy1 = Named(PopupMenu1->addAction(QStringLiteral("&Copy")), "Copy1");
  Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Clear1 = Named(PopupMenu1->addAction(QStringLiteral("Cl&ear")), "Clear1");
  Clear1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  PopupMenu1->addSeparator();
  Speak1 = Named(PopupMenu1->addAction(QStringLiteral("&Speak")), "Speak1");
  BritishVoice1 =
      Named(PopupMenu1->addAction(QStringLiteral("&British English voice")), "BritishVoice1");
  BritishVoice1->setCheckable(true);
  RichEdit1->SetPopupMenu(PopupMenu1);

  // F8, beside F7, speaks from anywhere in the window, the search box
  // included, so that Enter and then F8 hears the word looked up. Neither the
  // window, its controls nor the usual desktops use it alone.
  Speak1->setShortcut(QKeySequence(Qt::Key_F8));
  Speak1->setShortcutContext(Qt::WindowShortcut);
  addAction(Speak1);
  FSpeech = new TSpeechProcess(this);

  // F7, the key for spelling in office programs, takes the first headword a
  // note suggests; no other key of the window, its controls or the usual
  // desktops uses it, and the search box lets it through.
  TakeSuggestion1 =
      Named(new QAction(QStringLiteral("Take the First Suggestion"), this), "TakeSuggestion1");
  TakeSuggestion1->setShortcut(QKeySequence(Qt::Key_F7));
  TakeSuggestion1->setShortcutContext(Qt::WindowShortcut);
  addAction(TakeSuggestion1);

  // Keyboard focus order; a radio button is a tab stop only while checked.
  QWidget::setTabOrder(RadioButton1, RadioButton2);
  QWidget::setTabOrder(RadioButton2, Edit1);
  QWidget::setTabOrder(Edit1, Button1);
  QWidget::setTabOrder(Button1, Button2);
  QWidget::setTabOrder(Button2, Button3);
  QWidget::setTabOrder(Button3, Button4);
  QWidget::setTabOrder(Button4, RichEdit1);
  QWidget::setTabOrder(RichEdit1, StringGrid1);

  // Accelerators alone, while the focus takes no typed text. With Alt, Qt
  // runs the same controls through their captions.
  for (QPushButton* button : {Button1, Button2, Button3, Button4}) {
    FAccelerators.Add(button->text(), [button] { button->animateClick(); });
  }
  for (TRadioButton* radio : {RadioButton1, RadioButton2}) {
    FAccelerators.Add(radio->text(), [radio] { radio->Activate(); });
  }
  FAccelerators.Add(Label1->text(), [this] { Edit1->setFocus(Qt::ShortcutFocusReason); });

  Edit1->setFocus();
  SetMinimumClientSize();
}

void TMainDlg::SetMinimumClientSize() {
  // The smallest client area where every control is whole: the top row's
  // captions, the list at its design width beside the splitter and the
  // pane's buttons, and a few lines of the pane below the buttons. The design
  // leaves 8 pixels to the right and below, as on the left.
  const int margin = FFormLayout->Bounds(Panel2).left();
  const int topRow = FFormLayout->Bounds(Label2).right() + 1 + margin;
  const int panel3 = std::max(FPanel3Layout->Bounds(Button4).right() + 1, Splitter1->MinSize());
  const int panels = margin + FPanel2Layout->Bounds(StringGrid1).width() +
                     FPanel2Layout->Bounds(Splitter1).width() + panel3 + margin;
  const int paneLines = 4 * QFontMetrics(RichEdit1->font()).height() + 2 * RichEdit1->frameWidth();
  const int height = FFormLayout->Bounds(Panel2).top() + FPanel3Layout->Bounds(Button2).bottom() +
                     1 + paneLines + margin;
  setMinimumSize(std::max(topRow, panels), height);
}
