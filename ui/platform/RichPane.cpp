#include "ui/platform/RichPane.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// Every kind of line break becomes one LF, which the document turns into a
// new line.
QString WithUniformLineBreaks(QString Text) {
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return Text;
}

// Qt lays a run of characters with no place to break a line out in a time
// that grows with the square of its length: a word of a megabyte takes
// minutes. So a run gets a zero-width space after every kBreakEvery
// characters, which shows nothing, lets the line break there, and is left out
// of every copy (no code page 1252 text holds one of its own). And as no
// screen shows more of one word than kLongestShownRun characters, a longer
// run is shown that far, followed by an ellipsis.
constexpr qsizetype kBreakEvery = 64;
constexpr qsizetype kLongestShownRun = 4096;
constexpr QChar kShownBreak(0x200B);
constexpr QChar kEllipsis(0x2026);

bool EndsRun(QChar Character) {
  return Character == QLatin1Char(' ') || Character == QLatin1Char('\t') ||
         Character == QLatin1Char('\n');
}

// ShownAt, when given, receives for each position of Text, and for its end,
// the position where that character stands in the text shown (a character
// not shown: the position after the ellipsis).
QString ShownRuns(const QString& Text, std::vector<qsizetype>* ShownAt = nullptr) {
  qsizetype run = 0;
  qsizetype longest = 0;
  for (const QChar character : Text) {
    run = EndsRun(character) ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  if (longest <= kBreakEvery) {
    if (ShownAt != nullptr) {
      ShownAt->resize(static_cast<size_t>(Text.size()) + 1);
      for (qsizetype i = 0; i <= Text.size(); ++i) {
        (*ShownAt)[static_cast<size_t>(i)] = i;
      }
    }
    return Text;
  }
  QString shown;
  shown.reserve(Text.size() + Text.size() / kBreakEvery + 1);
  if (ShownAt != nullptr) {
    ShownAt->clear();
    ShownAt->reserve(static_cast<size_t>(Text.size()) + 1);
  }
  run = 0;
  for (const QChar character : Text) {
    if (EndsRun(character)) {
      run = 0;
    } else {
      ++run;
      if (run % kBreakEvery == 1 && run > 1 && run <= kLongestShownRun + 1) {
        shown += kShownBreak;
      }
    }
    if (ShownAt != nullptr) {
      ShownAt->push_back(shown.size());
    }
    if (run > kLongestShownRun + 1) {
      continue;
    }
    // The ellipsis stands in the place of the first character not shown.
    shown += run > kLongestShownRun ? kEllipsis : character;
  }
  if (ShownAt != nullptr) {
    ShownAt->push_back(shown.size());
  }
  return shown;
}

QTextCharFormat FormatOf(TFontStyles Styles) {
  QTextCharFormat format;
  format.setFontWeight(Styles.testFlag(fsBold) ? QFont::Bold : QFont::Normal);
  format.setFontItalic(Styles.testFlag(fsItalic));
  format.setFontUnderline(Styles.testFlag(fsUnderline));
  format.setFontStrikeOut(Styles.testFlag(fsStrikeOut));
  return format;
}

}  // namespace

TRichPane::TRichPane(QWidget* Parent) : QPlainTextEdit(Parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);  // the pane only grows; undo would keep every change
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
  viewport()->setMouseTracking(true);  // the pointer shows where a link is
  ApplySelectionColors();
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this] {
            // Raised after the change that caused it has finished, once.
            if (!FResizeRequestPending) {
              FResizeRequestPending = true;
              QTimer::singleShot(0, this, [this] {
                FResizeRequestPending = false;
                if (OnResizeRequest) {
                  OnResizeRequest();
                }
              });
            }
          });
}

int TRichPane::LineCount() const {
  return document()->blockCount() - 1;
}

int TRichPane::LinesIn(const QString& Text) {
  return static_cast<int>(WithUniformLineBreaks(Text).count(QLatin1Char('\n'))) + 1;
}

QTextCursor TRichPane::CursorAtLine(int Index) const {
  return QTextCursor(document()->findBlockByNumber(Index));
}

