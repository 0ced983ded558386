// The record editor: one record of a master-data list, laid out from the
// record-editor exchange of the global record and handed back through it.
#pragma once

#include "platform/gui/shownlines.h"
#include "platform/gui/forms.h"

#include <vector>

class TLabel;
class TLabeledEdit;
class TMemo;
class TPanel;
class TSpeedButton;
class TToolBar;

// Results handed back in D_GLOBAL::EditResult.
enum : int { EDITRESULT_ACCEPTED = 3, EDITRESULT_UNCHANGED = 2 };
// Modes handed in through D_GLOBAL::EditResult.
enum : int { EDITMODE_INSERT = 0, EDITMODE_EDIT = 1 };

constexpr int RECORD_EDITS = 7;
constexpr int AGREEMENT_LINES = 6;

class TForm5 : public TForm {
 public:
  explicit TForm5(TComponent* owner);
  String ClassName() const override { return "TForm5"; }

  void FormShow(TObject* Sender);
  void OnClick(TObject* Sender);
  void OnKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void OnKeyPress(TObject* Sender, QChar& Key);
  void OnEnter(TObject* Sender);
  void OnExit(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  void ResetLayout();
  void LayoutByKind();
  void ShowField(const String& value, TLabeledEdit* edit, int maxLength, const String& caption);
  void ShowTextMemo(const String& value, int maxLength, const String& caption, int top);
  void ShowAgreementMemo(const String* lines, const String& caption, int top);
  String MemoText() const;
  void StoreValues();

  // The memo's lines as the user sees them, wrapped at its width.
  QStringList MemoLines() const;
  // The lines of the agreement memo as they are stored: its paragraphs,
  // however wide they are shown.
  QStringList StoredLines() const;

  TPanel* Panel1;
  TToolBar* ToolBar1;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TLabeledEdit* LabeledEdits[RECORD_EDITS];
  TMemo* Memo1;
  TLabel* Label1;

  int Widest = 120;
  int PanelWidth = 300;
  int PanelHeight = 50;
  TColor FocusColor = clCream;
  TColor NormalColor = clCream;

 private:
  // Typing and pasting into the memo meet the same rules.
  void MemoChanged();
  void LimitDescription();
  void LimitAgreement();
  // Whether text, shown in that many lines on screen, breaks the
  // agreement's limits: more stored lines than a record holds, or more lines
  // on screen than the memo allows.
  bool AgreementTooLong(const String& text, int shownLines) const;
  // The starts of text's lines on screen, laid out again only where it
  // differs from the memo's text last counted.
  std::vector<int> ShownLineStarts(const String& text);
  // Lines on screen of the memo's text.
  int ShownLineTotal();
  // Whether a key typed at the caret, with nothing selected, takes the
  // agreement beyond its limits, which the text before it keeps.
  bool KeyWouldBeCut(QChar key);
  // Removes count characters just before the caret and, when the caret has
  // fewer before it, the rest from the end of the text, in one edit.
  void CutBeforeCaret(int count);
  int MemoMaxLength = 0;
  // Lines on screen that the agreement may take: six, or as many as the
  // stored record showed when it was opened, so that lines wider than the
  // memo are not cut away at the first key.
  int AgreementLineLimit = AGREEMENT_LINES;
  ShownLines Shown;
  bool InMemoChange = false;
  bool Laying = false;
};
