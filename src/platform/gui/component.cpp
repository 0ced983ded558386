#include "platform/gui/component.h"

#include "platform/gui/forms.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace {

const char* const kControlProperty = "zepControl";

void EnsureFocusTracking() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    // Find the input control that took the focus; containers (forms, panels,
    // pages) and foreign windows (message boxes, drop-downs) change nothing, so
    // a control keeps its Enter/Exit pairing across them.
    TControl* c = TControl::FromWidget(now);
    if (!c || c->Destroying() || dynamic_cast<TWinControl*>(c)) return;
    if (TForm* f = c->ParentForm()) f->SetActiveControl(c);
  });
}

}  // namespace

class TControl::Bridge : public QObject {
 public:
  explicit Bridge(TControl* owner) : owner_(owner) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    return !owner_->Destroying() && owner_->HandleEvent(watched, e);
  }

 private:
  TControl* owner_;
};

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  // Born without a name, so the owner's name map holds it once it is named.
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) {
    auto& v = owner_->components_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    owner_->Unmap(this);
  }
}

void TComponent::MarkDestroying() {
  destroying_ = true;
  for (TComponent* c : components_) c->MarkDestroying();
}

void TComponent::DestroyComponents() {
  if (!destroying_) MarkDestroying();
  // Last created first, so children die before their parents.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    c->owner_ = nullptr;
    Unmap(c);
    delete c;
  }
}

void TComponent::SetName(const String& name) {
  const String old = name_;
  name_ = name;
  if (owner_) owner_->Renamed(this, old);
}

// The map holds named components only; it is dropped, to be rebuilt at the
// next lookup, where keeping it would need a search of the components.
void TComponent::Unmap(TComponent* c) const {
  if (namesMapped_ && !c->name_.isEmpty() && byName_.value(c->name_.toCaseFolded()) == c) namesMapped_ = false;
}

void TComponent::Renamed(TComponent* c, const String& old) const {
  if (!namesMapped_) return;
  if (!old.isEmpty() && byName_.value(old.toCaseFolded()) == c) {
    namesMapped_ = false;
    return;
  }
  if (c->name_.isEmpty()) return;
  // Another of the name may stand before or after it.
  const String key = c->name_.toCaseFolded();
  const auto at = byName_.constFind(key);
  if (at == byName_.cend())
    byName_.insert(key, c);
  else if (*at != c)
    namesMapped_ = false;
}

// Names compare without regard to case, as folded text compares.
TComponent* TComponent::FindComponent(const String& name) const {
  if (name.isEmpty()) {
    for (TComponent* c : components_)
      if (c->name_.isEmpty()) return c;
    return nullptr;
  }
  if (!namesMapped_) {
    byName_.clear();
    bySpelling_.clear();
    // Last first, so that the first of a name stays mapped.
    for (auto c = components_.rbegin(); c != components_.rend(); ++c)
      if (!(*c)->name_.isEmpty()) byName_.insert((*c)->name_.toCaseFolded(), *c);
    namesMapped_ = true;
  }
  const auto spelled = bySpelling_.constFind(name);
  if (spelled != bySpelling_.cend()) return *spelled;
  TComponent* found = byName_.value(name.toCaseFolded(), nullptr);
  if (found) bySpelling_.insert(name, found);
  return found;
}

TControl::TControl(TComponent* owner, QWidget* widget)
    : TComponent(owner), widget_(widget), bridge_(std::make_unique<Bridge>(this)) {
  EnsureFocusTracking();
  widget_->setProperty(kControlProperty, QVariant::fromValue<void*>(this));
  // A click belongs to the control under the mouse alone: a label's click is
  // no click of the panel it stands on.
  widget_->setAttribute(Qt::WA_NoMousePropagation);
  WatchInput(widget_);
}

TControl::~TControl() {
  DestroyComponents();
  if (TForm* f = ParentForm()) f->ControlDestroyed(this);
  if (parent_) {
    auto& v = parent_->controls_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  if (widget_) {
    widget_->setProperty(kControlProperty, QVariant());
    widget_->removeEventFilter(bridge_.get());
    delete widget_.data();
  }
}

TControl* TControl::FromWidget(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const QVariant v = w->property(kControlProperty);
    if (v.isValid()) return static_cast<TControl*>(v.value<void*>());
  }
  return nullptr;
}

void TControl::SetName(const String& name) {
  TComponent::SetName(name);
  if (widget_) widget_->setObjectName(name);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_) {
    auto& v = parent_->controls_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  parent_ = parent;
  if (!widget_) return;
  const QRect g = widget_->geometry();
  widget_->setParent(parent ? parent->ClientWidget() : nullptr);
  widget_->setGeometry(g);
  if (parent) parent->controls_.push_back(this);
  SetWidgetVisible();
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c) {
    if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
    c = c->parent_;
  }
  return nullptr;
}

void TControl::SetWidgetVisible() {
  if (!widget_) return;
  if (widget_->isWindow() && !parent_) return;  // forms show through Show/ShowModal
  widget_->setVisible(visible_);
}

void TControl::SetVisible(bool v) {
  visible_ = v;
  SetWidgetVisible();
}

void TControl::SetEnabled(bool e) {
  enabled_ = e;
  if (widget_) widget_->setEnabled(e);
}

bool TControl::Showing() const { return widget_ && widget_->isVisible(); }

