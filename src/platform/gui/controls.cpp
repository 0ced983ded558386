#include "platform/gui/controls.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QMetaObject>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QAbstractListModel>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>

namespace {

const QDate kEpoch(1899, 12, 30);

// A plain widget whose painting is done by its control.
class PaintedWidget : public QWidget {
 public:
  std::function<void(QPainter&)> paintHook;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!paintHook) return;
    QPainter p(this);
    paintHook(p);
  }
};

Qt::Alignment QtAlignment(TAlignment a) {
  switch (a) {
    case taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignCenter;
  }
}

void DrawBevel(QPainter& p, const QRect& r, TBevelCut cut) {
  if (cut == bvNone) return;
  const QColor light(255, 255, 255), dark(160, 160, 160);
  const QColor tl = cut == bvRaised ? light : dark, br = cut == bvRaised ? dark : light;
  p.setPen(tl);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(br);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

void SetRole(QWidget* w, QPalette::ColorRole role, TColor c) {
  QPalette p = w->palette();
  p.setColor(role, ToQColor(c));
  w->setPalette(p);
}

// A wheel turned over a box the user is not working in must not change it: it
// goes on to the box's parent instead.
bool IgnoreWheelWithoutFocus(const TControl& box, QEvent* e) {
  if (e->type() != QEvent::Wheel || box.Focused()) return false;
  e->ignore();
  return true;
}

// Relative luminance and contrast ratio of two colours, as the accessibility
// guidelines define them.
double Luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A disabled edit shows a figure the program computed: its text stays grey,
// but dark enough to read on the edit's own background (4.5:1 at least).
void KeepDisabledTextReadable(QLineEdit* edit) {
  QPalette p = edit->palette();
  const QColor base = p.color(QPalette::Disabled, QPalette::Base);
  const bool darkBase = Luminance(base) < 0.18;
  QColor text = darkBase ? QColor(170, 170, 170) : QColor(96, 96, 96);
  for (int step = 0; step < 8 && Contrast(text, base) < 4.5; ++step)
    text = darkBase ? text.lighter(115) : text.darker(125);
  if (Contrast(text, base) < 4.5) text = darkBase ? QColor(Qt::white) : QColor(Qt::black);
  p.setColor(QPalette::Disabled, QPalette::Text, text);
  edit->setPalette(p);
}

}  // namespace

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(TComponent* owner) : TControl(owner, new QLabel), label_(static_cast<QLabel*>(Widget())) {
  clickOnMouseUp_ = true;
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TLabel::SetCaption(const String& c) {
  TControl::SetCaption(c);
  label_->setText(c);
}

void TLabel::SetAlignment(TAlignment a) { label_->setAlignment(QtAlignment(a)); }
void TLabel::SetWordWrap(bool w) { label_->setWordWrap(w); }
void TLabel::SetTransparent(bool t) { label_->setAutoFillBackground(!t); }

// ---------------------------------------------------------------- TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new PaintedWidget) {
  clickOnMouseUp_ = true;
  SetColor(clBtnFace);
  static_cast<PaintedWidget*>(Widget())->paintHook = [this](QPainter& p) {
    const QRect r = Widget()->rect().adjusted(0, 0, -1, -1);
    DrawBevel(p, r, bevelOuter_);
    if (bevelInner_ != bvNone) DrawBevel(p, r.adjusted(1, 1, -1, -1), bevelInner_);
    if (!Caption().isEmpty()) {
      p.setPen(Widget()->palette().color(QPalette::WindowText));
      p.setFont(Widget()->font());
      p.drawText(Widget()->rect().adjusted(3, 1, -3, -1), int(QtAlignment(alignment_)), Caption());
    }
  };
}

void TPanel::SetCaption(const String& c) {
  if (c == Caption()) return;
  TWinControl::SetCaption(c);
  Widget()->update();
}

void TPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Widget()->update();
}
void TPanel::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  Widget()->update();
}
void TPanel::SetBevelInner(TBevelCut b) {
  bevelInner_ = b;
  Widget()->update();
}

// ---------------------------------------------------------------- TGridPanel

TGridPanel::TGridPanel(TComponent* owner) : TPanel(owner) { SetBevelOuter(bvNone); }

void TGridPanel::SetColumns(const std::vector<int>& widths) { colWidths_ = widths; }
void TGridPanel::SetRows(const std::vector<int>& heights) { rowHeights_ = heights; }

QRect TGridPanel::CellRect(int col, int row, int colSpan, int rowSpan) const {
  auto offset = [](const std::vector<int>& sizes, int index) {
    int x = 0;
    for (int i = 0; i < index && i < int(sizes.size()); ++i) x += sizes[size_t(i)];
    return x;
  };
  const int x = offset(colWidths_, col), y = offset(rowHeights_, row);
  return QRect(x, y, offset(colWidths_, col + colSpan) - x, offset(rowHeights_, row + rowSpan) - y);
}

