#include "model/lock.h"

#include "model/glob.h"
#include "model/iniset.h"
#include "platform/gui/controls.h"
#include "platform/gui/pages.h"
#include "util/convf.h"
#include "util/idfile.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

const char* const NO_LOCK_VALUE = "9486";

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kIterations = 100000;
const QChar kVerifierSeparator(':');

// PBKDF2 with HMAC-SHA256, one output block (32 bytes).
QByteArray DeriveKey(const QByteArray& password, const QByteArray& salt) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  mac.addData(salt);
  mac.addData(QByteArray("\x00\x00\x00\x01", 4));
  QByteArray u = mac.result();
  QByteArray t = u;
  for (int i = 1; i < kIterations; ++i) {
    mac.reset();
    mac.addData(u);
    u = mac.result();
    for (int j = 0; j < t.size(); ++j) t[j] = char(t[j] ^ u[j]);
  }
  return t;
}

// The time taken does not tell how many leading bytes matched.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (int i = 0; i < a.size(); ++i) diff |= (unsigned char)(a[i] ^ b[i]);
  return diff == 0;
}

bool IsLowerHex(const String& text) {
  if (text.isEmpty() || text.size() % 2 != 0) return false;
  for (QChar c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Splits "salt:hash"; false for anything else.
bool ParseVerifier(const String& value, QByteArray& salt, QByteArray& hash) {
  const QStringList parts = value.split(kVerifierSeparator);
  if (parts.size() != 2 || !IsLowerHex(parts[0]) || !IsLowerHex(parts[1])) return false;
  salt = QByteArray::fromHex(parts[0].toLatin1());
  hash = QByteArray::fromHex(parts[1].toLatin1());
  return salt.size() >= kSaltBytes && hash.size() == kHashBytes;
}

}  // namespace

bool IsFourDigits(const String& text) {
  if (text.size() != 4) return false;
  for (QChar c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsPlainPin(const String& lockValue) { return IsFourDigits(lockValue) && lockValue != NO_LOCK_VALUE; }

String MakePinVerifier(const String& pin) {
  QByteArray salt(kSaltBytes, Qt::Uninitialized);
  QRandomGenerator::system()->generate(salt.begin(), salt.end());
  const QByteArray hash = DeriveKey(pin.toUtf8(), salt);
  return String::fromLatin1(salt.toHex()) + kVerifierSeparator + String::fromLatin1(hash.toHex());
}

bool PinMatches(const String& typed, const String& lockValue) {
  if (!IsFourDigits(typed)) return false;
  if (IsPlainPin(lockValue)) return SameBytes(typed.toLatin1(), lockValue.toLatin1());
  QByteArray salt, hash;
  if (!ParseVerifier(lockValue, salt, hash)) return false;
  return SameBytes(DeriveKey(typed.toUtf8(), salt), hash);
}

// ---------------------------------------------------------------- TForm4

TForm4::TForm4(TComponent* owner) : TForm(owner) {
  SetName("Form4");
  SetCaption("Zabezpečení přístupu k  paramtrům");
  SetClientSize(330, 132);
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);
  SetFontName("DejaVu Sans Condensed");
  SetFontSize(8);

  ToolBar1 = new TToolBar(this);
  ToolBar1->SetParent(this);
  ToolBar1->SetBounds(0, 0, 330, 28);
  auto toolButton = [this](TSpeedButton*& b, const char* name, const char* caption) {
    b = new TSpeedButton(this);
    b->SetName(name);
    b->SetParent(ToolBar1);
    b->SetBounds(0, 0, 110, 26);
    b->SetCaption(caption);
    b->Hide();
  };
  toolButton(SpeedButton1, "SpeedButton1", "Odemknout");
  toolButton(SpeedButton3, "SpeedButton3", "Zrušit zámek");
  ToolBar1->Arrange(2);

  Panel1 = new TPanel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetBounds(0, 28, 330, 104);
  Panel1->SetCaption("");

  Label2 = new TLabel(this);
  Label2->SetParent(Panel1);
  Label2->SetBounds(14, 12, 150, 16);
  Label2->SetCaption("PIN ( 4 číslice )");

  Edit1 = new TEdit(this);
  Edit1->SetName("Edit1");
  Edit1->SetParent(Panel1);
  Edit1->SetBounds(14, 32, 90, 22);
  Edit1->SetMaxLength(4);
  Edit1->SetPasswordChar(true);
  Edit1->SetHint("Zadejte přístupový klíč");
  Edit1->OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { Edit1KeyUp(s, k, sh); };

  SpeedButton2 = new TSpeedButton(this);
  SpeedButton2->SetName("SpeedButton2");
  SpeedButton2->SetParent(Panel1);
  SpeedButton2->SetBounds(130, 30, 180, 26);
  SpeedButton2->SetCaption("Uložit přístupový PIN");
  SpeedButton2->SetHint("Ukončení práce");

  Label1 = new TLabel(this);
  Label1->SetName("Label1");
  Label1->SetParent(Panel1);
  Label1->SetBounds(14, 66, 300, 18);
  Label1->SetFontBold(true);

  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  DoCreate();
}

void TForm4::FormShow(TObject*) {
  EnterMode = Global.PinSet == 1;
  Label1->SetCaption("Zadejte PIN( 4 číslice )");
  SpeedButton3->Hide();
  SpeedButton2->SetVisible(!EnterMode);
  if (!EnterMode) Label1->SetCaption("Vytvořte přístupový klíč");
  Edit1->SetFocus();
}

// Deriving the key of a verifier is slow on purpose. A key that leaves the
// text as it was (a fifth digit, a letter the filter takes away, a shift)
// and the unlock button after the typed PIN reuse the answer for that text.
bool TForm4::TypedPinMatches(const String& text) {
  if (!Checked || text != CheckedText) {
    CheckedMatch = PinMatches(text, Global.Pin);
    CheckedText = text;
    Checked = true;
  }
  return CheckedMatch;
}

void TForm4::Edit1KeyUp(TObject*, WORD&, TShiftState) {
  int code = 0;
  FilterNumberInput(Edit1, code, "", 0, 0, 0, 0);
  const String text = Edit1->Text();
  if (EnterMode) {
    if (TypedPinMatches(text)) {
      Label1->SetCaption("PIN OK");
      SpeedButton1->Show();
      SpeedButton3->Show();
      ToolBar1->Arrange(2);
    } else {
      Label1->SetCaption(text.size() == 4 ? "Neplatný PIN" : "Zadajte PIN");
    }
  } else {
    Label1->SetCaption(IsFourDigits(text) ? "PIN OK" : "Neplatný PIN");
  }
  Label1->Repaint();
}

void TForm4::SpeedButton2Click(TObject*) {
  const String text = Edit1->Text();
  if (!IsFourDigits(text)) {
    Application()->MessageBox("PIN musí mít čtyři číslice", "Chyba", MB_OK | MB_ICONERROR);
    return;
  }
  Global.PinSet = 1;
  Global.Pin = MakePinVerifier(text);
  Global.EditingLocked = 0;
  SetModalResult(mrOk);
}

void TForm4::SpeedButton1Click(TObject*) {
  if (!TypedPinMatches(Edit1->Text())) return;
  Global.EditingLocked = 0;
  SetModalResult(mrOk);
}

void TForm4::SpeedButton3Click(TObject*) {
  Global.PinSet = 0;
  Global.Pin = NO_LOCK_VALUE;
  Global.EditingLocked = 0;
  SetModalResult(mrOk);
}

// ---------------------------------------------------------------- the editor's lock

void TFINI::ReadLock() {
  const String value = Params->GetValue("KQ-1", 0, -1);
  if (value == Params->ErrorText) Global.Pin = NO_LOCK_VALUE;
  else Global.Pin = value;
  const bool locked = Global.Pin != NO_LOCK_VALUE;
  Global.PinSet = locked ? 1 : 0;
  Global.EditingLocked = locked ? 1 : 0;
  ShowLockState(locked ? 1 : 0);
}

void TFINI::WriteLock() {
  if (IsPlainPin(Global.Pin)) Global.Pin = MakePinVerifier(Global.Pin);
  Params->AddValue("KQ-1", Global.Pin, 1);
}

void TFINI::ShowLockState(int locked) {
  SpeedButton75->SetVisible(!locked && Global.PinSet == 0);
  SpeedButton78->SetVisible(!locked);
  SpeedButton76->SetVisible(locked);
  for (int i = 0; i < PageControl1->PageCount(); ++i) PageControl1->Pages(i)->SetEnabled(!locked);
  ArrangeToolBar();
}

void TFINI::SpeedButton75Click(TObject*) {
  if (Global.PinSet == 1) return;
  const String pin = Global.Pin;
  ShowLockDialog();
  if (Global.PinSet != 1) return;
  const int rowsChanged = RowsChanged;
  RowsChanged = 0;
  SpeedButton75->Hide();
  SpeedButton76->Hide();
  ArrangeToolBar();
  if (SaveAll()) return;
  // The PIN never reached the file: the editor stays as it was before.
  RowsChanged = rowsChanged;
  Global.Pin = pin;
  Global.PinSet = 0;
  Global.EditingLocked = 0;
  ShowLockState(0);
}

void TFINI::SpeedButton76Click(TObject*) {
  ShowLockDialog();
  if (Global.EditingLocked == 0) ShowLockState(0);
  if (Global.PinSet == 0) {
    const int rowsChanged = RowsChanged;
    RowsChanged = 0;
    SaveAll();
    RowsChanged = rowsChanged;
  }
}

void TFINI::ShowLockDialog() {
  auto dialog = std::make_unique<TForm4>(this);
  dialog->ShowModal();
}
