// A read-only rich-text view addressed by lines and by a selection of
// character positions, for a pane that only ever gains lines at the top or is
// cleared. The text is its lines, each ended by a line break; an empty pane
// has no lines. Positions count characters from the start, a line break
// counting one. Lines are laid out one block at a time, so adding a line at
// the top costs the same however long the pane is.
#pragma once

#include <QFlags>
#include <QPlainTextEdit>
#include <functional>
#include <vector>

class QMenu;

enum TFontStyle {
  fsBold = 0x1,
  fsItalic = 0x2,
  fsUnderline = 0x4,
  fsStrikeOut = 0x8,
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// Characters of a line that lead somewhere: Length of them from Start, named
// by Href.
struct TPaneLink {
  int Start;
  int Length;
  QString Href;
};

class TRichPane : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TRichPane(QWidget* Parent = nullptr);

  int LineCount() const;
  // Inserts Text and a line break as line Index (0 .. LineCount()). Line
  // breaks inside Text (CR LF, CR or LF) start further lines. A run of
  // characters without a space is shown with a zero-width space after every
  // 64, so that lines can break inside it (copies leave them out), and as far
  // as its 4096th character, followed by an ellipsis: no screen shows more of
  // one word. Returns the number of characters shown before the final line
  // break.
  int InsertLine(int Index, const QString& Text);
  // The same for a line of one style with links in it, drawn in the
  // palette's link colour and underlined. A line break inside Text shows as
  // a space, so that the line stays one line.
  int InsertLine(int Index, const QString& Text, TFontStyles Styles,
                 const std::vector<TPaneLink>& Links);
  // The number of lines InsertLine makes of Text.
  static int LinesIn(const QString& Text);
  // Removes the last Count lines.
  void DeleteLastLines(int Count);
  void ClearLines();

  int SelStart() const;
  int SelLength() const;
  // Places the caret at Start with nothing selected, without scrolling.
  void SetSelStart(int Start);
  // Selects Length characters from the selection's start and scrolls, where
  // needed, so that the caret at the selection's end is in view.
  void SetSelLength(int Length);
  void SetSelStyle(TFontStyles Styles);

  // The lines the selection touches, first and last; both -1 when nothing
  // is selected.
  int SelFirstLine() const;
  int SelLastLine() const;
  // The part of line Index that is selected, as a copy gives it; empty when
  // the selection does not cover any of it.
  QString SelectedTextOfLine(int Index) const;

  void SelectAll();
  // Copies the selection, as rich and plain text; nothing when none. The
  // plain text holds every character as shown, a no-break space included,
  // with a line break ("\n") after each line.
  void CopyToClipboard();
  // The same, with PlainText standing for the selection as plain text.
  void CopyToClipboard(const QString& PlainText);

  // True hides the selection's highlight at once, with or without focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Hide);

  // Batches of changes repaint once, at the end of the outermost batch.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return FUpdateDepth > 0; }

  void Refresh();

  // The context menu; its actions' shortcuts act while the pane has the focus
  // and take the place of the pane's own handling of those keys.
  void SetPopupMenu(QMenu* Menu);

  // The content asks for a new size (its height changed).
  std::function<void()> OnResizeRequest;
  // A link was clicked: pressed and released on it without selecting text.
  std::function<void(const QString& Href)> OnLinkClick;

 protected:
  bool event(QEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  // Every copy and drag of the selection takes its data from here.
  QMimeData* createMimeDataFromSelection() const override;

 private:
  void ApplySelectionColors();
  QTextCursor CursorAtLine(int Index) const;

  QMenu* FPopupMenu = nullptr;
  // The link the left button went down on, until it comes up.
  QString FPressedLink;
  bool FHideSelection = false;
  int FUpdateDepth = 0;
  bool FResizeRequestPending = false;
};

// Begins a batch on construction and always ends it, even when an exception
// leaves the scope.
class TPaneBatch {
 public:
  explicit TPaneBatch(TRichPane& Pane) : FPane(Pane) { FPane.BeginUpdate(); }
  ~TPaneBatch() { FPane.EndUpdate(); }
  TPaneBatch(const TPaneBatch&) = delete;
  TPaneBatch& operator=(const TPaneBatch&) = delete;

 private:
  TRichPane& FPane;
};
