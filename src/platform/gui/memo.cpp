// The memo over a plain-text edit. The memo keeps its text in its own
// characters; the edit's document shows it, a paragraph far longer than the
// memo in pieces: each piece but the first begins at a line start of the
// whole paragraph's layout, and the block separator before it stands in for
// the blank the line starts after. The edit lays out only the piece a key
// changes, the positions of the document are those of the text, and what
// the user sees is what one layout of the whole paragraph shows.
#include "platform/gui/controls.h"
#include "platform/gui/shownlines.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {

// A piece longer than this is cut at a line start at least kFirstCut into
// it, leaving at least kShortestPiece after it; a piece shorter than
// kShortestPiece joins its neighbour when the two fit into one piece.
constexpr int kLongestPiece = 8192;
constexpr int kFirstCut = 4096;
constexpr int kShortestPiece = 1024;

// The character format of a block separator that stands in for a blank.
const int kCutProperty = QTextFormat::UserProperty + 1;

QTextCharFormat CutFormat() {
  QTextCharFormat format;
  format.setProperty(kCutProperty, true);
  return format;
}

// Whether the block begins where a paragraph is cut (the separator before a
// block holds the block's character format).
bool FollowsCut(const QTextBlock& block) { return block.isValid() && block.charFormat().boolProperty(kCutProperty); }

// Characters the edit's plain text gives otherwise than the document holds them.
bool ShownAsPlain(QChar c) { return c == QChar::Nbsp || c == QChar::LineSeparator; }

int PlainCount(QStringView s) { return int(std::count_if(s.begin(), s.end(), ShownAsPlain)); }

// The text as a plain-text edit hands it out: a no-break space as a blank,
// a line separator as a line break.
String AsPlain(String s) {
  for (QChar& c : s) {
    if (c == QChar::Nbsp) c = u' ';
    else if (c == QChar::LineSeparator) c = u'\n';
  }
  return s;
}

// One change of the text: at a position, what was removed and what came in.
struct Change {
  int at;
  String removed;
  String inserted;
};

// A key typed on after what came in, or a character deleted on to either
// side of what was deleted, continues a step of the history, as the edit's
// own history does.
bool Continue(Change& last, const Change& next) {
  if (next.removed.isEmpty() && next.inserted.size() == 1 && !last.inserted.isEmpty() &&
      next.at == last.at + last.inserted.size()) {
    last.inserted += next.inserted;
    return true;
  }
  if (!next.inserted.isEmpty() || next.removed.size() != 1 || !last.inserted.isEmpty() || last.removed.isEmpty())
    return false;
  if (next.at + next.removed.size() == last.at) {
    last.at = next.at;
    last.removed = next.removed + last.removed;
    return true;
  }
  if (next.at != last.at) return false;
  last.removed += next.removed;
  return true;
}

// The keys that move or delete by words: at a cut they pass over the
// separator as over the blank it stands for.
struct WordKey {
  QKeySequence::StandardKey key;
  QTextCursor::MoveOperation move;
  QTextCursor::MoveMode mode;
  bool deletes;
};
const WordKey kWordKeys[] = {
    {QKeySequence::MoveToPreviousWord, QTextCursor::PreviousWord, QTextCursor::MoveAnchor, false},
    {QKeySequence::MoveToNextWord, QTextCursor::NextWord, QTextCursor::MoveAnchor, false},
    {QKeySequence::SelectPreviousWord, QTextCursor::PreviousWord, QTextCursor::KeepAnchor, false},
    {QKeySequence::SelectNextWord, QTextCursor::NextWord, QTextCursor::KeepAnchor, false},
    {QKeySequence::DeleteStartOfWord, QTextCursor::PreviousWord, QTextCursor::KeepAnchor, true},
    {QKeySequence::DeleteEndOfWord, QTextCursor::NextWord, QTextCursor::KeepAnchor, true},
};

}  // namespace

class MemoEdit : public QPlainTextEdit {
 public:
  explicit MemoEdit(TMemo* memo) : memo_(memo) {
    document()->setUndoRedoEnabled(false);
    QObject::connect(document(), &QTextDocument::contentsChange, this,
                     [this](int from, int removed, int added) { Changing(from, removed, added); });
    QObject::connect(document(), &QTextDocument::contentsChanged, this, [this] { Changed(); });
  }