void TGridPanel::Place(TControl* c, int col, int row, int colSpan, int rowSpan) {
  if (c->Parent() != this) c->SetParent(this);
  const QRect r = CellRect(col, row, colSpan, rowSpan);
  c->SetBounds(r.x(), r.y(), r.width(), r.height());
}

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(TComponent* owner) : TEdit(owner, new QLineEdit, nullptr) {}

TEdit::TEdit(TComponent* owner, QWidget* widget, QLineEdit* edit)
    : TControl(owner, widget), edit_(edit ? edit : static_cast<QLineEdit*>(widget)) {
  clickOnMouseUp_ = true;
  if (edit_ != widget) WatchInput(edit_);
  edit_->setMaxLength(32767);
  KeepDisabledTextReadable(edit_);
  Connect();
}

void TEdit::Connect() {
  // Typing and program writes both arrive here, synchronously.
  QObject::connect(edit_, &QLineEdit::textChanged, [this](const QString&) { Fire(OnChange, this); });
}

String TEdit::Text() const { return edit_->text(); }

void TEdit::SetText(const String& t) {
  if (t == edit_->text()) return;
  edit_->setText(t);
}

void TEdit::SetText(const String& t, int selStart, int selLength) {
  if (t == edit_->text()) return;
  {
    const QSignalBlocker quiet(edit_);
    edit_->setText(t);
    SetSelStart(selStart);
    if (selLength != 0) SetSelLength(selLength);
  }
  Fire(OnChange, this);
}

int TEdit::SelStart() const { return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition(); }
void TEdit::SetSelStart(int pos) { edit_->setCursorPosition(std::clamp(pos, 0, int(edit_->text().size()))); }
int TEdit::SelLength() const { return int(edit_->selectedText().size()); }
void TEdit::SetSelLength(int n) { edit_->setSelection(edit_->cursorPosition(), n); }
void TEdit::SelectAll() { edit_->selectAll(); }

void TEdit::SetReadOnly(bool r) {
  readOnly_ = r;
  edit_->setReadOnly(r);
}

void TEdit::SetMaxLength(int n) {
  maxLength_ = n;
  edit_->setMaxLength(n > 0 ? n : 32767);
}

void TEdit::SetTextHint(const String& h) { edit_->setPlaceholderText(h); }
void TEdit::SetAlignment(TAlignment a) { edit_->setAlignment(QtAlignment(a)); }
void TEdit::SetPasswordChar(bool masked) { edit_->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal); }

void TEdit::ApplyColor() {
  if (Color() == clDefault) edit_->setPalette(QPalette());
  else SetRole(edit_, QPalette::Base, Color());
  KeepDisabledTextReadable(edit_);
}

// ---------------------------------------------------------------- TLabeledEdit

TLabeledEdit::TLabeledEdit(TComponent* owner) : TEdit(owner), label_(new TLabel(this)) {}

TLabeledEdit::~TLabeledEdit() = default;

void TLabeledEdit::SetParent(TWinControl* parent) {
  TEdit::SetParent(parent);
  label_->SetParent(parent);
  PlaceLabel();
}

void TLabeledEdit::SetVisible(bool v) {
  TEdit::SetVisible(v);
  label_->SetVisible(v);
}

bool TLabeledEdit::HandleEvent(QObject* watched, QEvent* e) {
  if (watched == Widget() && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) PlaceLabel();
  return TEdit::HandleEvent(watched, e);
}

void TLabeledEdit::PlaceLabel() {
  const int h = label_->Widget()->sizeHint().height();
  label_->SetBounds(Left(), Top() - h - 3, std::max(Width(), label_->Widget()->sizeHint().width()), h);
}

// ---------------------------------------------------------------- TComboBox

