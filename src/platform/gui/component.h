// Components and controls: the base of every window control of the program.
// Each control owns one Qt widget; properties are methods, events are
// std::function members that receive the sender.
#pragma once

#include "platform/gui/types.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class QEvent;
class QObject;
class TControl;
class TWinControl;
class TForm;

class TObject {
 public:
  virtual ~TObject() = default;
  virtual String ClassName() const { return "TObject"; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;
using WORD = unsigned short;
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// Virtual key codes of the keys the program looks at.
enum : WORD {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
  VK_DOWN = 0x28, VK_DELETE = 0x2E, VK_DECIMAL = 0x6E, VK_F1 = 0x70
};

// Runs an event handler; an exception that escapes it is shown in the
// standard exception box and the program goes on.
void HandleEventException(const std::exception& e);
void HandleUnknownEventException();
template <class F, class... A>
void Fire(const F& handler, A&&... args) {
  if (!handler) return;
  try {
    handler(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    HandleEventException(e);
  } catch (...) {
    HandleUnknownEventException();
  }
}

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  String ClassName() const override { return "TComponent"; }
  TComponent* Owner() const { return owner_; }
  String Name() const { return name_; }
  virtual void SetName(const String& name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  int ComponentCount() const { return int(components_.size()); }
  TComponent* Components(int i) const { return components_.at(size_t(i)); }
  TComponent* FindComponent(const String& name) const;
  // True from the moment this component or one of its owners starts to tear
  // down its owned components: such a component raises no more events, since
  // the handlers may belong to an owner that is already half gone.
  bool Destroying() const { return destroying_; }
  template <class T>
  T* Find(const String& name) const { return dynamic_cast<T*>(FindComponent(name)); }
  // The owned component of that name and class; a missing one is a fault of
  // the program's design and raises ERangeError.
  template <class T>
  T& Get(const String& name) const {
    T* c = Find<T>(name);
    if (!c) throw ERangeError("Component not found: " + name);
    return *c;
  }

 protected:
  // Deletes the owned components, last created first. Derived destructors
  // call it first, so owned controls die while their owner is still whole.
  void DestroyComponents();

 private:
  TComponent* owner_ = nullptr;
  void MarkDestroying();
  // Keep the name map of the owned components true to them.
  void Unmap(TComponent* c) const;
  void Renamed(TComponent* c, const String& old) const;
  std::vector<TComponent*> components_;
  // The owned components by case-folded name, the first created of a name
  // winning; rebuilt lazily after a component is added, removed or renamed.
  mutable QHash<String, TComponent*> byName_;
  // The components found so far by a name as it was spelled, valid for as
  // long as byName_ is: most lookups spell a name as it was given, and skip
  // the folding.
  mutable QHash<String, TComponent*> bySpelling_;
  mutable bool namesMapped_ = false;
  String name_;
  int tag_ = 0;
  bool destroying_ = false;
};

// A control: a component with a widget, a parent, bounds, colour and the
// mouse, key and focus events every control shares.
class TControl : public TComponent {
 public:
  TControl(TComponent* owner, QWidget* widget);
  ~TControl() override;
  String ClassName() const override { return "TControl"; }

  QWidget* Widget() const { return widget_; }
  static TControl* FromWidget(const QWidget* w);  // the control owning w or its nearest ancestor

  void SetName(const String& name) override;
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  TForm* ParentForm() const;

  // The control's own flags: a control on a hidden page still reports Visible.
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool e);
  bool Showing() const;  // actually on screen

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  void SetBounds(int left, int top, int width, int height);
  QRect BoundsRect() const;

  TColor Color() const { return color_; }
  virtual void SetColor(TColor c);
  String Hint() const { return hint_; }
  void SetHint(const String& h);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool s);
  String Caption() const { return caption_; }
  virtual void SetCaption(const String& c);
  void SetFontBold(bool bold);
  void SetFontColor(TColor c);
  void SetFontSize(int points);
  void SetFontName(const String& family);

  void Invalidate();
  void Repaint() { Invalidate(); }
  void Refresh() { Invalidate(); }
  bool Focused() const;
  virtual bool CanFocus() const;
  void SetFocus();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;

  // Called by the form when this control becomes or stops being its active control.
  virtual void DoEnter();
  virtual void DoExit();

 protected:
  // Widgets that receive input for this control (an edit inside a combo box).
  void WatchInput(QObject* w);
  // Return true to swallow the event.
  virtual bool HandleEvent(QObject* watched, QEvent* e);
  virtual void ApplyColor();
  void SetWidgetVisible();
  // Controls without a click signal of their own (labels, panels, images)
  // raise OnClick when the left button is released over them.
  bool clickOnMouseUp_ = false;

 private:
  class Bridge;
  friend class Bridge;
  friend class TWinControl;
  QPointer<QWidget> widget_;
  std::unique_ptr<Bridge> bridge_;
  TWinControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  bool showHint_ = true;
  TColor color_ = clDefault;
  String hint_;
  String caption_;
};

// A control that can hold other controls.
class TWinControl : public TControl {
 public:
  TWinControl(TComponent* owner, QWidget* widget);
  ~TWinControl() override;
  String ClassName() const override { return "TWinControl"; }
  int ControlCount() const { return int(controls_.size()); }
  TControl* Controls(int i) const { return controls_.at(size_t(i)); }
  // The widget that children are placed in (a page's client area).
  virtual QWidget* ClientWidget() const { return Widget(); }
  void SetEnabled(bool e) override;

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
};

// Mouse position and pressed buttons as a shift state, for the events above.
TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = Qt::NoButton);
WORD VirtualKeyFromQt(int qtKey);
