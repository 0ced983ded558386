// The standard controls of the window class library.
#pragma once

#include "platform/gui/component.h"
#include "platform/gui/graphics.h"
#include "platform/gui/strings.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QComboBox;
class QCheckBox;
class QTimer;
class QMenu;
class QAction;
class QListWidget;
class QPlainTextEdit;
class QDateEdit;
class QProgressBar;
class QToolButton;
class MemoEdit;
class ShownLines;

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);
  String ClassName() const override { return "TLabel"; }
  void SetCaption(const String& c) override;
  void SetAlignment(TAlignment a);
  void SetWordWrap(bool w);
  void SetTransparent(bool t);

 private:
  QLabel* label_;
};

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A panel: a container with a caption drawn in its middle (or aligned).
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);
  String ClassName() const override { return "TPanel"; }
  void SetCaption(const String& c) override;
  void SetAlignment(TAlignment a);
  void SetBevelOuter(TBevelCut b);
  void SetBevelInner(TBevelCut b);
  TAlignment Alignment() const { return alignment_; }
  TBevelCut BevelOuter() const { return bevelOuter_; }
  TBevelCut BevelInner() const { return bevelInner_; }

 private:
  TAlignment alignment_ = taCenter;
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
};

// A panel that lays its children out in a table of fixed column widths and
// row heights.
class TGridPanel : public TPanel {
 public:
  explicit TGridPanel(TComponent* owner);
  String ClassName() const override { return "TGridPanel"; }
  void SetColumns(const std::vector<int>& widths);
  void SetRows(const std::vector<int>& heights);
  int ColumnCount() const { return int(colWidths_.size()); }
  int RowCount() const { return int(rowHeights_.size()); }
  // Places a control into a cell (spanning cells when asked), filling it.
  void Place(TControl* c, int col, int row, int colSpan = 1, int rowSpan = 1);
  QRect CellRect(int col, int row, int colSpan = 1, int rowSpan = 1) const;

 private:
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
};

// A one-line edit. A program write of its text raises OnChange synchronously
// when the text differs; typing raises OnChange for every change.
class TEdit : public TControl {
 public:
  explicit TEdit(TComponent* owner);
  String ClassName() const override { return "TEdit"; }
  String Text() const;
  void SetText(const String& t);
  // Writes the text with the caret at selStart, selLength characters
  // selected from it (leftwards when negative), before the change event
  // runs: a handler that filters the text again finds the caret where the
  // writer put it, not at the end where a bare write leaves it.
  void SetText(const String& t, int selStart, int selLength);
  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  void SetSelLength(int n);
  void SelectAll();
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  void SetTextHint(const String& h);  // shown while the edit is empty
  void SetAlignment(TAlignment a);
  void SetPasswordChar(bool masked);
  QLineEdit* LineEdit() const { return edit_; }
  TNotifyEvent OnChange;

 protected:
  TEdit(TComponent* owner, QWidget* widget, QLineEdit* edit);
  void ApplyColor() override;

 private:
  void Connect();
  QLineEdit* edit_;
  bool readOnly_ = false;
  int maxLength_ = 0;
};

// An edit with its own label above (or beside) it; the label moves with it.
class TLabeledEdit : public TEdit {
 public:
  explicit TLabeledEdit(TComponent* owner);
  ~TLabeledEdit() override;
  String ClassName() const override { return "TLabeledEdit"; }
  TLabel* EditLabel() const { return label_; }
  void SetParent(TWinControl* parent) override;
  void SetVisible(bool v) override;
  void PlaceLabel();  // above the edit, 3 pixels apart

 protected:
  bool HandleEvent(QObject* watched, QEvent* e) override;

 private:
  TLabel* label_;
};

// A multi-line edit. Its text and every position it reports or takes are
// those of its own characters, however it lays them out on screen: a
// paragraph far longer than the memo shows is kept in pieces cut where its
// wrapped lines start, so that a key lays out one piece, not the paragraph.
// Undo and redo (Ctrl+Z, Ctrl+Y) take back the text's own changes.
class TMemo : public TControl {
 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;
  String ClassName() const override { return "TMemo"; }
  TStrings& Lines();
  String Text() const;
  void SetText(const String& t);
  int TextLength() const;
  // The selection, or the caret when nothing is selected: its first
  // character and its length.
  int SelStart() const;
  int SelLength() const;
  // Moves the caret there, selecting nothing.
  void SetSelStart(int pos);
  // Selects length characters from the caret on.
  void SetSelLength(int length);
  // Replaces the selection by t in one change, the caret after it.
  void SetSelText(const String& t);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r);
  void SetWordWrap(bool w);
  // The line starts the memo counted last, of the text it held then, at
  // its width then: a long paragraph's, which it cuts at them.
  const ShownLines& CountedLines() const;
  TNotifyEvent OnChange;

 private:
  friend class MemoEdit;
  class LinesAdapter;
  MemoEdit* edit_;
  std::unique_ptr<LinesAdapter> lines_;
  bool readOnly_ = false;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

