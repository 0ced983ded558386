#include "platform/gui/grids.h"

#include "platform/gui/controls.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// The texts of a grid's cells. A grid of a long master-data group holds tens
// of thousands of rows: a string a cell and a list a row cost several times
// the characters they hold, so the characters of all cells share one string
// and a cell keeps where its own lie. A text that does not fit where the
// cell's old one lay goes to the end; the string is written anew once the
// texts left behind outweigh the ones in use, so a run of changes costs its
// characters.
class CellTexts {
 public:
  void Resize(int cols, int rows) {
    if (cols == cols_) {
      // Rows come and go at the end, one by one in an editor: in the time
      // of the rows they touch.
      for (size_t i = size_t(rows) * size_t(cols); i < spans_.size(); ++i) inUse_ -= spans_[i].size;
      spans_.resize(size_t(cols) * size_t(rows));
    } else {
      std::vector<Span> spans(size_t(cols) * size_t(rows));
      inUse_ = 0;
      for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c) {
          spans[At(c, r, cols)] = spans_[At(c, r, cols_)];
          inUse_ += spans_[At(c, r, cols_)].size;
        }
      spans_ = std::move(spans);
      cols_ = cols;
    }
    rows_ = rows;
    if (chars_.size() > 2 * inUse_ + kSlack) Compact();
  }
  String Get(int c, int r) const {
    const Span& span = spans_[At(c, r, cols_)];
    return QStringView(chars_).sliced(span.start, span.size).toString();
  }
  void Put(int c, int r, const String& text) {
    Span& span = spans_[At(c, r, cols_)];
    inUse_ += text.size() - span.size;
    if (text.size() <= span.size) {
      std::copy(text.begin(), text.end(), chars_.begin() + span.start);
    } else {
      span.start = quint32(chars_.size());
      chars_ += text;
    }
    span.size = quint32(text.size());
    if (chars_.size() > 2 * inUse_ + kSlack) Compact();
  }
  void Clear() {
    std::fill(spans_.begin(), spans_.end(), Span());
    chars_ = String();
    inUse_ = 0;
  }

 private:
  // Offsets of 32 bits: a grid shows what a text file of the program holds.
  struct Span {
    quint32 start = 0, size = 0;
  };
  static constexpr qsizetype kSlack = 4096;

  static size_t At(int c, int r, int cols) { return size_t(r) * size_t(cols) + size_t(c); }
  void Compact() {
    String chars;
    chars.reserve(inUse_);
    for (Span& span : spans_) {
      const qsizetype start = chars.size();
      chars += QStringView(chars_).sliced(span.start, span.size);
      span.start = quint32(start);
    }
    chars_ = std::move(chars);
  }

  int cols_ = 0, rows_ = 0;
  std::vector<Span> spans_;  // row after row
  String chars_;
  qsizetype inUse_ = 0;  // characters of the cells' own texts
};

}  // namespace

// The grid paints itself cell by cell over a scroll area whose scroll bars
// count whole rows and columns: the fixed rows and columns stay in place and
// the body scrolls under them by whole cells. Only the cells on screen are
// painted, so the size of the table does not slow the painting.
class TStringGrid::Impl {
 public:
  class View;

  explicit Impl(TStringGrid* q);

  // Geometry.
  int LineAfterCol(int c) const;
  int LineAfterRow(int r) const;
  int ColExtent(int c) const { return colWidths_[size_t(c)] + LineAfterCol(c); }
  int RowExtent(int r) const { return rowHeights_[size_t(r)] + LineAfterRow(r); }
  int FixedWidth() const;
  int FixedHeight() const;
  int ColX(int c) const;  // -1 when scrolled away
  int RowY(int r) const;
  int MaxTopRow() const;
  int MaxLeftCol() const;
  int LastVisibleRow() const;  // the last row shown whole, at least the top row
  int LastVisibleCol() const;
  QRect CellRect(int c, int r) const;
  void MouseToCell(const QPoint& p, int& c, int& r) const;
  int ClientWidth() const;
  int ClientHeight() const;