  const String& Held() const { return text_; }
  const ShownLines& Counted() const { return lines_; }
  String Text() const { return plainCount_ ? AsPlain(text_) : text_; }
  void SetText(const String& t) {
    loading_ = true;
    setPlainText(t);
    loading_ = false;
    undo_.clear();
    redo_.clear();
  }
  // Replaces [from, to) by with as one change, the caret after it.
  void Replace(int from, int to, const String& with) {
    QTextCursor c(document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.insertText(with, QTextCharFormat());
    PlaceCaret(from + int(with.size()));
  }
  void Undo() { StepBack(undo_, redo_, true); }
  void Redo() { StepBack(redo_, undo_, false); }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
      if (!isReadOnly()) e->matches(QKeySequence::Undo) ? Undo() : Redo();
      e->accept();
      return;
    }
    for (const WordKey& w : kWordKeys)
      if (e->matches(w.key) && MoveOverCut(w)) {
        e->accept();
        return;
      }
    QPlainTextEdit::keyPressEvent(e);
  }

  QMimeData* createMimeDataFromSelection() const override {
    const QTextCursor c = textCursor();
    auto* data = new QMimeData;
    data->setText(AsPlain(text_.mid(c.selectionStart(), c.selectionEnd() - c.selectionStart())));
    return data;
  }

  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu* menu = createStandardContextMenu(e->pos());
    // The document keeps no history of its own: the entries take the memo's.
    for (QAction* a : menu->actions()) {
      const bool undo = a->objectName() == "edit-undo", redo = a->objectName() == "edit-redo";
      if (!undo && !redo) continue;
      QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
      a->setEnabled(!isReadOnly() && !(undo ? undo_ : redo_).empty());
      QObject::connect(a, &QAction::triggered, this, [this, undo] { undo ? Undo() : Redo(); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
  }

  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QPlainTextEdit::mouseDoubleClickEvent(e);
    lastDoubleClick_.start();
  }
  // A third click selects the paragraph, of whatever pieces it is made.
  void mousePressEvent(QMouseEvent* e) override {
    QPlainTextEdit::mousePressEvent(e);
    if (!lastDoubleClick_.isValid() || lastDoubleClick_.elapsed() > QApplication::doubleClickInterval()) return;
    QTextCursor c = textCursor();
    QTextBlock first = document()->findBlock(c.selectionStart()), last = first;
    // The edit took the click as the third when it selected the piece clicked.
    const int end = first.position() + first.length();
    if (c.selectionStart() != first.position() || (c.selectionEnd() != end && c.selectionEnd() != end - 1)) return;
    while (FollowsCut(first)) first = first.previous();
    while (FollowsCut(last.next())) last = last.next();
    c.setPosition(first.position());
    // With the line break after it, as the edit selects a paragraph.
    c.setPosition(last.next().isValid() ? last.next().position() : last.position() + last.length() - 1,
                  QTextCursor::KeepAnchor);
    setTextCursor(c);
  }

  void resizeEvent(QResizeEvent* e) override {
    QPlainTextEdit::resizeEvent(e);
    Recut();
  }
  void showEvent(QShowEvent* e) override {
    QPlainTextEdit::showEvent(e);
    Recut();
  }

 private:
  // The text of the document's [from, to): a separator after which a
  // paragraph is cut stands for a blank, any other for a line break.
  String DocumentText(int from, int to) const {
    if (to - from <= 16) {
      String t(to - from, QChar());
      for (int i = from; i < to; ++i) {
        const QChar c = document()->characterAt(i);
        t[i - from] = c != QChar::ParagraphSeparator ? c : FollowsCut(document()->findBlock(i + 1)) ? u' ' : u'\n';
      }
      return t;
    }
    QTextCursor c(document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    String t = c.selectedText();
    for (int i = 0; i < t.size(); ++i)
      if (t[i] == QChar::ParagraphSeparator) t[i] = FollowsCut(document()->findBlock(from + i + 1)) ? u' ' : u'\n';
    return t;
  }

  void Changing(int from, int removed, int added) {
    const int length = document()->characterCount() - 1;
    const int held = int(text_.size());
    if (from < 0 || from > held || from > length) return Reread();
    removed = std::clamp(removed, 0, held - from);
    added = std::clamp(added, 0, length - from);
    if (held - removed + added != length) return Reread();
    Change change{from, String(), DocumentText(from, from + added)};
    // A cut made or undone changes no character.
    if (QStringView(text_).mid(from, removed) == change.inserted) return;
    change.removed = text_.mid(from, removed);
    plainCount_ += PlainCount(change.inserted) - PlainCount(change.removed);
    text_.replace(from, removed, change.inserted);
    changed_ = true;
    Record(std::move(change));
  }

  // When the document's report of a change cannot be followed, its text is
  // read whole; the history, whose positions it cannot place, is forgotten.
  void Reread() {
    text_ = DocumentText(0, document()->characterCount() - 1);
    plainCount_ = PlainCount(text_);
    undo_.clear();
    redo_.clear();
    changed_ = true;
  }

  void Record(Change change) {
    if (loading_ || replaying_) return;
    redo_.clear();
    if (continuing_ && !undo_.empty() && Continue(undo_.back(), change)) return;
    undo_.push_back(std::move(change));
    continuing_ = true;
  }

  void Changed() {
    if (!changed_ || recutting_) return;
    changed_ = false;
    Recut();
    Fire(memo_->OnChange, memo_);
  }

  // Takes back the last change of from, handing it to to; the caret goes
  // where the change took place, after what it leaves there.
  void StepBack(std::vector<Change>& from, std::vector<Change>& to, bool undo) {
    if (from.empty()) return;
    Change c = std::move(from.back());
    from.pop_back();
    const String& gone = undo ? c.inserted : c.removed;
    const String& back = undo ? c.removed : c.inserted;
    replaying_ = true;
    QTextCursor cursor(document());
    cursor.setPosition(c.at);
    cursor.setPosition(c.at + int(gone.size()), QTextCursor::KeepAnchor);
    cursor.insertText(back, QTextCharFormat());
    replaying_ = false;
    continuing_ = false;
    PlaceCaret(c.at + int(back.size()));
    to.push_back(std::move(c));
  }

  void PlaceCaret(int pos) {
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(pos, 0, int(text_.size())));
    setTextCursor(c);
    ensureCursorVisible();
  }

  // Whether the cursor stands at the end of a piece, on the separator that
  // stands for the blank before the next piece.
  static bool AtCut(const QTextCursor& c) { return c.atBlockEnd() && FollowsCut(c.block().next()); }

  // Moves (or deletes) by a word as over the whole paragraph, when the move
  // in its piece would stop at a cut; whether it did.
  bool MoveOverCut(const WordKey& w) {
    QTextCursor c = textCursor();
    if (w.deletes && (c.hasSelection() || isReadOnly())) return false;
    c.movePosition(w.move, w.mode);
    if (!AtCut(c) || c.position() == textCursor().position()) return false;
    if (w.move == QTextCursor::NextWord) c.setPosition(c.position() + 1, w.mode);
    else c.movePosition(w.move, w.mode);
    if (w.deletes) c.removeSelectedText();
    setTextCursor(c);
    ensureCursorVisible();
    return true;
  }

  // The width the edit breaks its lines at, or 0 when it breaks none.
  qreal LineWidth() const {
    if (lineWrapMode() != WidgetWidth || viewport()->width() <= 0) return 0;
    return viewport()->width() - 2 * document()->documentMargin();
  }

  // The positions of the separators that stand for blanks.
  std::vector<int> Cuts() const {
    std::vector<int> cuts;
    for (QTextBlock b = document()->firstBlock().next(); b.isValid(); b = b.next())
      if (FollowsCut(b)) cuts.push_back(b.position() - 1);
    return cuts;
  }

  bool HasLongBlock() const {
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next())
      if (b.length() - 1 > kLongestPiece) return true;
    return false;
  }

  // Whether the blank at q may stand cut: a line of the whole paragraph
  // starts after it, at a letter or digit where the breaks start afresh.
  bool MayCut(int q) const {
    const std::vector<int>& starts = lines_.TakenStarts();
    return q >= 1 && text_[q] == u' ' && BreaksAfreshAt(text_, q + 1) &&
           std::binary_search(starts.begin(), starts.end(), q + 1);
  }

  // The first blank in [from, to] that may stand cut, or -1.
  int FirstCut(int from, int to) const {
    const std::vector<int>& starts = lines_.TakenStarts();
    for (auto s = std::lower_bound(starts.begin(), starts.end(), from + 1); s != starts.end() && *s - 1 <= to; ++s)
      if (MayCut(*s - 1)) return *s - 1;
    return -1;
  }

  // Cuts of the piece [from, to) until each piece is short enough or has
  // no line start to be cut at.
  void CutPiece(int from, int to, std::vector<int>& out) const {
    while (to - from > kLongestPiece) {
      int q = FirstCut(from + kFirstCut, to - kShortestPiece);
      if (q < 0) q = FirstCut(from + kShortestPiece, from + kFirstCut);
      if (q < 0) return;
      out.push_back(q);
      from = q + 1;
    }
  }

  // The cuts the text wants: those that still stand at line starts, the
  // long pieces cut, the short ones joined.
  std::vector<int> WantedCuts(const std::vector<int>& cuts) const {
    std::vector<int> out;
    auto cut = cuts.begin();
    const int length = int(text_.size());
    for (int start = 0; start <= length;) {
      int end = int(text_.indexOf(u'\n', start));
      if (end < 0) end = length;
      std::vector<int> kept;
      int piece = start;
      for (; cut != cuts.end() && *cut < end; ++cut) {
        if (*cut < start || !MayCut(*cut)) continue;
        CutPiece(piece, *cut, kept);
        kept.push_back(*cut);
        piece = *cut + 1;
      }
      CutPiece(piece, end, kept);
      // Joined where a piece is short and the two fit into one.
      int before = start;
      for (size_t i = 0; i < kept.size(); ++i) {
        const int after = i + 1 < kept.size() ? kept[i + 1] : end;
        const int left = kept[i] - before, right = after - kept[i] - 1;
        if ((left < kShortestPiece || right < kShortestPiece) && left + 1 + right <= kLongestPiece) continue;
        out.push_back(kept[i]);
        before = kept[i] + 1;
      }
      start = end + 1;
    }
    return out;
  }

  static void Swap(QTextCursor& c, int q, bool cut) {
    c.setPosition(q);
    c.setPosition(q + 1, QTextCursor::KeepAnchor);
    if (cut) c.insertBlock(QTextBlockFormat(), CutFormat());
    else c.insertText(" ", QTextCharFormat());
  }

  // Whether the first paragraph's first lines at width overfill the memo:
  // laid out, the text brings the scroll bar, and it narrows the lines.
  bool Overfilled(qreal width) const {
    int end = int(text_.indexOf(u'\n'));
    if (end < 0 || end > kLongestPiece) end = std::min(int(text_.size()), kLongestPiece);
    QTextLayout layout(text_.left(end), document()->defaultFont());
    layout.setTextOption(document()->defaultTextOption());
    layout.beginLayout();
    qreal height = 0;
    // The last line of the part laid out may be cut short.
    for (QTextLine line = layout.createLine(), next; line.isValid(); line = next) {
      line.setLineWidth(width);
      next = layout.createLine();
      if (next.isValid()) height += line.height();
    }
    layout.endLayout();
    return height > viewport()->height();
  }

  // The width the lines keep once the scroll bar the text brings is shown,
  // or 0 when the bar is not sure to come or is shown already.
  qreal WidthWithScrollBar(qreal width) const {
    const QScrollBar* bar = verticalScrollBar();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded || bar->isVisible() || !Overfilled(width)) return 0;
    return width - bar->sizeHint().width();
  }

  // Puts the cuts where the text and the memo's width want them.
  void Recut() {
    // A text shorter than a piece, never cut, stays as it is.
    if (recutting_ || (!cut_ && text_.size() <= kLongestPiece)) return;
    const std::vector<int> cuts = Cuts();
    cut_ = !cuts.empty();
    qreal width = isVisible() ? LineWidth() : 0;
    if (width <= 0 && cuts.empty()) return;
    if (cuts.empty() && !HasLongBlock()) return;
    // Counted, cut and laid out once, at the width the text is going to
    // leave the lines with, not once before its scroll bar shows and again.
    const qreal barred = cuts.empty() && width > 0 ? WidthWithScrollBar(width) : 0;
    if (barred > 0) width = barred;
    std::vector<int> wanted;
    if (width > 0) {
      lines_.SetLayout(document()->defaultFont(), document()->defaultTextOption(), width);
      lines_.Take(text_, lines_.StartsOf(text_));
      wanted = WantedCuts(cuts);
    }
    if (wanted == cuts) return;
    recutting_ = true;
    const QTextCursor caret = textCursor();
    const int position = caret.position(), anchor = caret.anchor();
    std::vector<int> swapped;
    std::set_symmetric_difference(cuts.begin(), cuts.end(), wanted.begin(), wanted.end(), std::back_inserter(swapped));
    // One change: the edit does not lay out what is left of a long block
    // after each cut on its way.
    QTextCursor swap(document());
    swap.beginEditBlock();
    for (int q : swapped) Swap(swap, q, std::binary_search(wanted.begin(), wanted.end(), q));
    swap.endEditBlock();
    cut_ = !wanted.empty();
    QTextCursor c = textCursor();
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(c);
    if (barred > 0) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The pieces around the caret and on screen are laid out now; the others
    // take the count of lines the paragraph's starts give them, which is what
    // their layout will give once shown. A reflow that runs to the end of a
    // long paragraph moves every cut after the caret, and laying them all
    // out here would cost a layout of the whole paragraph.
    auto* layout = static_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    const std::vector<int>& starts = lines_.TakenStarts();
    const int caretBlock = document()->findBlock(position).blockNumber();
    const int firstShown = firstVisibleBlock().blockNumber();
    bool counted = false;
    auto settle = [&](QTextBlock b) {
      if (!b.isValid()) return;
      const int n = b.blockNumber();
      if (std::abs(n - caretBlock) <= 1 || (n >= firstShown && n <= firstShown + 2) || starts.empty()) {
        layout->ensureBlockLayout(b);
      } else if (!b.layout() || b.layout()->lineCount() == 0) {
        const auto first = std::lower_bound(starts.begin(), starts.end(), b.position());
        const auto last = std::lower_bound(first, starts.end(), b.position() + b.length());
        b.setLineCount(std::max(1, int(last - first)));
        counted = true;
      }
    };
    for (int q : swapped) {
      const QTextBlock b = document()->findBlock(q);
      settle(b);
      settle(b.next());
    }
    if (counted) emit layout->documentSizeChanged(layout->documentSize());
    recutting_ = false;
    if (barred <= 0) return;
    // The pieces laid out, the text's length keeps the bar on screen; had
    // it left the lines another width, they are counted at that one.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (LineWidth() != barred) Recut();
  }

  QElapsedTimer lastDoubleClick_;
  TMemo* memo_;
  String text_;
  int plainCount_ = 0;
  std::vector<Change> undo_, redo_;
  ShownLines lines_;
  bool loading_ = false, replaying_ = false, continuing_ = false, changed_ = false, recutting_ = false;
  bool cut_ = false;  // whether the document may hold cuts
};