// A choice box. ItemIndex set by the program raises nothing; a user's choice
// raises OnChange; OnCloseUp follows whenever the drop-down closes, after the
// change has returned. Adding items never selects one: -1 means no selection.
// The wheel turns the box only while it has the focus.
class TComboBox : public TControl {
 public:
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;
  String ClassName() const override { return "TComboBox"; }
  TStrings& Items();
  // Replaces every item at once, as Items().Clear() and an Add of each would,
  // then chooses the item of the same index again when there is one. A
  // drop-down list only rewrites the rows whose text differs: a refill with
  // the items it holds changes nothing.
  void SetItems(const TStringList& items);
  int ItemIndex() const;
  void SetItemIndex(int i);
  // While OnChange of a user's choice runs, the item the box showed before
  // it, whoever had chosen that one; at any other time the item it shows.
  int PreviousItemIndex() const { return changing_ > 0 ? previousIndex_ : ItemIndex(); }
  String Text() const;
  void SetText(const String& t);  // csDropDown: the edit text; csDropDownList: selects a matching item
  void SetStyle(TComboBoxStyle s);
  TComboBoxStyle Style() const { return style_; }
  void SetDropDownCount(int n);
  bool DroppedDown() const;
  void SetDroppedDown(bool d);
  QComboBox* Combo() const { return combo_; }
  TNotifyEvent OnChange;
  TNotifyEvent OnCloseUp;
  TNotifyEvent OnDropDown;

 protected:
  void ApplyColor() override;
  bool HandleEvent(QObject* watched, QEvent* e) override;

 private:
  class ItemsAdapter;
  friend class ItemsAdapter;
  void FireCloseUp();
  // The rows become items, each rewritten only where its text differs.
  void RewriteItems(const TStringList& items);
  QWidget* popup_ = nullptr;
  QComboBox* combo_;
  std::unique_ptr<ItemsAdapter> items_;
  TComboBoxStyle style_ = csDropDownList;
  int lastIndex_ = -1;
  int previousIndex_ = -1;  // lastIndex_ before the choice being reported
  bool programmatic_ = false;
  int changing_ = 0;            // OnChange handlers running
  bool closeUpPending_ = false;  // the list closed, its close-up not yet reported
};

// A check box. A state set by the program raises OnClick when it changes, as
// a user's click does.
class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TComponent* owner);
  String ClassName() const override { return "TCheckBox"; }
  bool Checked() const;
  void SetChecked(bool c);
  void SetCaption(const String& c) override;
  QCheckBox* Box() const { return box_; }

 protected:
  void ApplyColor() override;

 private:
  QCheckBox* box_;
};

class TListBox : public TControl {
 public:
  explicit TListBox(TComponent* owner);
  ~TListBox() override;
  String ClassName() const override { return "TListBox"; }
  TStrings& Items();
  int ItemIndex() const;
  void SetItemIndex(int i);

 protected:
  class ItemsAdapter;
  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
  std::unique_ptr<ItemsAdapter> items_;
};

class TCheckListBox : public TListBox {
 public:
  explicit TCheckListBox(TComponent* owner);
  String ClassName() const override { return "TCheckListBox"; }
  bool Checked(int i) const;
  void SetChecked(int i, bool c);  // raises OnClickCheck only for the user's clicks
  TNotifyEvent OnClickCheck;
};

// A flat button that never takes the focus.
class TSpeedButton : public TControl {
 public:
  explicit TSpeedButton(TComponent* owner);
  String ClassName() const override { return "TSpeedButton"; }
  void SetCaption(const String& c) override;
  void SetGlyph(const QImage& image);
  void SetFlat(bool f);
  bool Down() const;
  void SetDown(bool d);
  void SetGroupIndex(int g);  // non-zero: stays down when clicked
  void Click();               // as the user's click
  QToolButton* Button() const { return button_; }

 protected:
  void ApplyColor() override;

 private:
  QToolButton* button_;
};

enum TUDOrientation { udHorizontal, udVertical };
enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

// Up and down arrows that step a position and write it into their associated
// edit (whose change event follows); a click then raises OnClick.
class TUpDown : public TControl {
 public:
  explicit TUpDown(TComponent* owner);
  String ClassName() const override { return "TUpDown"; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int Increment() const { return increment_; }
  void SetMin(int v) { min_ = v; }
  void SetMax(int v) { max_ = v; }
  void SetIncrement(int v) { increment_ = v; }
  void SetPosition(int v);
  void SetOrientation(TUDOrientation o);
  TEdit* Associate() const { return associate_; }
  void SetAssociate(TEdit* e);
  void ClickButton(TUDBtnType b);  // as a user's click on an arrow
  TUDClickEvent OnClick;

 private:
  void Layout();
  QToolButton* prev_;
  QToolButton* next_;
  TEdit* associate_ = nullptr;
  TUDOrientation orientation_ = udVertical;
  int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
};

// A date picker with a drop-down calendar; dates show as dd.mm.yyyy.
class TDateTimePicker : public TControl {
 public:
  explicit TDateTimePicker(TComponent* owner);
  String ClassName() const override { return "TDateTimePicker"; }
  TDateTime Date() const;
  void SetDate(TDateTime d);  // raises nothing
  QDateEdit* DateEdit() const { return edit_; }
  TNotifyEvent OnChange;   // the user's change of the date
  TNotifyEvent OnCloseUp;  // the calendar closed