  // State.
  bool HasBody() const { return colCount_ > fixedCols_ && rowCount_ > fixedRows_; }
  void ClampState();
  void UpdateScrollBars();
  // Lays the grid out if an update has held changes back.
  void Settle() {
    if (layoutPending_) UpdateScrollBars();
  }
  // The grid lays itself out after a change, or once at the end of an update.
  void Relayout();
  void CellsChanged();
  void EnsureVisible(int c, int r);
  // Moves the current cell after asking OnSelectCell; extend keeps the anchor
  // of a range selection.
  bool Select(int c, int r, bool extend, bool clickEvenIfSame);
  TGridRect Selection() const;
  void Changed();

  // Painting and input.
  void Paint(QPainter& p);
  void DrawCell(QPainter& p, TCanvas& canvas, int c, int r, const QRect& rect);
  bool Mouse(QMouseEvent* e);
  bool Key(QKeyEvent* e);
  void OpenPopup(const QPoint& globalPos);

  TStringGrid* q_;
  View* view_ = nullptr;
  int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
  int defaultColWidth_ = 64, defaultRowHeight_ = 24;
  std::vector<int> colWidths_, rowHeights_;
  CellTexts cells_;
  TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  TColor fixedColor_ = clBtnFace;
  int curCol_ = 1, curRow_ = 1, anchorCol_ = 1, anchorRow_ = 1;
  int topRow_ = 1, leftCol_ = 1;
  bool selecting_ = false;
  bool noSelection_ = false;  // no cell drawn as current until the next move
  bool syncingBars_ = false;
  int updates_ = 0;             // BeginUpdate calls not yet ended
  bool layoutPending_ = false;  // changes held back by an update
  TPopupMenu* popup_ = nullptr;
  TCanvas* canvas_ = nullptr;
};

class TStringGrid::Impl::View : public QAbstractScrollArea {
 public:
  Impl* d = nullptr;

  View() {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!d) return;
    d->Settle();
    QPainter p(viewport());
    d->Paint(p);
  }
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    if (d) d->UpdateScrollBars();
  }
  void scrollContentsBy(int, int) override {
    if (!d) return;
    if (!d->syncingBars_) {
      d->topRow_ = d->fixedRows_ + verticalScrollBar()->value();
      d->leftCol_ = d->fixedCols_ + horizontalScrollBar()->value();
    }
    viewport()->update();
  }
};

TStringGrid::Impl::Impl(TStringGrid* q) : q_(q) {
  view_ = static_cast<View*>(q->Widget());
  colWidths_.assign(size_t(colCount_), defaultColWidth_);
  rowHeights_.assign(size_t(rowCount_), defaultRowHeight_);
  cells_.Resize(colCount_, rowCount_);
  view_->d = this;
}

int TStringGrid::Impl::LineAfterCol(int c) const {
  return (options_ & (c < fixedCols_ ? goFixedVertLine : goVertLine)) ? 1 : 0;
}

int TStringGrid::Impl::LineAfterRow(int r) const {
  return (options_ & (r < fixedRows_ ? goFixedHorzLine : goHorzLine)) ? 1 : 0;
}

int TStringGrid::Impl::FixedWidth() const {
  int w = 0;
  for (int c = 0; c < fixedCols_; ++c) w += ColExtent(c);
  return w;
}

int TStringGrid::Impl::FixedHeight() const {
  int h = 0;
  for (int r = 0; r < fixedRows_; ++r) h += RowExtent(r);
  return h;
}

int TStringGrid::Impl::ClientWidth() const { return view_->viewport()->width(); }
int TStringGrid::Impl::ClientHeight() const { return view_->viewport()->height(); }

int TStringGrid::Impl::ColX(int c) const {
  if (c < 0 || c >= colCount_) return -1;
  int x = 0;
  if (c < fixedCols_) {
    for (int i = 0; i < c; ++i) x += ColExtent(i);
    return x;
  }
  if (c < leftCol_) return -1;
  x = FixedWidth();
  for (int i = leftCol_; i < c; ++i) x += ColExtent(i);
  return x;
}

