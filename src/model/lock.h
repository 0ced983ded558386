// The parameter lock: the PIN verifier kept in "param.ini" and the dialog in
// which a PIN is created or entered. The lock keeps people from changing the
// master data by accident; it is no protection against someone who can edit
// the file itself.
#pragma once

#include "platform/gui/forms.h"

class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;
class TToolBar;

// The lock value that means no PIN is set.
extern const char* const NO_LOCK_VALUE;

// A fresh random salt and a salted, slow one-way hash of the PIN, as
// lower-case hexadecimal "salt:hash".
String MakePinVerifier(const String& pin);
// The typed text against the lock value: a verifier, or the four plain
// digits an older file holds. The no-lock value never matches.
bool PinMatches(const String& typed, const String& lockValue);
// Four plain digits other than the no-lock value: a PIN from an older file.
bool IsPlainPin(const String& lockValue);
bool IsFourDigits(const String& text);

class TForm4 : public TForm {
 public:
  explicit TForm4(TComponent* owner);
  String ClassName() const override { return "TForm4"; }

  void FormShow(TObject* Sender);
  void Edit1KeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void SpeedButton2Click(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);

  TToolBar* ToolBar1;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton3;
  TPanel* Panel1;
  TLabel* Label2;
  TEdit* Edit1;
  TSpeedButton* SpeedButton2;
  TLabel* Label1;

 private:
  // Enter mode when a PIN was set as the dialog opened, else create mode.
  bool EnterMode = false;
  // Whether the typed text matches the lock, checked once per text.
  bool TypedPinMatches(const String& text);
  String CheckedText;
  bool CheckedMatch = false;
  bool Checked = false;
};