namespace {

// The texts of a box's items, in a list that boxes filled with the same items
// share: a model of items costs several times the text an item holds, and a
// long master-data group fills several boxes. The list holds the items'
// characters in one string, so an item costs its characters and its end, and
// an item's text is made when a view asks for it. Rows are inserted in one
// move, not one by one before the first of them.
class ItemTexts : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void SetTexts(const TStringList& texts) {
    beginResetModel();
    texts_ = texts;
    endResetModel();
  }
  // The items become these, the rows whose text differs reported as
  // changed and the rows gained or lost as inserted or removed, so that a
  // view keeps the rows that stay.
  void Rewrite(const TStringList& texts) {
    const int count = rowCount(), wanted = texts.Count(), common = std::min(count, wanted);
    int first = 0;
    while (first < common && texts_.At(first) == texts.At(first)) ++first;
    int last = common - 1;
    while (last >= first && texts_.At(last) == texts.At(last)) --last;
    if (count > wanted) {
      beginRemoveRows(QModelIndex(), wanted, count - 1);
      texts_ = texts;
      endRemoveRows();
    } else if (wanted > count) {
      beginInsertRows(QModelIndex(), count, wanted - 1);
      texts_ = texts;
      endInsertRows();
    } else {
      texts_ = texts;
    }
    if (first <= last) emit dataChanged(index(first), index(last), {Qt::DisplayRole, Qt::EditRole});
  }
  void Append(const TStringList& texts) {
    if (texts.Count() == 0) return;
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + texts.Count() - 1);
    for (int i = 0; i < texts.Count(); ++i) texts_.Add(texts.At(i).toString());
    endInsertRows();
  }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : texts_.Count();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= texts_.Count() || (role != Qt::DisplayRole && role != Qt::EditRole))
      return QVariant();
    return texts_.Get(index.row());
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || index.row() >= texts_.Count() || (role != Qt::DisplayRole && role != Qt::EditRole))
      return false;
    texts_.Put(index.row(), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
  }
  bool insertRows(int row, int count, const QModelIndex& parent) override {
    if (count < 1 || row < 0 || row > rowCount(parent) || parent.isValid()) return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) texts_.Insert(row, String());
    endInsertRows();
    return true;
  }
  bool removeRows(int row, int count, const QModelIndex& parent) override {
    if (count < 1 || row < 0 || row + count > rowCount(parent) || parent.isValid()) return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    if (count == texts_.Count()) {
      texts_.Clear();
    } else {
      // From the last: the rows after a removed one move only once each.
      for (int i = row + count - 1; i >= row; --i) texts_.Delete(i);
    }
    endRemoveRows();
    return true;
  }

 private:
  TStringList texts_;
};

ItemTexts* Texts(QComboBox* combo) { return static_cast<ItemTexts*>(combo->model()); }

}  // namespace

// Between BeginUpdate and the last EndUpdate a clear and the items added at
// the end wait, and reach the box at once, only the rows that differ
// rewritten; until then every read sees the items as they will be.
class TComboBox::ItemsAdapter : public TStrings {
 public:
  explicit ItemsAdapter(TComboBox* owner) : o_(owner) {}
  int Count() const override { return Held() + pending_.Count(); }
  String Get(int i) const override {
    if (i < 0 || i >= Count()) throw ERangeError("List index out of bounds");
    return i < Held() ? o_->combo_->itemText(i) : pending_[i - Held()];
  }
  void Put(int i, const String& s) override {
    if (i < 0 || i >= Count()) throw ERangeError("List index out of bounds");
    Flush();
    o_->combo_->setItemText(i, s);
  }
  void Insert(int i, const String& s) override {
    if (i < 0 || i > Count()) throw ERangeError("List index out of bounds");
    if (updates_ > 0 && i == Count()) {
      pending_.Add(s);
      return;
    }
    Flush();
    // Qt selects the first item added to an empty box; the class library never does.
    const int keep = o_->ItemIndex();
    const QSignalBlocker block(o_->combo_);
    o_->combo_->insertItem(i, s);
    o_->combo_->setCurrentIndex(keep < 0 ? -1 : (keep >= i ? keep + 1 : keep));
    o_->lastIndex_ = o_->combo_->currentIndex();
  }
  void Delete(int i) override {
    if (i < 0 || i >= Count()) throw ERangeError("List index out of bounds");
    Flush();
    const int keep = o_->ItemIndex();
    const QSignalBlocker block(o_->combo_);
    o_->combo_->removeItem(i);
    o_->combo_->setCurrentIndex(keep == i ? -1 : (keep > i ? keep - 1 : keep));
    o_->lastIndex_ = o_->combo_->currentIndex();
  }
  void Clear() override {
    pending_.Clear();
    if (updates_ > 0) {
      clearPending_ = true;
      return;
    }
    const QSignalBlocker block(o_->combo_);
    o_->combo_->clear();
    o_->lastIndex_ = -1;
  }
  void BeginUpdate() override { ++updates_; }
  void EndUpdate() override {
    if (updates_ > 0 && --updates_ == 0) Flush();
  }
  // The waiting changes into the box.
  void Flush();

 private:
  int Held() const { return clearPending_ ? 0 : o_->combo_->count(); }

  TComboBox* o_;
  int updates_ = 0;
  bool clearPending_ = false;
  TStringList pending_;  // items to add at the end
};

void TComboBox::ItemsAdapter::Flush() {
  if (!clearPending_ && pending_.Count() == 0) return;
  QComboBox* combo = o_->combo_;
  const QSignalBlocker block(combo);
  int keep = combo->currentIndex();
  if (clearPending_) {
    clearPending_ = false;
    keep = -1;
    // An edit box loses its text to a clear; a list keeps the rows it has again.
    if (o_->style_ == csDropDown) {
      combo->clear();
    } else {
      o_->RewriteItems(pending_);
      pending_.Clear();
    }
  }
  Texts(combo)->Append(pending_);
  pending_.Clear();
  combo->setCurrentIndex(keep);
  o_->lastIndex_ = combo->currentIndex();
}