int TControl::Left() const { return widget_ ? widget_->x() : 0; }
int TControl::Top() const { return widget_ ? widget_->y() : 0; }
int TControl::Width() const { return widget_ ? widget_->width() : 0; }
int TControl::Height() const { return widget_ ? widget_->height() : 0; }
void TControl::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void TControl::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
void TControl::SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
void TControl::SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
void TControl::SetBounds(int left, int top, int width, int height) {
  if (widget_) widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}
QRect TControl::BoundsRect() const { return widget_ ? widget_->geometry() : QRect(); }

void TControl::SetColor(TColor c) {
  color_ = c;
  ApplyColor();
}

void TControl::ApplyColor() {
  if (!widget_) return;
  QPalette p = widget_->palette();
  if (color_ == clDefault || color_ == clNone) {
    widget_->setAutoFillBackground(false);
    widget_->setPalette(QPalette());
    return;
  }
  p.setColor(QPalette::Window, ToQColor(color_));
  p.setColor(QPalette::Base, ToQColor(color_));
  widget_->setPalette(p);
  widget_->setAutoFillBackground(true);
}

void TControl::SetHint(const String& h) {
  hint_ = h;
  if (widget_) widget_->setToolTip(showHint_ ? h : String());
}

void TControl::SetShowHint(bool s) {
  showHint_ = s;
  SetHint(hint_);
}

void TControl::SetCaption(const String& c) { caption_ = c; }

void TControl::SetFontBold(bool bold) {
  if (!widget_) return;
  QFont f = widget_->font();
  f.setBold(bold);
  widget_->setFont(f);
}

void TControl::SetFontColor(TColor c) {
  if (!widget_) return;
  QPalette p = widget_->palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, ToQColor(c));
  widget_->setPalette(p);
}

void TControl::SetFontSize(int points) {
  if (!widget_) return;
  QFont f = widget_->font();
  f.setPointSize(points);
  widget_->setFont(f);
}

void TControl::SetFontName(const String& family) {
  if (!widget_) return;
  QFont f = widget_->font();
  f.setFamily(family);
  widget_->setFont(f);
}

void TControl::Invalidate() {
  if (widget_) widget_->update();
}

bool TControl::Focused() const {
  if (!widget_ || !qApp) return false;
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (w == widget_) return true;
  return false;
}

bool TControl::CanFocus() const {
  return widget_ && widget_->focusPolicy() != Qt::NoFocus && widget_->isEnabled() && widget_->isVisible();
}

void TControl::SetFocus() {
  if (!widget_) return;
  if (TForm* f = ParentForm()) {
    if (!dynamic_cast<TWinControl*>(this)) f->SetActiveControl(this);
  }
  widget_->setFocus(Qt::OtherFocusReason);
}

void TControl::DoEnter() { Fire(OnEnter, this); }
void TControl::DoExit() { Fire(OnExit, this); }

void TControl::WatchInput(QObject* w) {
  if (w) w->installEventFilter(bridge_.get());
}

bool TControl::HandleEvent(QObject* watched, QEvent* e) {
  (void)watched;
  switch (e->type()) {
    case QEvent::Enter:
      Fire(OnMouseEnter, this);
      break;
    case QEvent::Leave:
      Fire(OnMouseLeave, this);
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      WORD key = VirtualKeyFromQt(k->key());
      const WORD before = key;
      Fire(OnKeyDown, this, key, ShiftFromQt(k->modifiers()));
      if (before != 0 && key == 0) return true;
      if (OnKeyPress && !k->text().isEmpty()) {
        QChar ch = k->text().at(0);
        Fire(OnKeyPress, this, ch);
        if (ch.isNull()) return true;
      }
      break;
    }
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->isAutoRepeat()) break;
      WORD key = VirtualKeyFromQt(k->key());
      Fire(OnKeyUp, this, key, ShiftFromQt(k->modifiers()));
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      const TMouseButton b = m->button() == Qt::RightButton ? mbRight : m->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
      const QPoint p = widget_ ? widget_->mapFromGlobal(m->globalPosition().toPoint()) : QPoint();
      Fire(e->type() == QEvent::MouseButtonPress ? OnMouseDown : OnMouseUp, this, b,
           ShiftFromQt(m->modifiers(), m->buttons()), p.x(), p.y());
      if (clickOnMouseUp_ && e->type() == QEvent::MouseButtonRelease && b == mbLeft && widget_ &&
          widget_->rect().contains(p))
        Fire(OnClick, this);
      break;
    }
    case QEvent::MouseButtonDblClick:
      Fire(OnDblClick, this);
      break;
    default:
      break;
  }
  return false;
}

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

TWinControl::~TWinControl() {
  DestroyComponents();
  // Children owned elsewhere outlive this parent; their widgets go with ours.
  for (TControl* c : controls_) c->parent_ = nullptr;
  controls_.clear();
}

void TWinControl::SetEnabled(bool e) { TControl::SetEnabled(e); }

TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  TShiftState s = 0;
  if (mods & Qt::ShiftModifier) s |= ssShift;
  if (mods & Qt::AltModifier) s |= ssAlt;
  if (mods & Qt::ControlModifier) s |= ssCtrl;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

WORD VirtualKeyFromQt(int k) {
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return WORD('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return WORD('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return WORD(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Comma: return 0xBC;
    case Qt::Key_Period: return 0xBE;
    case Qt::Key_Minus: return 0xBD;
    case Qt::Key_Plus: return 0xBB;
    default: return WORD(k & 0xFFFF);
  }
}
