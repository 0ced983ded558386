#include "ui/kurz.h"

#include "model/glob.h"
#include "platform/gui/dialogs.h"
#include "util/convf.h"

TFKURZ* FKURZ = nullptr;

namespace {

template <class T>
T* Make(TFKURZ* form, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  T* c = new T(form);
  c->SetName(name);
  c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  return c;
}

}  // namespace

TFKURZ::TFKURZ(TComponent* owner) : TForm(owner) {
  SetName("FKURZ");
  SetCaption("Kurz měn");
  SetBorderStyle(bsDialog);
  // "Akceptovat" (or Enter in the rate) writes the rate; Esc leaves the
  // rate and its direction as they were.
  SetBorderIcons(false, false, false);
  SetEscapeCloses(true);
  SetPosition(poOwnerFormCenter);
  SetColor(clMoneyGreen);
  SetClientSize(330, 70);

  ToolBar1 = Make<TToolBar>(this, this, "ToolBar1", 0, 0, 330, 26);
  SpeedButton2 = Make<TSpeedButton>(this, ToolBar1, "SpeedButton2", 0, 0, 90, 24);
  SpeedButton2->SetCaption("Akceptovat");
  SpeedButton2->SetFontBold(true);
  SpeedButton2->SetHint("Ukončení práce");
  ToolBar1->Arrange();

  Label1 = Make<TLabel>(this, this, "Label1", 8, 40, 34, 18);
  Label1->SetCaption("Kurz");
  Label2 = Make<TLabel>(this, this, "Label2", 46, 40, 12, 18);
  Label2->SetCaption("1");
  Label3 = Make<TLabel>(this, this, "Label3", 60, 40, 36, 18);
  Label5 = Make<TLabel>(this, this, "Label5", 98, 40, 18, 18);
  Label5->SetCaption(" = ");
  Edit1 = Make<TEdit>(this, this, "Edit1", 118, 37, 110, 22);
  Label4 = Make<TLabel>(this, this, "Label4", 232, 40, 36, 18);
  SpeedButton1 = Make<TSpeedButton>(this, this, "SpeedButton1", 272, 36, 50, 24);
  SpeedButton1->SetCaption("<>");
  SpeedButton1->SetHint("Kliknutím změníte pořadí měn");

  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnCloseQuery = [this](TObject*, bool& canClose) { canClose = accepted_ || ModalResult() == mrCancel; };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  Edit1->OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { Edit1KeyUp(s, k, sh); };
  Edit1->OnKeyDown = [this](TObject* s, WORD& k, TShiftState) {
    if (k != VK_RETURN) return;
    k = 0;
    SpeedButton2Click(s);
  };
  DoCreate();
}

void TFKURZ::ShowCurrencies() {
  const bool direct = Global.KurzSwap == 1;
  Label3->SetCaption(direct ? Global.KurzFrom : Global.KurzTo);
  Label4->SetCaption(direct ? Global.KurzTo : Global.KurzFrom);
}

void TFKURZ::FormShow(TObject*) {
  accepted_ = false;
  openingSwap_ = Global.KurzSwap;
  // A rate against the crown is always the price of one unit of the other currency.
  if (Global.KurzFrom == "CZK") Global.KurzSwap = 0;
  ShowCurrencies();
  Edit1->SetText(FormatNumber("%.3lf", 1, Global.KurzRate));
}

void TFKURZ::SpeedButton1Click(TObject*) {
  Global.KurzSwap = Global.KurzSwap == 1 ? 0 : 1;
  ShowCurrencies();
}

void TFKURZ::Edit1KeyUp(TObject*, WORD&, TShiftState) {
  int code = 0;
  Global.KurzRate = FilterNumberInput(Edit1, code, "+", 1, 3, 0, 1);
}

void TFKURZ::SpeedButton2Click(TObject*) {
  if (Edit1->Text().isEmpty()) {
    MessageDlg("Je nutno zadat kurz !", mtWarning, mbOK);
    return;
  }
  Global.KurzText = Edit1->Text();
  accepted_ = true;
  SetModalResult(mrOk);
}

void TFKURZ::FormClose(TObject*, TCloseAction& Action) {
  Action = caHide;
  if (!accepted_) Global.KurzSwap = openingSwap_;
}