class TMemo::LinesAdapter : public TStrings {
 public:
  explicit LinesAdapter(TMemo* m) : m_(m) {}
  int Count() const override { return Lines().size(); }
  String Get(int i) const override {
    const QStringList l = Lines();
    if (i < 0 || i >= l.size()) throw ERangeError("List index out of bounds");
    return l[i];
  }
  void Put(int i, const String& s) override {
    QStringList l = Lines();
    if (i < 0 || i >= l.size()) throw ERangeError("List index out of bounds");
    l[i] = s;
    m_->edit_->SetText(l.join('\n'));
  }
  void Insert(int i, const String& s) override {
    QStringList l = Lines();
    if (i < 0 || i > l.size()) throw ERangeError("List index out of bounds");
    l.insert(i, s);
    m_->edit_->SetText(l.join('\n'));
  }
  void Delete(int i) override {
    QStringList l = Lines();
    if (i < 0 || i >= l.size()) throw ERangeError("List index out of bounds");
    l.removeAt(i);
    m_->edit_->SetText(l.join('\n'));
  }
  void Clear() override { m_->edit_->SetText(String()); }

 private:
  QStringList Lines() const {
    const QString t = m_->Text();
    return t.isEmpty() ? QStringList() : t.split('\n');
  }
  TMemo* m_;
};