int TStringGrid::Impl::RowY(int r) const {
  if (r < 0 || r >= rowCount_) return -1;
  int y = 0;
  if (r < fixedRows_) {
    for (int i = 0; i < r; ++i) y += RowExtent(i);
    return y;
  }
  if (r < topRow_) return -1;
  y = FixedHeight();
  for (int i = topRow_; i < r; ++i) y += RowExtent(i);
  return y;
}

int TStringGrid::Impl::MaxTopRow() const {
  if (rowCount_ <= fixedRows_) return fixedRows_;
  const int room = ClientHeight() - FixedHeight();
  int t = rowCount_ - 1;
  int used = RowExtent(t);
  while (t - 1 >= fixedRows_ && used + RowExtent(t - 1) <= room) used += RowExtent(--t);
  return t;
}

int TStringGrid::Impl::MaxLeftCol() const {
  if (colCount_ <= fixedCols_) return fixedCols_;
  const int room = ClientWidth() - FixedWidth();
  int l = colCount_ - 1;
  int used = ColExtent(l);
  while (l - 1 >= fixedCols_ && used + ColExtent(l - 1) <= room) used += ColExtent(--l);
  return l;
}

int TStringGrid::Impl::LastVisibleRow() const {
  int y = FixedHeight(), r = topRow_;
  while (r + 1 < rowCount_ && y + RowExtent(r) + rowHeights_[size_t(r + 1)] <= ClientHeight()) y += RowExtent(r++);
  return r;
}

int TStringGrid::Impl::LastVisibleCol() const {
  int x = FixedWidth(), c = leftCol_;
  while (c + 1 < colCount_ && x + ColExtent(c) + colWidths_[size_t(c + 1)] <= ClientWidth()) x += ColExtent(c++);
  return c;
}

QRect TStringGrid::Impl::CellRect(int c, int r) const {
  const int x = ColX(c), y = RowY(r);
  if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return QRect();
  return QRect(x, y, colWidths_[size_t(c)], rowHeights_[size_t(r)]);
}

void TStringGrid::Impl::MouseToCell(const QPoint& p, int& col, int& row) const {
  col = row = -1;
  if (p.x() < 0 || p.y() < 0 || p.x() >= ClientWidth() || p.y() >= ClientHeight()) return;
  auto find = [](int pos, int fixed, int first, int count, auto extent) {
    int edge = 0;
    for (int i = 0; i < fixed && i < count; ++i) {
      edge += extent(i);
      if (pos < edge) return i;
    }
    for (int i = std::max(first, fixed); i < count; ++i) {
      edge += extent(i);
      if (pos < edge) return i;
    }
    return -1;
  };
  const int c = find(p.x(), fixedCols_, leftCol_, colCount_, [this](int i) { return ColExtent(i); });
  const int r = find(p.y(), fixedRows_, topRow_, rowCount_, [this](int i) { return RowExtent(i); });
  if (c < 0 || r < 0) return;
  col = c;
  row = r;
}

void TStringGrid::Impl::ClampState() {
  auto clamp = [](int v, int lo, int hi) { return hi < lo ? lo : std::clamp(v, lo, hi); };
  curCol_ = clamp(curCol_, fixedCols_, colCount_ - 1);
  curRow_ = clamp(curRow_, fixedRows_, rowCount_ - 1);
  anchorCol_ = clamp(anchorCol_, fixedCols_, colCount_ - 1);
  anchorRow_ = clamp(anchorRow_, fixedRows_, rowCount_ - 1);
  topRow_ = std::max(topRow_, fixedRows_);
  leftCol_ = std::max(leftCol_, fixedCols_);
}

void TStringGrid::Impl::UpdateScrollBars() {
  layoutPending_ = false;
  const int maxTopRow = MaxTopRow(), maxLeftCol = MaxLeftCol();  // never below the fixed counts
  topRow_ = std::clamp(topRow_, fixedRows_, maxTopRow);
  leftCol_ = std::clamp(leftCol_, fixedCols_, maxLeftCol);
  syncingBars_ = true;
  QScrollBar* v = view_->verticalScrollBar();
  v->setRange(0, maxTopRow - fixedRows_);
  v->setPageStep(std::max(1, LastVisibleRow() - topRow_ + 1));
  v->setValue(topRow_ - fixedRows_);
  QScrollBar* h = view_->horizontalScrollBar();
  h->setRange(0, maxLeftCol - fixedCols_);
  h->setPageStep(std::max(1, LastVisibleCol() - leftCol_ + 1));
  h->setValue(leftCol_ - fixedCols_);
  syncingBars_ = false;
  view_->viewport()->update();
}