namespace {

// The drop-down list of a box is built when it first opens or the box is
// first measured, not with the box: most boxes are never opened, and the
// list (a window of its own with a view, a viewport and scroll bars) costs
// more to build, to keep current, to enable and to destroy than the box.
class LazyListCombo : public QComboBox {
 public:
  // Runs once, before the list first shows.
  std::function<void()> BeforeFirstOpening;

  QSize sizeHint() const override {
    BuildList();
    return QComboBox::sizeHint();
  }
  QSize minimumSizeHint() const override {
    BuildList();
    return QComboBox::minimumSizeHint();
  }
  void showPopup() override {
    BuildList();
    if (BeforeFirstOpening) std::exchange(BeforeFirstOpening, nullptr)();
    QComboBox::showPopup();
  }

 protected:
  void changeEvent(QEvent* e) override {
    // Qt would build the list here to hand it the box's font: a list not yet
    // built takes the font when it is. An edit box places its edit at once.
    if (e->type() == QEvent::FontChange && !HasList() && !lineEdit()) {
      fontForList_ = true;
      QWidget::changeEvent(e);
      return;
    }
    QComboBox::changeEvent(e);
    GiveListTheFont();
  }

 private:
  bool HasList() const { return findChild<QAbstractItemView*>() != nullptr; }
  // Qt builds the list as soon as the size policy is set.
  void BuildList() const {
    auto* self = const_cast<LazyListCombo*>(this);
    if (!sizePolicySet_) {
      sizePolicySet_ = true;
      self->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    self->GiveListTheFont();
  }
  void GiveListTheFont() {
    if (!fontForList_ || !HasList()) return;
    fontForList_ = false;
    QEvent fontChange(QEvent::FontChange);
    QComboBox::changeEvent(&fontChange);
  }

  mutable bool sizePolicySet_ = false;
  bool fontForList_ = false;  // the box's font changed before its list was built
};

}  // namespace

TComboBox::TComboBox(TComponent* owner)
    : TControl(owner, new LazyListCombo), combo_(static_cast<QComboBox*>(Widget())),
      items_(std::make_unique<ItemsAdapter>(this)) {
  combo_->setModel(new ItemTexts(combo_));
  combo_->setEditable(false);
  combo_->setMaxVisibleItems(8);
  combo_->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(combo_, QOverload<int>::of(&QComboBox::activated), [this](int index) {
    if (index == lastIndex_) return;
    // A choice made on the closed box (arrow keys, typing, the wheel) is as
    // complete as one made in the list: its close-up follows at once.
    const bool fromList = DroppedDown() || closeUpPending_;
    previousIndex_ = lastIndex_;
    lastIndex_ = index;
    ++changing_;
    Fire(OnChange, this);
    --changing_;
    if (!fromList) closeUpPending_ = true;
    if (changing_ == 0 && closeUpPending_) FireCloseUp();
  });
  // The drop-down is a window of its own; its hiding is the close-up, whatever
  // closed it. It is reported after the choice has been handled, even when the
  // change runs a dialog whose event loop would deliver it sooner.
  static_cast<LazyListCombo*>(combo_)->BeforeFirstOpening = [this] {
    popup_ = combo_->view()->window();
    WatchInput(popup_);
  };
}

bool TComboBox::HandleEvent(QObject* watched, QEvent* e) {
  items_->Flush();
  if (watched == popup_) {
    if (e->type() == QEvent::Hide) {
      closeUpPending_ = true;
      QMetaObject::invokeMethod(
          combo_, [this]() { if (changing_ == 0 && closeUpPending_) FireCloseUp(); }, Qt::QueuedConnection);
    } else if (e->type() == QEvent::Show) {
      Fire(OnDropDown, this);
    }
    return false;
  }
  if (IgnoreWheelWithoutFocus(*this, e)) return true;
  return TControl::HandleEvent(watched, e);
}

TComboBox::~TComboBox() = default;

TStrings& TComboBox::Items() { return *items_; }

void TComboBox::SetItems(const TStringList& items) {
  const int keep = ItemIndex();
  {
    const QSignalBlocker block(combo_);
    if (style_ == csDropDown) {
      // An edit box loses its text to the clearing, so it is always cleared.
      combo_->clear();
      Texts(combo_)->Append(items);
    } else {
      RewriteItems(items);
    }
  }
  SetItemIndex(keep);
}

void TComboBox::RewriteItems(const TStringList& items) {
  if (combo_->count() == 0) Texts(combo_)->SetTexts(items);
  else Texts(combo_)->Rewrite(items);
}

int TComboBox::ItemIndex() const {
  items_->Flush();
  return combo_->currentIndex();
}

void TComboBox::SetItemIndex(int i) {
  items_->Flush();
  const QSignalBlocker block(combo_);
  combo_->setCurrentIndex(i >= 0 && i < combo_->count() ? i : -1);
  lastIndex_ = combo_->currentIndex();
}

String TComboBox::Text() const {
  items_->Flush();
  return combo_->currentText();
}

void TComboBox::SetText(const String& t) {
  items_->Flush();
  if (style_ == csDropDown) {
    combo_->setEditText(t);
    return;
  }
  SetItemIndex(combo_->findText(t, Qt::MatchFixedString));
}

void TComboBox::SetStyle(TComboBoxStyle s) {
  style_ = s;
  const int keep = ItemIndex();
  combo_->setEditable(s == csDropDown);
  if (s == csDropDown && combo_->lineEdit()) {
    WatchInput(combo_->lineEdit());
    QObject::connect(combo_, &QComboBox::editTextChanged, [this](const QString&) { Fire(OnChange, this); });
  }
  SetItemIndex(keep);
}

void TComboBox::SetDropDownCount(int n) { combo_->setMaxVisibleItems(n); }
bool TComboBox::DroppedDown() const { return popup_ && popup_->isVisible(); }
void TComboBox::SetDroppedDown(bool d) {
  if (d) combo_->showPopup();
  else combo_->hidePopup();
}

void TComboBox::FireCloseUp() {
  closeUpPending_ = false;
  Fire(OnCloseUp, this);
}

void TComboBox::ApplyColor() {
  if (Color() == clDefault) {
    combo_->setPalette(QPalette());
    return;
  }
  QPalette p = combo_->palette();
  p.setColor(QPalette::Base, ToQColor(Color()));
  p.setColor(QPalette::Button, ToQColor(Color()));
  p.setColor(QPalette::Window, ToQColor(Color()));
  combo_->setPalette(p);
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TControl(owner, new QCheckBox), box_(static_cast<QCheckBox*>(Widget())) {
  // A state set by the program and the user's click alike.
  QObject::connect(box_, &QCheckBox::toggled, [this](bool) { Fire(OnClick, this); });
}

bool TCheckBox::Checked() const { return box_->isChecked(); }
void TCheckBox::SetChecked(bool c) { box_->setChecked(c); }
void TCheckBox::SetCaption(const String& c) {
  TControl::SetCaption(c);
  box_->setText(c);
}

void TCheckBox::ApplyColor() {
  if (Color() == clDefault) {
    box_->setPalette(QPalette());
    box_->setAutoFillBackground(false);
    return;
  }
  QPalette p = box_->palette();
  p.setColor(QPalette::Window, ToQColor(Color()));
  p.setColor(QPalette::Base, ToQColor(Color()));
  box_->setPalette(p);
  box_->setAutoFillBackground(true);
}

// ---------------------------------------------------------------- TListBox

class TListBox::ItemsAdapter : public TStrings {
 public:
  explicit ItemsAdapter(QListWidget* l, bool checkable) : l_(l), checkable_(checkable) {}
  int Count() const override { return l_->count(); }
  String Get(int i) const override {
    if (i < 0 || i >= Count()) throw ERangeError("List index out of bounds");
    return l_->item(i)->text();
  }
  void Put(int i, const String& s) override {
    if (i < 0 || i >= Count()) throw ERangeError("List index out of bounds");
    l_->item(i)->setText(s);
  }
  void Insert(int i, const String& s) override {
    if (i < 0 || i > Count()) throw ERangeError("List index out of bounds");
    const QSignalBlocker block(l_);
    auto* item = new QListWidgetItem(s);
    if (checkable_) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    l_->insertItem(i, item);
  }
  void Delete(int i) override {
    if (i < 0 || i >= Count()) throw ERangeError("List index out of bounds");
    delete l_->takeItem(i);
  }
  void Clear() override { l_->clear(); }
  bool checkable_ = false;

 private:
  QListWidget* l_;
};

TListBox::TListBox(TComponent* owner)
    : TControl(owner, new QListWidget), list_(static_cast<QListWidget*>(Widget())),
      items_(std::make_unique<ItemsAdapter>(list_, false)) {
  WatchInput(list_->viewport());
  QObject::connect(list_, &QListWidget::itemClicked, [this](QListWidgetItem*) { Fire(OnClick, this); });
}

TListBox::~TListBox() = default;
TStrings& TListBox::Items() { return *items_; }
int TListBox::ItemIndex() const { return list_->currentRow(); }
void TListBox::SetItemIndex(int i) {
  const QSignalBlocker block(list_);
  list_->setCurrentRow(i);
}

TCheckListBox::TCheckListBox(TComponent* owner) : TListBox(owner) {
  static_cast<ItemsAdapter&>(Items()).checkable_ = true;
  QObject::connect(List(), &QListWidget::itemChanged, [this](QListWidgetItem*) { Fire(OnClickCheck, this); });
}

bool TCheckListBox::Checked(int i) const {
  QListWidgetItem* item = List()->item(i);
  if (!item) throw ERangeError("List index out of bounds");
  return item->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int i, bool c) {
  QListWidgetItem* item = List()->item(i);
  if (!item) throw ERangeError("List index out of bounds");
  const QSignalBlocker block(List());
  item->setCheckState(c ? Qt::Checked : Qt::Unchecked);
}

// ---------------------------------------------------------------- TSpeedButton

TSpeedButton::TSpeedButton(TComponent* owner)
    : TControl(owner, new QToolButton), button_(static_cast<QToolButton*>(Widget())) {
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setAutoRaise(true);
  button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QObject::connect(button_, &QToolButton::clicked, [this]() { Fire(OnClick, this); });
}

void TSpeedButton::SetCaption(const String& c) {
  TControl::SetCaption(c);
  button_->setText(c);
}

void TSpeedButton::SetGlyph(const QImage& image) {
  button_->setIcon(QIcon(QPixmap::fromImage(image)));
  button_->setIconSize(image.size());
  button_->setToolButtonStyle(Caption().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::SetFlat(bool f) { button_->setAutoRaise(f); }
bool TSpeedButton::Down() const { return button_->isChecked() || button_->isDown(); }
void TSpeedButton::SetDown(bool d) {
  button_->setCheckable(true);
  button_->setChecked(d);
}
void TSpeedButton::SetGroupIndex(int g) {
  button_->setCheckable(g != 0);
  button_->setAutoExclusive(g != 0);
}
void TSpeedButton::Click() {
  if (Enabled()) button_->click();
}

void TSpeedButton::ApplyColor() {
  if (Color() == clDefault) return;
  QPalette p = button_->palette();
  p.setColor(QPalette::Button, ToQColor(Color()));
  p.setColor(QPalette::Window, ToQColor(Color()));
  button_->setPalette(p);
  button_->setAutoFillBackground(true);
}

// ---------------------------------------------------------------- TUpDown

TUpDown::TUpDown(TComponent* owner) : TControl(owner, new QWidget), prev_(new QToolButton(Widget())), next_(new QToolButton(Widget())) {
  for (QToolButton* b : {prev_, next_}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
  }
  QObject::connect(prev_, &QToolButton::clicked, [this]() { ClickButton(btPrev); });
  QObject::connect(next_, &QToolButton::clicked, [this]() { ClickButton(btNext); });
  SetOrientation(udVertical);
}

void TUpDown::SetOrientation(TUDOrientation o) {
  orientation_ = o;
  prev_->setArrowType(o == udVertical ? Qt::DownArrow : Qt::LeftArrow);
  next_->setArrowType(o == udVertical ? Qt::UpArrow : Qt::RightArrow);
  prev_->setObjectName("prev");
  next_->setObjectName("next");
  delete Widget()->layout();
  QBoxLayout* l = o == udVertical ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  if (o == udVertical) {
    l->addWidget(next_);
    l->addWidget(prev_);
  } else {
    l->addWidget(prev_);
    l->addWidget(next_);
  }
  Widget()->setLayout(l);
}

void TUpDown::SetPosition(int v) {
  position_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (associate_) associate_->SetText(String::number(position_));
}

void TUpDown::SetAssociate(TEdit* e) {
  associate_ = e;
  if (associate_) associate_->SetText(String::number(position_));
}

void TUpDown::ClickButton(TUDBtnType b) {
  if (!Enabled()) return;
  SetPosition(position_ + (b == btNext ? increment_ : -increment_));
  Fire(OnClick, this, b);
}

// ---------------------------------------------------------------- TDateTimePicker

TDateTimePicker::TDateTimePicker(TComponent* owner)
    : TControl(owner, new QDateEdit), edit_(static_cast<QDateEdit*>(Widget())) {
  edit_->setDisplayFormat("dd.MM.yyyy");
  edit_->setCalendarPopup(true);
  edit_->setFocusPolicy(Qt::StrongFocus);
  edit_->setDate(QDate::currentDate());
  QObject::connect(edit_, &QDateEdit::dateChanged, [this](const QDate&) {
    if (!programmatic_) Fire(OnChange, this);
  });
  popup_ = edit_->calendarWidget()->window();
  WatchInput(popup_);
  for (QObject* child : edit_->children())
    if (auto* le = qobject_cast<QLineEdit*>(child)) WatchInput(le);
}

bool TDateTimePicker::HandleEvent(QObject* watched, QEvent* e) {
  if (watched == popup_) {
    if (e->type() == QEvent::Hide)
      QMetaObject::invokeMethod(edit_, [this]() { Fire(OnCloseUp, this); }, Qt::QueuedConnection);
    return false;
  }
  if (IgnoreWheelWithoutFocus(*this, e)) return true;
  if (e->type() == QEvent::KeyPress && TakeKey(static_cast<QKeyEvent*>(e)->text())) return true;
  return TControl::HandleEvent(watched, e);
}

// A field filled by its digits moves on to the next one by itself; the dot
// the user types after it only closes that field and must not skip the next.
bool TDateTimePicker::TakeKey(const QString& typed) {
  const bool digit = typed.size() == 1 && typed[0].isDigit();
  const int movedFrom = digitField_;
  digitField_ = digit ? edit_->currentSectionIndex() : -1;
  if (digit) TakeDigitOverField();
  return typed == "." && movedFrom >= 0 && movedFrom != edit_->currentSectionIndex();
}

// A digit typed where a field begins enters that field anew, as when the
// field was reached with Tab: inserted before the old figures it would make
// a day such as "329", which the edit settles on a day nobody typed.
void TDateTimePicker::TakeDigitOverField() {
  auto* line = edit_->findChild<QLineEdit*>();
  if (!line || line->hasSelectedText()) return;
  const int at = line->cursorPosition();
  const QString text = line->text();
  if (at == text.size() || (at > 0 && text[at - 1].isDigit())) return;
  const int field = int(std::count_if(text.begin(), text.begin() + at, [](QChar c) { return !c.isDigit(); }));
  edit_->setSelectedSection(edit_->sectionAt(field));
}

TDateTime TDateTimePicker::Date() const { return double(kEpoch.daysTo(edit_->date())); }

void TDateTimePicker::SetDate(TDateTime d) {
  programmatic_ = true;
  edit_->setDate(kEpoch.addDays(qint64(std::floor(d))));
  programmatic_ = false;
}

void TDateTimePicker::ApplyColor() {
  if (Color() == clDefault) {
    edit_->setPalette(QPalette());
    return;
  }
  SetRole(edit_, QPalette::Base, Color());
}

// ---------------------------------------------------------------- TProgressBar

TProgressBar::TProgressBar(TComponent* owner) : TControl(owner, new QProgressBar), bar_(static_cast<QProgressBar*>(Widget())) {
  bar_->setTextVisible(false);
  Update();
}

// A search steps the bar thousands of times, and the bar paints itself at
// once on every step it can show, which would cost the search most of its
// time: it paints at once at most every 50 ms, between them with the next
// ordinary update.
void TProgressBar::ShowValue(int value) {
  constexpr qint64 kPaintInterval = 50;  // ms
  if (value == bar_->value()) return;
  const bool paintNow = !painted_.isValid() || painted_.hasExpired(kPaintInterval);
  if (!paintNow) bar_->setUpdatesEnabled(false);
  bar_->setValue(value);
  if (paintNow) painted_.start();
  else bar_->setUpdatesEnabled(true);
}

void TProgressBar::Update() {
  if (style_ == pbstMarquee) bar_->setRange(0, 0);
  else {
    bar_->setRange(min_, max_);
    ShowValue(std::clamp(position_, min_, max_));
  }
  const QColor colour = state_ == pbsError ? QColor(220, 40, 40) : state_ == pbsPaused ? QColor(220, 200, 40)
                                                                                       : QColor(6, 176, 37);
  // A search steps the bar thousands of times; the palette changes only with the state.
  if (bar_->palette().color(QPalette::Highlight) == colour) return;
  QPalette p = bar_->palette();
  p.setColor(QPalette::Highlight, colour);
  bar_->setPalette(p);
}

void TProgressBar::SetPosition(int p) {
  position_ = std::clamp(p, min_, max_);
  Update();
}
void TProgressBar::SetMin(int v) {
  min_ = v;
  Update();
}
void TProgressBar::SetMax(int v) {
  max_ = v;
  Update();
}
void TProgressBar::StepIt() {
  position_ += step_;
  if (position_ > max_) position_ = min_ + (position_ - max_);
  Update();
}
void TProgressBar::SetState(TProgressBarState s) {
  state_ = s;
  Update();
}
void TProgressBar::SetStyle(TProgressBarStyle s) {
  style_ = s;
  Update();
}

// ---------------------------------------------------------------- TStatusBar

namespace {

QLabel* StatusBox(QWidget* bar) {
  auto* label = new QLabel(bar);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

}  // namespace

String TStatusPanel::Text() const { return label_->text(); }
void TStatusPanel::SetText(const String& t) { label_->setText(t); }
int TStatusPanel::Width() const { return label_->minimumWidth(); }
void TStatusPanel::SetWidth(int w) { label_->setFixedWidth(std::max(w, 0)); }

TStatusBar::TStatusBar(TComponent* owner) : TControl(owner, new QWidget), simple_(StatusBox(Widget())) {
  auto* row = new QHBoxLayout(Widget());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  row->addWidget(simple_, 1);
  row->addStretch(0);
  ShowPanels();
}

TStatusBar::~TStatusBar() = default;

TStatusPanel* TStatusBar::AddPanel(int width, const String& text) {
  auto* layout = static_cast<QHBoxLayout*>(Widget()->layout());
  QLabel* label = StatusBox(Widget());
  // Before the closing stretch, so the panels keep their widths from the left.
  layout->insertWidget(layout->count() - 1, label);
  panels_.push_back(std::unique_ptr<TStatusPanel>(new TStatusPanel(label)));
  panels_.back()->SetWidth(width);
  panels_.back()->SetText(text);
  ShowPanels();
  return panels_.back().get();
}

TStatusPanel* TStatusBar::Panels(int index) const {
  return index >= 0 && index < PanelCount() ? panels_[size_t(index)].get() : nullptr;
}

void TStatusBar::SetSimplePanel(bool simple) {
  simplePanel_ = simple;
  ShowPanels();
}

void TStatusBar::ShowPanels() {
  simple_->setVisible(simplePanel_);
  for (const auto& p : panels_) p->label_->setVisible(!simplePanel_);
}

String TStatusBar::SimpleText() const { return simple_->text(); }
void TStatusBar::SetSimpleText(const String& t) { simple_->setText(t); }

// ---------------------------------------------------------------- TToolBar

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner, new PaintedWidget) {}

void TToolBar::SetGradient(TColor from, TColor to) {
  static_cast<PaintedWidget*>(Widget())->paintHook = [this, from, to](QPainter& p) {
    QLinearGradient g(0, 0, 0, Widget()->height());
    g.setColorAt(0, ToQColor(from));
    g.setColorAt(1, ToQColor(to));
    p.fillRect(Widget()->rect(), g);
  };
  Widget()->update();
}

void TToolBar::Arrange(int spacing) {
  int x = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    c->SetBounds(x, 0, c->Width(), c->Height() > 0 ? c->Height() : Height());
    x += c->Width() + spacing;
  }
}

// ---------------------------------------------------------------- TImage

TImage::TImage(TComponent* owner) : TControl(owner, new PaintedWidget) {
  clickOnMouseUp_ = true;
  static_cast<PaintedWidget*>(Widget())->paintHook = [this](QPainter& p) {
    if (picture_.Empty()) return;
    if (stretch_) p.drawImage(Widget()->rect(), picture_.Image());
    else p.drawImage(0, 0, picture_.Image());
  };
}

TImage::~TImage() = default;
void TImage::PictureChanged() { Widget()->update(); }
void TImage::SetStretch(bool s) {
  stretch_ = s;
  Widget()->update();
}

// ---------------------------------------------------------------- TTimer

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(new QTimer) {
  timer_->setInterval(interval_);
  QObject::connect(timer_, &QTimer::timeout, [this]() { Fire(OnTimer, this); });
  timer_->start();
}

TTimer::~TTimer() { delete timer_; }

void TTimer::SetEnabled(bool e) {
  enabled_ = e;
  if (e && interval_ > 0) timer_->start();
  else timer_->stop();
}

void TTimer::SetInterval(int ms) {
  interval_ = ms;
  timer_->setInterval(ms);
  SetEnabled(enabled_);
}

// ---------------------------------------------------------------- menus

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(new QAction) {}

void TMenuItem::SetCaption(const String& c) {
  caption_ = c;
  action_->setText(c);
}
void TMenuItem::SetEnabled(bool e) {
  enabled_ = e;
  action_->setEnabled(e);
}
void TMenuItem::SetVisible(bool v) {
  visible_ = v;
  action_->setVisible(v);
}

std::function<TMenuItem*(TPopupMenu&)> TPopupMenu::Chooser;

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

TPopupMenu::~TPopupMenu() {
  for (TMenuItem* item : items_) delete item->Action();
}

TMenuItem* TPopupMenu::Add(const String& caption, TNotifyEvent onClick) {
  auto* item = new TMenuItem(this);
  item->SetCaption(caption);
  item->OnClick = std::move(onClick);
  items_.push_back(item);
  return item;
}

void TPopupMenu::Popup(int screenX, int screenY) {
  Fire(OnPopup, this);
  TMenuItem* chosen = nullptr;
  if (Chooser) {
    chosen = Chooser(*this);
  } else {
    QMenu menu;
    for (TMenuItem* item : items_) menu.addAction(item->Action());
    QAction* a = menu.exec(QPoint(screenX, screenY));
    for (TMenuItem* item : items_)
      if (item->Action() == a) chosen = item;
  }
  if (chosen && chosen->Enabled() && chosen->Visible()) chosen->Click();
}