 protected:
  void ApplyColor() override;
  bool HandleEvent(QObject* watched, QEvent* e) override;

 private:
  bool TakeKey(const QString& typed);  // true: the key is spent
  void TakeDigitOverField();

  QDateEdit* edit_;
  QWidget* popup_ = nullptr;
  int digitField_ = -1;  // the field the last key, a digit, was typed into
  bool programmatic_ = false;
};

enum TProgressBarState { pbsNormal, pbsError, pbsPaused };
enum TProgressBarStyle { pbstNormal, pbstMarquee };

class TProgressBar : public TControl {
 public:
  explicit TProgressBar(TComponent* owner);
  String ClassName() const override { return "TProgressBar"; }
  int Position() const { return position_; }
  void SetPosition(int p);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetStep(int s) { step_ = s; }
  void StepIt();
  TProgressBarState State() const { return state_; }
  void SetState(TProgressBarState s);
  TProgressBarStyle Style() const { return style_; }
  void SetStyle(TProgressBarStyle s);

 private:
  void Update();
  void ShowValue(int value);
  QProgressBar* bar_;
  QElapsedTimer painted_;
  int position_ = 0, min_ = 0, max_ = 100, step_ = 10;
  TProgressBarState state_ = pbsNormal;
  TProgressBarStyle style_ = pbstNormal;
};

// One panel of a status bar: a text in a sunken box of its own width.
class TStatusPanel {
 public:
  String Text() const;
  void SetText(const String& t);
  int Width() const;
  void SetWidth(int w);

 private:
  friend class TStatusBar;
  explicit TStatusPanel(QLabel* label) : label_(label) {}
  QLabel* label_;
};

// A status line of panels side by side from the left; with SimplePanel it
// shows the one SimpleText across its width in their place.
class TStatusBar : public TControl {
 public:
  explicit TStatusBar(TComponent* owner);
  ~TStatusBar() override;
  String ClassName() const override { return "TStatusBar"; }
  TStatusPanel* AddPanel(int width, const String& text = String());
  int PanelCount() const { return int(panels_.size()); }
  // Panel index; nullptr outside 0 to PanelCount() - 1.
  TStatusPanel* Panels(int index) const;
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool simple);
  String SimpleText() const;
  void SetSimpleText(const String& t);

 private:
  void ShowPanels();
  QLabel* simple_;
  std::vector<std::unique_ptr<TStatusPanel>> panels_;
  bool simplePanel_ = false;
};

// A bar of buttons; a gradient from one colour to another fills its background.
class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* owner);
  String ClassName() const override { return "TToolBar"; }
  void SetGradient(TColor from, TColor to);
  // Lays the child controls out from the left in the order they were added.
  void Arrange(int spacing = 0);
};

class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;
  String ClassName() const override { return "TImage"; }
  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  void PictureChanged();  // repaints after Picture() was changed
  void SetStretch(bool s);
  bool Stretch() const { return stretch_; }

 private:
  TPicture picture_;
  bool stretch_ = false;
};

// A timer firing on the GUI thread; a handler that disables it makes it one-shot.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  String ClassName() const override { return "TTimer"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  TNotifyEvent OnTimer;

 private:
  QTimer* timer_;
  bool enabled_ = true;
  int interval_ = 1000;
};

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  String ClassName() const override { return "TMenuItem"; }
  String Caption() const { return caption_; }
  void SetCaption(const String& c);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Click() { Fire(OnClick, this); }
  QAction* Action() const { return action_; }
  TNotifyEvent OnClick;

 private:
  QAction* action_;
  String caption_;
  bool enabled_ = true;
  bool visible_ = true;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;
  String ClassName() const override { return "TPopupMenu"; }
  TMenuItem* Add(const String& caption, TNotifyEvent onClick = nullptr);
  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(size_t(i)); }
  // Opens at a screen point; the chosen item's OnClick runs after it closes.
  void Popup(int screenX, int screenY);
  TNotifyEvent OnPopup;
  // Tests replace the interactive menu: given the menu, returns the chosen item or null.
  static std::function<TMenuItem*(TPopupMenu&)> Chooser;

 private:
  std::vector<TMenuItem*> items_;
};