void TStringGrid::Impl::EnsureVisible(int c, int r) {
  Settle();
  if (r >= fixedRows_) {
    if (r < topRow_) topRow_ = r;
    else
      while (topRow_ < r && r > LastVisibleRow()) ++topRow_;
  }
  if (c >= fixedCols_) {
    if (c < leftCol_) leftCol_ = c;
    else
      while (leftCol_ < c && c > LastVisibleCol()) ++leftCol_;
  }
  UpdateScrollBars();
}

bool TStringGrid::Impl::Select(int c, int r, bool extend, bool clickEvenIfSame) {
  if (!HasBody()) return false;
  c = std::clamp(c, fixedCols_, colCount_ - 1);
  r = std::clamp(r, fixedRows_, rowCount_ - 1);
  bool canSelect = true;
  Fire(q_->OnSelectCell, q_, c, r, canSelect);
  // The handler may have resized the grid.
  if (!canSelect || c >= colCount_ || r >= rowCount_ || c < fixedCols_ || r < fixedRows_) return false;
  const bool moved = c != curCol_ || r != curRow_ || noSelection_;
  noSelection_ = false;
  curCol_ = c;
  curRow_ = r;
  if (!extend || !(options_ & goRangeSelect)) {
    anchorCol_ = c;
    anchorRow_ = r;
  }
  EnsureVisible(c, r);
  // Whoever follows the current cell learns of every move through OnClick.
  if (moved || clickEvenIfSame) Fire(q_->OnClick, q_);
  return true;
}

TGridRect TStringGrid::Impl::Selection() const {
  TGridRect s;
  if (noSelection_) return {-1, -1, -1, -1};
  s.Left = std::min(curCol_, anchorCol_);
  s.Right = std::max(curCol_, anchorCol_);
  s.Top = std::min(curRow_, anchorRow_);
  s.Bottom = std::max(curRow_, anchorRow_);
  if (options_ & goRowSelect) {
    s.Left = fixedCols_;
    s.Right = colCount_ - 1;
  }
  return s;
}

void TStringGrid::Impl::Changed() {
  ClampState();
  Relayout();
}

void TStringGrid::Impl::Relayout() {
  if (updates_ > 0) layoutPending_ = true;
  else UpdateScrollBars();
}

void TStringGrid::Impl::CellsChanged() {
  if (updates_ > 0) layoutPending_ = true;
  else view_->viewport()->update();
}

void TStringGrid::Impl::Paint(QPainter& p) {
  const TColor body = q_->Color() == clDefault || q_->Color() == clNone ? clWindow : q_->Color();
  p.fillRect(QRect(0, 0, ClientWidth(), ClientHeight()), ToQColor(body));
  // Rows and columns on screen: the fixed ones, then the body from the top row / left column.
  std::vector<std::pair<int, int>> rows, cols;  // index and position
  auto onScreen = [](std::vector<std::pair<int, int>>& out, int fixed, int first, int count, int room, auto extent) {
    int pos = 0;
    for (int i = 0; i < fixed && i < count && pos < room; pos += extent(i), ++i) out.emplace_back(i, pos);
    for (int i = std::max(first, fixed); i < count && pos < room; pos += extent(i), ++i) out.emplace_back(i, pos);
  };
  onScreen(rows, fixedRows_, topRow_, rowCount_, ClientHeight(), [this](int i) { return RowExtent(i); });
  onScreen(cols, fixedCols_, leftCol_, colCount_, ClientWidth(), [this](int i) { return ColExtent(i); });
  TCanvas canvas(&p);
  canvas_ = &canvas;
  const QColor fixedLine(128, 128, 128), bodyLine(192, 192, 192);
  for (const auto& [r, y] : rows) {
    for (const auto& [c, x] : cols) {
      const QRect rect(x, y, colWidths_[size_t(c)], rowHeights_[size_t(r)]);
      const bool fixed = c < fixedCols_ || r < fixedRows_;
      DrawCell(p, canvas, c, r, rect);
      if (LineAfterCol(c))
        p.fillRect(QRect(rect.right() + 1, y, 1, RowExtent(r)), fixed ? fixedLine : bodyLine);
      if (LineAfterRow(r))
        p.fillRect(QRect(x, rect.bottom() + 1, ColExtent(c), 1), fixed ? fixedLine : bodyLine);
    }
  }
  canvas_ = nullptr;
}

void TStringGrid::Impl::DrawCell(QPainter& p, TCanvas& canvas, int c, int r, const QRect& rect) {
  const bool fixed = c < fixedCols_ || r < fixedRows_;
  const TGridRect sel = Selection();
  const bool current = !noSelection_ && c == curCol_ && r == curRow_;
  const bool focused = current && view_->hasFocus();
  TGridDrawState state = 0;
  if (fixed) state |= gdFixed;
  if (focused) state |= gdFocused;
  if (!fixed && c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom &&
      (!focused || (options_ & (goDrawFocusSelected | goRowSelect))))
    state |= gdSelected;

  const TColor body = q_->Color() == clDefault || q_->Color() == clNone ? clWindow : q_->Color();
  canvas.Font.Assign(view_->font());
  canvas.Font.Color = (state & gdSelected) ? clHighlightText : FromQColor(view_->palette().color(QPalette::Text));
  canvas.Brush.Color = fixed ? fixedColor_ : (state & gdSelected) ? clHighlight : body;
  canvas.Pen = TPen();

  p.save();
  p.setClipRect(rect);
  canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, cells_.Get(c, r));
  if (focused && !(options_ & goRowSelect)) {
    QPen pen(ToQColor(clWindowText));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  Fire(q_->OnDrawCell, q_, c, r, rect, state);
  p.restore();
}

void TStringGrid::Impl::OpenPopup(const QPoint& globalPos) {
  if (popup_) popup_->Popup(globalPos.x(), globalPos.y());
}

bool TStringGrid::Impl::Mouse(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const TMouseButton button = e->button() == Qt::RightButton    ? mbRight
                              : e->button() == Qt::MiddleButton ? mbMiddle
                                                                : mbLeft;
  int c = -1, r = -1;
  MouseToCell(pos, c, r);
  const bool body = c >= fixedCols_ && r >= fixedRows_;
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      if (view_->focusPolicy() != Qt::NoFocus) view_->setFocus(Qt::MouseFocusReason);
      if (e->button() == Qt::LeftButton && body) {
        const bool extend = (e->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect);
        Select(c, r, extend, true);
        selecting_ = options_ & goRangeSelect;
      }
      Fire(q_->OnMouseDown, q_, button, ShiftFromQt(e->modifiers(), e->buttons()), pos.x(), pos.y());
      return true;
    }
    case QEvent::MouseMove:
      if (selecting_ && (e->buttons() & Qt::LeftButton) && body && (c != curCol_ || r != curRow_))
        Select(c, r, true, false);
      return false;
    case QEvent::MouseButtonRelease:
      if (e->button() == Qt::LeftButton) selecting_ = false;
      Fire(q_->OnMouseUp, q_, button, ShiftFromQt(e->modifiers(), e->buttons()), pos.x(), pos.y());
      if (e->button() == Qt::RightButton) OpenPopup(e->globalPosition().toPoint());
      return true;
    case QEvent::MouseButtonDblClick:
      if (e->button() == Qt::LeftButton && body && (c != curCol_ || r != curRow_)) Select(c, r, false, true);
      if (e->button() == Qt::LeftButton) Fire(q_->OnDblClick, q_);
      return true;
    default:
      return false;
  }
}

bool TStringGrid::Impl::Key(QKeyEvent* e) {
  if (!HasBody()) return false;
  const bool extend = (e->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect);
  const bool rowSelect = options_ & goRowSelect;
  const int page = std::max(1, LastVisibleRow() - topRow_);
  int c = curCol_, r = curRow_;
  switch (e->key()) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_PageUp: r -= page; break;
    case Qt::Key_PageDown: r += page; break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (rowSelect) {
        // Whole rows are selected: the arrows scroll the columns instead.
        leftCol_ += e->key() == Qt::Key_Left ? -1 : 1;
        leftCol_ = std::max(leftCol_, fixedCols_);
        UpdateScrollBars();
        return true;
      }
      c += e->key() == Qt::Key_Left ? -1 : 1;
      break;
    default:
      return false;
  }
  c = std::clamp(c, fixedCols_, colCount_ - 1);
  r = std::clamp(r, fixedRows_, rowCount_ - 1);
  if (c != curCol_ || r != curRow_) Select(c, r, extend, false);
  return true;
}

// ---------------------------------------------------------------- TStringGrid

TStringGrid::TStringGrid(TComponent* owner) : TControl(owner, new Impl::View) {
  d_ = std::make_unique<Impl>(this);
  WatchInput(d_->view_->viewport());
  d_->UpdateScrollBars();
}

TStringGrid::~TStringGrid() { d_->view_->d = nullptr; }

bool TStringGrid::HandleEvent(QObject* watched, QEvent* e) {
  d_->Settle();
  QWidget* client = d_->view_->viewport();
  if (e->type() == QEvent::ContextMenu && (watched == client || watched == d_->view_)) {
    // The mouse's menu opens on the button's release; the keyboard's at the current cell.
    if (static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard) {
      const QRect cell = d_->CellRect(d_->curCol_, d_->curRow_);
      d_->OpenPopup(client->mapToGlobal(cell.isNull() ? QPoint() : cell.bottomLeft()));
    }
    return true;
  }
  if (watched == client) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return d_->Mouse(static_cast<QMouseEvent*>(e));
      default:
        return false;
    }
  }
  if (watched == d_->view_) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) client->update();
    if (e->type() == QEvent::KeyPress) {
      if (TControl::HandleEvent(watched, e)) return true;
      return d_->Key(static_cast<QKeyEvent*>(e));
    }
  }
  return TControl::HandleEvent(watched, e);
}

int TStringGrid::ColCount() const { return d_->colCount_; }
int TStringGrid::RowCount() const { return d_->rowCount_; }

void TStringGrid::SetColCount(int n) {
  n = std::max(1, n);
  if (n == d_->colCount_) return;
  if (n <= d_->fixedCols_) d_->fixedCols_ = n - 1;
  d_->colCount_ = n;
  d_->colWidths_.resize(size_t(n), d_->defaultColWidth_);
  d_->cells_.Resize(n, d_->rowCount_);
  d_->Changed();
}

void TStringGrid::SetRowCount(int n) {
  n = std::max(1, n);
  if (n == d_->rowCount_) return;
  if (n <= d_->fixedRows_) d_->fixedRows_ = n - 1;
  d_->rowCount_ = n;
  d_->rowHeights_.resize(size_t(n), d_->defaultRowHeight_);
  d_->cells_.Resize(d_->colCount_, n);
  d_->Changed();
}

int TStringGrid::FixedCols() const { return d_->fixedCols_; }
int TStringGrid::FixedRows() const { return d_->fixedRows_; }

void TStringGrid::SetFixedCols(int n) {
  d_->fixedCols_ = std::clamp(n, 0, d_->colCount_ - 1);
  d_->Changed();
}

void TStringGrid::SetFixedRows(int n) {
  d_->fixedRows_ = std::clamp(n, 0, d_->rowCount_ - 1);
  d_->Changed();
}

int TStringGrid::DefaultColWidth() const { return d_->defaultColWidth_; }

void TStringGrid::SetDefaultColWidth(int w) {
  d_->defaultColWidth_ = std::max(0, w);
  d_->colWidths_.assign(size_t(d_->colCount_), d_->defaultColWidth_);
  d_->Changed();
}

int TStringGrid::DefaultRowHeight() const { return d_->defaultRowHeight_; }

void TStringGrid::SetDefaultRowHeight(int h) {
  d_->defaultRowHeight_ = std::max(0, h);
  d_->rowHeights_.assign(size_t(d_->rowCount_), d_->defaultRowHeight_);
  d_->Changed();
}

int TStringGrid::ColWidths(int c) const {
  return c >= 0 && c < d_->colCount_ ? d_->colWidths_[size_t(c)] : d_->defaultColWidth_;
}

void TStringGrid::SetColWidth(int c, int w) {
  if (c < 0 || c >= d_->colCount_) return;
  d_->colWidths_[size_t(c)] = std::max(0, w);
  d_->Changed();
}

int TStringGrid::RowHeights(int r) const {
  return r >= 0 && r < d_->rowCount_ ? d_->rowHeights_[size_t(r)] : d_->defaultRowHeight_;
}

void TStringGrid::SetRowHeight(int r, int h) {
  if (r < 0 || r >= d_->rowCount_) return;
  d_->rowHeights_[size_t(r)] = std::max(0, h);
  d_->Changed();
}

void TStringGrid::BeginUpdate() { ++d_->updates_; }

void TStringGrid::EndUpdate() {
  if (d_->updates_ == 0 || --d_->updates_ > 0) return;
  d_->Settle();
}

TGridOptions TStringGrid::Options() const { return d_->options_; }

void TStringGrid::SetOptions(TGridOptions o) {
  d_->options_ = o;
  if (!(o & goRangeSelect)) {
    d_->anchorCol_ = d_->curCol_;
    d_->anchorRow_ = d_->curRow_;
  }
  d_->Changed();
}

TColor TStringGrid::FixedColor() const { return d_->fixedColor_; }

void TStringGrid::SetFixedColor(TColor c) {
  d_->fixedColor_ = c;
  Invalidate();
}

String TStringGrid::Cells(int col, int row) const {
  if (col < 0 || row < 0 || col >= d_->colCount_ || row >= d_->rowCount_) return String();
  return d_->cells_.Get(col, row);
}

void TStringGrid::SetCell(int col, int row, const String& text) {
  if (col < 0 || row < 0 || col >= d_->colCount_ || row >= d_->rowCount_) return;
  d_->cells_.Put(col, row, text);
  d_->CellsChanged();
}

void TStringGrid::ClearCells() {
  d_->cells_.Clear();
  d_->CellsChanged();
}

int TStringGrid::Col() const { return d_->curCol_; }
int TStringGrid::Row() const { return d_->curRow_; }

void TStringGrid::SetCol(int c) {
  if (c != d_->curCol_ && c >= d_->fixedCols_ && c < d_->colCount_) d_->Select(c, d_->curRow_, false, false);
}

void TStringGrid::SetRow(int r) {
  if (r != d_->curRow_ && r >= d_->fixedRows_ && r < d_->rowCount_) d_->Select(d_->curCol_, r, false, false);
}

TGridRect TStringGrid::Selection() const { return d_->Selection(); }

void TStringGrid::SetSelection(const TGridRect& r) {
  d_->noSelection_ = r.Left < 0 || r.Top < 0;
  d_->view_->viewport()->update();
  if (d_->noSelection_) return;
  d_->curCol_ = r.Left;
  d_->curRow_ = r.Top;
  d_->anchorCol_ = (d_->options_ & goRangeSelect) ? r.Right : r.Left;
  d_->anchorRow_ = (d_->options_ & goRangeSelect) ? r.Bottom : r.Top;
  d_->Changed();
}

int TStringGrid::TopRow() const {
  d_->Settle();
  return d_->topRow_;
}

void TStringGrid::SetTopRow(int r) {
  d_->topRow_ = r;
  d_->UpdateScrollBars();
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
  d_->Settle();
  d_->MouseToCell(QPoint(x, y), col, row);
}

QRect TStringGrid::CellRect(int col, int row) const {
  d_->Settle();
  return d_->CellRect(col, row);
}

TCanvas* TStringGrid::Canvas() const { return d_->canvas_; }

TPopupMenu* TStringGrid::PopupMenu() const { return d_->popup_; }

void TStringGrid::SetPopupMenu(TPopupMenu* menu) { d_->popup_ = menu; }