int TRichPane::InsertLine(int Index, const QString& Text) {
  const QString text = ShownRuns(WithUniformLineBreaks(Text));
  QTextCursor cursor = CursorAtLine(qBound(0, Index, LineCount()));
  // Plain, rather than in the format of the line below, which may hold a link.
  cursor.insertText(text + QLatin1Char('\n'), QTextCharFormat());
  return static_cast<int>(text.size());
}

int TRichPane::InsertLine(int Index, const QString& Text, TFontStyles Styles,
                          const std::vector<TPaneLink>& Links) {
  QString oneLine = Text;
  oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
  oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
  std::vector<qsizetype> shownAt;
  const QString text = ShownRuns(oneLine, &shownAt);
  QTextCursor cursor = CursorAtLine(qBound(0, Index, LineCount()));
  const int lineStart = cursor.position();
  cursor.insertText(text + QLatin1Char('\n'), FormatOf(Styles));
  QTextCharFormat link;
  link.setAnchor(true);
  link.setForeground(palette().color(QPalette::Link));
  link.setFontUnderline(true);
  const qsizetype end = oneLine.size();
  for (const TPaneLink& each : Links) {
    const qsizetype from = qBound(qsizetype{0}, qsizetype{each.Start}, end);
    const qsizetype to = qBound(from, from + each.Length, end);
    if (from == to) {
      continue;
    }
    link.setAnchorHref(each.Href);
    cursor.setPosition(lineStart + static_cast<int>(shownAt[static_cast<size_t>(from)]));
    cursor.setPosition(lineStart + static_cast<int>(shownAt[static_cast<size_t>(to)]),
                       QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(link);
  }
  return static_cast<int>(text.size());
}

void TRichPane::DeleteLastLines(int Count) {
  if (Count <= 0) {
    return;
  }
  if (Count >= LineCount()) {
    ClearLines();
    return;
  }
  QTextCursor cursor = CursorAtLine(LineCount() - Count);
  cursor.setPosition(document()->lastBlock().position(), QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

void TRichPane::ClearLines() {
  clear();
}

int TRichPane::SelStart() const {
  return textCursor().selectionStart();
}

int TRichPane::SelLength() const {
  const QTextCursor cursor = textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void TRichPane::SetSelStart(int Start) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(qBound(0, Start, document()->characterCount() - 1));
  // Setting the cursor asks the view to show it; keep the view where it is.
  const int vertical = verticalScrollBar()->value();
  setTextCursor(cursor);
  verticalScrollBar()->setValue(vertical);
}

void TRichPane::SetSelLength(int Length) {
  QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  cursor.setPosition(start);
  cursor.setPosition(qBound(0, start + Length, document()->characterCount() - 1),
                     QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  ensureCursorVisible();
}

void TRichPane::SetSelStyle(TFontStyles Styles) {
  QTextCursor cursor = textCursor();
  cursor.mergeCharFormat(FormatOf(Styles));
}

int TRichPane::SelFirstLine() const {
  const QTextCursor cursor = textCursor();
  return cursor.hasSelection() ? document()->findBlock(cursor.selectionStart()).blockNumber() : -1;
}

int TRichPane::SelLastLine() const {
  const QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) {
    return -1;
  }
  // A selection that ends just after a line break ends on the line before.
  const int end = cursor.selectionEnd();
  return document()->findBlock(std::max(cursor.selectionStart(), end - 1)).blockNumber();
}

QString TRichPane::SelectedTextOfLine(int Index) const {
  const QTextCursor cursor = textCursor();
  const QTextBlock block = document()->findBlockByNumber(Index);
  if (!cursor.hasSelection() || !block.isValid()) {
    return {};
  }
  const int from = std::max(cursor.selectionStart(), block.position());
  const int to = std::min(cursor.selectionEnd(), block.position() + block.length() - 1);
  if (from >= to) {
    return {};
  }
  QString text = block.text().mid(from - block.position(), to - from);
  text.remove(kShownBreak);
  return text;
}

void TRichPane::SelectAll() {
  selectAll();
}

void TRichPane::CopyToClipboard() {
  copy();  // through createMimeDataFromSelection
}

void TRichPane::CopyToClipboard(const QString& PlainText) {
  if (!textCursor().hasSelection()) {
    return;
  }
  QMimeData* data = createMimeDataFromSelection();
  data->setText(PlainText);
  QApplication::clipboard()->setMimeData(data);
}

QMimeData* TRichPane::createMimeDataFromSelection() const {
  // The view's own plain text turns each no-break space into a space; the
  // raw text keeps it, with a paragraph separator for each line break.
  // The breaks put into long runs are the pane's own, not the text's.
  const QTextCursor cursor = textCursor();
  QString text = cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.remove(kShownBreak);
  QString html = cursor.selection().toHtml();
  html.remove(kShownBreak);
  // Links lead into this pane only; elsewhere they would lead nowhere.
  static const QRegularExpression kAnchorTags(QStringLiteral("<a [^>]*>|</a>"));
  html.remove(kAnchorTags);
  auto* data = new QMimeData;
  data->setHtml(html);
  data->setText(text);
  return data;
}

void TRichPane::SetHideSelection(bool Hide) {
  if (FHideSelection != Hide) {
    FHideSelection = Hide;
    ApplySelectionColors();
  }
}

void TRichPane::ApplySelectionColors() {
  // The selection shows in the active colours whether or not the pane has the
  // focus; hidden, it takes the colours of plain text.
  QPalette colors = palette();
  const QColor highlight =
      FHideSelection ? colors.color(QPalette::Active, QPalette::Base)
                     : QApplication::palette(this).color(QPalette::Active, QPalette::Highlight);
  const QColor highlightedText = FHideSelection ? colors.color(QPalette::Active, QPalette::Text)
                                                : QApplication::palette(this).color(
                                                      QPalette::Active, QPalette::HighlightedText);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colors.setColor(group, QPalette::Highlight, highlight);
    colors.setColor(group, QPalette::HighlightedText, highlightedText);
  }
  setPalette(colors);
}

void TRichPane::BeginUpdate() {
  if (FUpdateDepth++ == 0) {
    viewport()->setUpdatesEnabled(false);
  }
}

void TRichPane::EndUpdate() {
  if (FUpdateDepth > 0 && --FUpdateDepth == 0) {
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
  }
}

void TRichPane::Refresh() {
  if (!Updating()) {
    viewport()->repaint();
  }
}

void TRichPane::SetPopupMenu(QMenu* Menu) {
  FPopupMenu = Menu;
  for (QAction* action : Menu->actions()) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }
}

bool TRichPane::event(QEvent* Event) {
  if (Event->type() == QEvent::ShortcutOverride && FPopupMenu != nullptr) {
    // Leave the menu's shortcuts to the menu: the view would otherwise take
    // Ctrl+A and Ctrl+C for itself.
    const auto* key = static_cast<QKeyEvent*>(Event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : FPopupMenu->actions()) {
      if (action->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
        Event->ignore();
        return true;
      }
    }
  }
  return QPlainTextEdit::event(Event);
}

void TRichPane::contextMenuEvent(QContextMenuEvent* Event) {
  if (FPopupMenu != nullptr) {
    FPopupMenu->popup(Event->globalPos());
  }
}

void TRichPane::mousePressEvent(QMouseEvent* Event) {
  FPressedLink =
      Event->button() == Qt::LeftButton ? anchorAt(Event->position().toPoint()) : QString();
  QPlainTextEdit::mousePressEvent(Event);
}

void TRichPane::mouseMoveEvent(QMouseEvent* Event) {
  QPlainTextEdit::mouseMoveEvent(Event);
  viewport()->setCursor(anchorAt(Event->position().toPoint()).isEmpty() ? Qt::IBeamCursor
                                                                        : Qt::PointingHandCursor);
}

void TRichPane::mouseReleaseEvent(QMouseEvent* Event) {
  QPlainTextEdit::mouseReleaseEvent(Event);
  if (Event->button() != Qt::LeftButton) {
    return;
  }
  const QString pressed = std::exchange(FPressedLink, QString());
  // A drag from the link selects text instead of following it.
  if (!pressed.isEmpty() && !textCursor().hasSelection() &&
      anchorAt(Event->position().toPoint()) == pressed && OnLinkClick) {
    OnLinkClick(pressed);
  }
}