TMemo::TMemo(TComponent* owner)
    : TControl(owner, new MemoEdit(this)), edit_(static_cast<MemoEdit*>(Widget())),
      lines_(std::make_unique<LinesAdapter>(this)) {
  WatchInput(edit_->viewport());
}

TMemo::~TMemo() = default;

TStrings& TMemo::Lines() { return *lines_; }
String TMemo::Text() const { return edit_->Text(); }
void TMemo::SetText(const String& t) {
  if (t != Text()) edit_->SetText(t);
}
int TMemo::TextLength() const { return int(edit_->Held().size()); }
int TMemo::SelStart() const { return edit_->textCursor().selectionStart(); }
int TMemo::SelLength() const {
  const QTextCursor c = edit_->textCursor();
  return c.selectionEnd() - c.selectionStart();
}
void TMemo::SetSelStart(int pos) {
  QTextCursor c = edit_->textCursor();
  c.setPosition(std::clamp(pos, 0, TextLength()));
  edit_->setTextCursor(c);
}
void TMemo::SetSelLength(int length) {
  QTextCursor c = edit_->textCursor();
  c.setPosition(c.selectionStart());
  c.setPosition(std::clamp(c.position() + length, 0, TextLength()), QTextCursor::KeepAnchor);
  edit_->setTextCursor(c);
}
void TMemo::SetSelText(const String& t) { edit_->Replace(SelStart(), SelStart() + SelLength(), t); }
void TMemo::SetReadOnly(bool r) {
  readOnly_ = r;
  edit_->setReadOnly(r);
}
const ShownLines& TMemo::CountedLines() const { return edit_->Counted(); }
void TMemo::SetWordWrap(bool w) { edit_->setLineWrapMode(w ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }
