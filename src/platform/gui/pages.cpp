#include "platform/gui/pages.h"

#include "platform/gui/forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// A page's client area. It keeps the mouse events of the page to itself, so a
// click on a page reaches the page and not also the page control around it.
class SheetWidget : public QWidget {
 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
};

constexpr int kTabPadding = 6;  // each side of the caption
constexpr int kTabInset = 2;    // frame of a tab around the owner-drawn area

}  // namespace

// The page control is a strip of tab buttons, wrapped onto as many rows as the
// width needs, over a stack that shows the active page.
class TPageControl::Impl {
 public:
  class Host;
  class Strip;

  explicit Impl(TPageControl* q);

  void Layout();
  void Paint(QPainter& p);
  void Press(const QPoint& pos);
  void Step(int by);
  void Switch(TTabSheet* page);
  void Activate(TTabSheet* page);
  void TakeFocusFrom(TTabSheet* hidden);
  TTabSheet* NearestVisible(int from) const;
  std::vector<TTabSheet*> VisibleTabs() const;
  int TabWidth(const TTabSheet* page) const;
  int TabAt(const QPoint& pos) const;

  TPageControl* q_;
  Host* host_ = nullptr;
  Strip* strip_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* blank_ = nullptr;  // shown while no page is active
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
  std::vector<QRect> tabRects_;  // by visible tab index, in the strip's coordinates
  TCanvas* canvas_ = nullptr;
  // The image list's width, kept so that pages removed while the owner tears
  // down never reach back into an image list that may already be gone.
  int imageWidth_ = 0;
};

class TPageControl::Impl::Host : public QWidget {
 public:
  Impl* d = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (d) d->Layout();
  }
};

class TPageControl::Impl::Strip : public QWidget {
 public:
  Impl* d = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!d) return;
    QPainter p(this);
    d->Paint(p);
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (d && e->button() == Qt::LeftButton) d->Press(e->position().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
};

TPageControl::Impl::Impl(TPageControl* q) : q_(q) {
  host_ = static_cast<Host*>(q->Widget());
  strip_ = new Strip;
  strip_->setParent(host_);
  stack_ = new QStackedWidget(host_);
  blank_ = new QWidget;
  stack_->addWidget(blank_);
  host_->d = this;
  strip_->d = this;
}

std::vector<TTabSheet*> TPageControl::Impl::VisibleTabs() const {
  std::vector<TTabSheet*> v;
  for (TTabSheet* p : pages_)
    if (p->TabVisible()) v.push_back(p);
  return v;
}

int TPageControl::Impl::TabWidth(const TTabSheet* page) const {
  int w = QFontMetrics(strip_->font()).horizontalAdvance(page->Caption()) + 2 * kTabPadding + 2 * kTabInset;
  if (imageWidth_ > 0) w += imageWidth_ + 4;
  return w;
}

void TPageControl::Impl::Layout() {
  const int width = host_->width();
  const int h = std::max(1, q_->tabHeight_);
  tabRects_.clear();
  int x = 0, y = 0;
  for (TTabSheet* page : VisibleTabs()) {
    const int w = TabWidth(page);
    if (x > 0 && x + w > width) {
      x = 0;
      y += h;
    }
    tabRects_.emplace_back(x, y, w, h);
    x += w;
  }
  const int stripHeight = tabRects_.empty() ? 0 : y + h;
  strip_->setGeometry(0, 0, width, stripHeight);
  stack_->setGeometry(0, stripHeight, width, std::max(0, host_->height() - stripHeight));
  strip_->update();
}

void TPageControl::Impl::Paint(QPainter& p) {
  const std::vector<TTabSheet*> tabs = VisibleTabs();
  const QPalette& pal = strip_->palette();
  p.fillRect(strip_->rect(), ToQColor(clBtnFace));
  for (size_t i = 0; i < tabs.size() && i < tabRects_.size(); ++i) {
    TTabSheet* page = tabs[i];
    const bool active = page == active_;
    const QRect r = tabRects_[i];
    switch (q_->style_) {
      case tsTabs:
        // The active tab stands out by a lighter face; the others look set back.
        p.fillRect(r, active ? ToQColor(clWindow) : ToQColor(clBtnFace));
        qDrawShadePanel(&p, r, pal, false, 1);
        break;
      case tsButtons:
        qDrawWinButton(&p, r, pal, active);
        break;
      case tsFlatButtons:
        if (active) qDrawShadePanel(&p, r, pal, true, 1);
        break;
    }
    const QRect inner = r.adjusted(kTabInset, kTabInset, -kTabInset, -kTabInset);
    p.save();
    p.setClipRect(r);
    if (q_->ownerDraw_ && q_->OnDrawTab) {
      TCanvas canvas(&p);
      canvas.Font.Assign(strip_->font());
      canvas.Brush.Color = clBtnFace;
      canvas_ = &canvas;
      Fire(q_->OnDrawTab, q_, int(i), inner, active);
      canvas_ = nullptr;
    } else {
      int x = inner.left() + kTabPadding;
      if (q_->images_) {
        const QImage& img = q_->images_->Image(page->ImageIndex());
        if (!img.isNull()) p.drawImage(QPoint(inner.left() + 2, inner.top() + (inner.height() - img.height()) / 2), img);
        x = inner.left() + 2 + q_->images_->Width() + 4;
      }
      p.setFont(strip_->font());
      p.setPen(ToQColor(clWindowText));
      p.drawText(QRect(x, inner.top(), inner.right() - x + 1, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 page->Caption());
    }
    p.restore();
  }
}

int TPageControl::Impl::TabAt(const QPoint& pos) const {
  for (size_t i = 0; i < tabRects_.size(); ++i)
    if (tabRects_[i].contains(pos)) return int(i);
  return -1;
}

void TPageControl::Impl::Press(const QPoint& pos) {
  const int i = TabAt(pos);
  const std::vector<TTabSheet*> tabs = VisibleTabs();
  if (i < 0 || size_t(i) >= tabs.size()) return;
  Switch(tabs[size_t(i)]);
}

// The user's switch, by mouse or keys: the page, then the event.
void TPageControl::Impl::Switch(TTabSheet* page) {
  if (page == active_) return;
  Activate(page);
  Fire(q_->OnChange, q_);
}

// The visible tab that many places on from the active one, round the end.
void TPageControl::Impl::Step(int by) {
  const std::vector<TTabSheet*> tabs = VisibleTabs();
  const auto at = std::find(tabs.begin(), tabs.end(), active_);
  if (at == tabs.end()) return;
  const int n = int(tabs.size());
  Switch(tabs[size_t(((int(at - tabs.begin()) + by) % n + n) % n)]);
}

// A switch leaves the keyboard focus where it was. Only an input on the page
// being hidden gives it up, to the page control, and its exit comes now: no
// input of the new page is entered unless the user goes there.
void TPageControl::Impl::TakeFocusFrom(TTabSheet* hidden) {
  QWidget* focus = host_->window()->focusWidget();
  if (!hidden || !hidden->Widget() || !focus || !hidden->Widget()->isAncestorOf(focus)) return;
  strip_->setFocus(Qt::OtherFocusReason);
  if (TForm* f = q_->ParentForm()) f->SetActiveControl(q_);
}

void TPageControl::Impl::Activate(TTabSheet* page) {
  if (page != active_) TakeFocusFrom(active_);
  active_ = page;
  QWidget* w = page ? page->Widget() : nullptr;
  stack_->setCurrentWidget(w ? w : blank_);
  strip_->update();
}

// The visible page at or after index from, else the nearest one before it.
TTabSheet* TPageControl::Impl::NearestVisible(int from) const {
  for (int i = std::max(0, from); i < int(pages_.size()); ++i)
    if (pages_[size_t(i)]->TabVisible()) return pages_[size_t(i)];
  for (int i = std::min(from, int(pages_.size())) - 1; i >= 0; --i)
    if (pages_[size_t(i)]->TabVisible()) return pages_[size_t(i)];
  return nullptr;
}

namespace {

// The keys of desktop tab controls: Ctrl+Tab and Ctrl+PgDn go to the next
// tab, Ctrl+Shift+Tab and Ctrl+PgUp to the previous one, of the innermost
// page control around the focus, whatever input of its pages has it. They are
// taken before the input sees them, as a box or grid would use PgDn itself.
class PageKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const int by = Step(*static_cast<QKeyEvent*>(e));
    if (by == 0) return false;
    for (QWidget* w = static_cast<QWidget*>(watched); w; w = w->isWindow() ? nullptr : w->parentWidget())
      if (auto* host = dynamic_cast<TPageControl::Impl::Host*>(w)) {
        if (host->d) host->d->Step(by);
        return true;
      }
    return false;
  }

 private:
  static int Step(const QKeyEvent& k) {
    const Qt::KeyboardModifiers mods = k.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier)) return 0;
    const bool shift = mods & Qt::ShiftModifier;
    switch (k.key()) {
      case Qt::Key_Tab: return shift ? -1 : 1;
      case Qt::Key_Backtab: return -1;
      case Qt::Key_PageDown: return shift ? 0 : 1;
      case Qt::Key_PageUp: return shift ? 0 : -1;
      default: return 0;
    }
  }
};

void WatchPageKeys() {
  static QPointer<PageKeys> keys;
  if (keys || !qApp) return;
  keys = new PageKeys(qApp);
  qApp->installEventFilter(keys);
}

}  // namespace

// ---------------------------------------------------------------- TPageControl

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, new Impl::Host) {
  WatchPageKeys();
  d_ = std::make_unique<Impl>(this);
  WatchInput(d_->strip_);
  d_->Layout();
}

TPageControl::~TPageControl() {
  for (TTabSheet* p : d_->pages_) p->pageControl_ = nullptr;
  d_->host_->d = nullptr;
  d_->strip_->d = nullptr;
}

QWidget* TPageControl::ClientWidget() const { return d_->stack_; }

int TPageControl::PageCount() const { return int(d_->pages_.size()); }

TTabSheet* TPageControl::Pages(int i) const {
  return i >= 0 && i < PageCount() ? d_->pages_[size_t(i)] : nullptr;
}

TTabSheet* TPageControl::ActivePage() const { return d_->active_; }

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page == d_->active_) return;
  if (page && (page->pageControl_ != this || !page->TabVisible())) return;
  d_->Activate(page);
}

int TPageControl::ActivePageIndex() const { return d_->active_ ? d_->active_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int i) { SetActivePage(Pages(i)); }

int TPageControl::TabIndex() const { return d_->active_ ? d_->active_->TabIndex() : -1; }

void TPageControl::SetOwnerDraw(bool o) {
  ownerDraw_ = o;
  d_->strip_->update();
}

void TPageControl::SetTabStyle(TTabStyle s) {
  style_ = s;
  d_->strip_->update();
}

void TPageControl::SetTabHeight(int h) {
  tabHeight_ = h;
  d_->Layout();
}

void TPageControl::SetImages(TImageList* images) {
  images_ = images;
  d_->imageWidth_ = images ? images->Width() : 0;
  d_->Layout();
}

QRect TPageControl::TabRect(int tabIndex) const {
  if (tabIndex < 0 || tabIndex >= int(d_->tabRects_.size())) return QRect();
  return d_->tabRects_[size_t(tabIndex)].translated(d_->strip_->pos());
}

TCanvas* TPageControl::Canvas() const { return d_->canvas_; }

void TPageControl::AddPage(TTabSheet* page) {
  if (std::find(d_->pages_.begin(), d_->pages_.end(), page) != d_->pages_.end()) return;
  d_->pages_.push_back(page);
  d_->stack_->addWidget(page->Widget());
  if (!d_->active_ && page->TabVisible()) d_->Activate(page);
  d_->Layout();
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto& v = d_->pages_;
  const auto it = std::find(v.begin(), v.end(), page);
  if (it == v.end()) return;
  const int index = int(it - v.begin());
  v.erase(it);
  if (page->Widget()) d_->stack_->removeWidget(page->Widget());
  if (d_->active_ == page) d_->Activate(d_->NearestVisible(index));
  d_->Layout();
}

void TPageControl::PageChanged(TTabSheet* page) {
  if (page == d_->active_ && !page->TabVisible()) d_->Activate(d_->NearestVisible(page->PageIndex() + 1));
  else if (!d_->active_ && page->TabVisible()) d_->Activate(page);
  d_->Layout();
}

// ---------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, new SheetWidget) {}

TTabSheet::~TTabSheet() {
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pc) {
  if (pc == pageControl_) return;
  if (pageControl_) pageControl_->RemovePage(this);
  pageControl_ = pc;
  SetParent(pc);
  if (pc) pc->AddPage(this);
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  const auto& v = pageControl_->d_->pages_;
  const auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : int(it - v.begin());
}

int TTabSheet::TabIndex() const {
  if (!pageControl_ || !tabVisible_) return -1;
  int n = 0;
  for (const TTabSheet* p : pageControl_->d_->pages_) {
    if (p == this) return n;
    if (p->tabVisible_) ++n;
  }
  return -1;
}

void TTabSheet::SetCaption(const String& c) {
  TWinControl::SetCaption(c);
  if (pageControl_) pageControl_->PageChanged(this);
}

void TTabSheet::SetTabVisible(bool v) {
  if (v == tabVisible_) return;
  tabVisible_ = v;
  if (pageControl_) pageControl_->PageChanged(this);
}

void TTabSheet::SetImageIndex(int i) {
  if (i == imageIndex_) return;
  imageIndex_ = i;
  if (pageControl_) pageControl_->PageChanged(this);
}
