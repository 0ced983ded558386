#include "ui/pojc.h"

#include "model/glob.h"
#include "platform/gui/controls.h"
#include "util/convf.h"
#include "util/shell.h"

#include <algorithm>

TPOJ* POJ = nullptr;

namespace {

constexpr int kWidth = 457;
constexpr int kToolBarHeight = 30;

// Every number the calculator reads: an invalid text is reported and counts as 0.
double NumberOf(const TEdit* edit) {
  int code = 0;
  return TextToNumber(edit->Text(), code, 1);
}

String Amount(double value) { return FormatNumber("%0.2lf", 1, value); }

// The key-up filter of each edit by its Tag: decimals kept; -1 leaves it alone.
int FilterDecimals(int tag) {
  switch (tag) {
    case 2: case 4: case 6: case 9: return 2;
    case 5: return 0;
    default: return -1;
  }
}

// The rate unit of the unit box: percent or per mille. A text typed into the
// box that names neither gives the rate no weight.
double RateUnit(int item) { return item == 0 ? 0.01 : item == 1 ? 0.001 : 0.0; }

}  // namespace

TPOJ::TPOJ(TComponent* owner, int mode) : TForm(owner), Mode(mode) {
  // Only an acceptance in this opening counts; any other way out cancels.
  Global.InsCalcResult = INSCALC_CANCELLED;

  SetName("POJ");
  SetCaption("Výpočet pojistného");
  SetClientSize(kWidth, 346);
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);

  ToolBar1 = new TToolBar(this);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetParent(this);
  ToolBar1->SetBounds(0, 0, kWidth, kToolBarHeight);
  auto toolButton = [this](const char* name, const char* caption, int tag, const char* hint) {
    auto* b = new TSpeedButton(this);
    b->SetName(name);
    b->SetParent(ToolBar1);
    b->SetBounds(0, 0, 140, 28);
    b->SetCaption(caption);
    b->SetTag(tag);
    b->SetHint(hint);
    return b;
  };
  SpeedButton2 = toolButton("SpeedButton2", "Ukončit beze změn", 2, "Konec bez uložení");
  SpeedButton1 = toolButton("SpeedButton1", "Akceptovat  změny", 1, "Uložit změny");
  ToolBar1->Arrange(2);

  auto panel = [this](TPanel*& p, const char* name, int top, int height) {
    p = new TPanel(this);
    p->SetName(name);
    p->SetParent(this);
    p->SetBounds(0, top, kWidth, height);
    p->SetCaption("");
  };
  panel(Panel5, "Panel5", kToolBarHeight, 34);
  panel(Panel2, "Panel2", kToolBarHeight + 34, 62);
  panel(Panel3, "Panel3", kToolBarHeight + 96, 220);

  auto label = [this](TLabel*& l, const char* name, TPanel* parent, const char* caption, int left, int top,
                      int width) {
    l = new TLabel(this);
    l->SetName(name);
    l->SetParent(parent);
    l->SetBounds(left, top, width, 18);
    l->SetCaption(caption);
  };
  auto edit = [this](TEdit*& e, const char* name, TPanel* parent, int tag, int left, int top, int width,
                     bool readOnly) {
    e = new TEdit(this);
    e->SetName(name);
    e->SetParent(parent);
    e->SetBounds(left, top, width, 22);
    e->SetTag(tag);
    e->SetAlignment(taRightJustify);
    e->SetReadOnly(readOnly);
  };
  auto combo = [this](TComboBox*& c, const char* name, int tag, int left, int top, int width,
                      std::initializer_list<const char*> items, TComboBoxStyle style) {
    c = new TComboBox(this);
    c->SetName(name);
    c->SetParent(Panel3);
    c->SetBounds(left, top, width, 22);
    c->SetTag(tag);
    c->SetStyle(style);
    for (const char* item : items) c->Items().Add(item);
  };

  label(Label27, "Label27", Panel5, "Splácení cena bez DPH", 8, 8, 190);
  edit(Edit1, "Edit1", Panel5, 1, 210, 6, 120, true);
  label(Label1, "Label1", Panel5, "EUR", 335, 8, 60);

  label(Label12, "Label12", Panel2, "Splácení cena bez DPH", 8, 8, 190);
  edit(Edit8, "Edit8", Panel2, 1, 210, 6, 120, true);
  label(Label13, "Label13", Panel2, "CZK", 335, 8, 60);
  label(Label8, "Label8", Panel2, "Kurz", 8, 36, 60);
  label(Label14, "Label14", Panel2, "EUR", 160, 36, 40);
  label(Label2, "Label2", Panel2, "=", 200, 36, 10);
  edit(Edit9, "Edit9", Panel2, 9, 210, 34, 120, false);
  label(Label3, "Label3", Panel2, "CZK", 335, 36, 60);

  label(Label4, "Label4", Panel3, "Základ  pro výpočet pojistného sazbou", 8, 6, 320);
  combo(ComboBox3, "ComboBox3", 3, 8, 26, 110, {"Cena splácení", "Nová cena"}, csDropDownList);
  combo(ComboBox1, "ComboBox1", 1, 122, 26, 80, {"Bez DPH", "S DPH"}, csDropDownList);
  edit(Edit2, "Edit2", Panel3, 2, 210, 26, 120, false);
  label(Label17, "Label17", Panel3, "CZK", 335, 28, 60);
  label(Label15, "Label15", Panel3, "S DPH", 150, 56, 55);
  edit(Edit10, "Edit10", Panel3, 10, 210, 54, 120, true);
  label(Label7, "Label7", Panel3, "Sazba pojistného ze základu", 8, 86, 190);
  edit(Edit4, "Edit4", Panel3, 4, 210, 84, 120, false);
  combo(ComboBox2, "ComboBox2", 2, 335, 84, 90, {"Procenta", "Promile"}, csDropDown);
  ComboBox2->SetItemIndex(1);
  label(Label9, "Label9", Panel3, "Přirážka za stáří [roky]", 8, 114, 190);
  edit(Edit5, "Edit5", Panel3, 5, 210, 112, 50, false);
  Edit5->SetText("0");
  label(Label6, "Label6", Panel3, "Koeficient", 270, 114, 60);
  edit(Edit3, "Edit3", Panel3, 3, 335, 112, 60, true);
  label(Label10, "Label10", Panel3, "Připojištění", 8, 142, 190);
  edit(Edit6, "Edit6", Panel3, 6, 210, 140, 120, false);
  label(Label16, "Label16", Panel3, "CZK", 335, 142, 60);
  label(Label11, "Label11", Panel3, "Roční pojistné ", 8, 182, 190);
  edit(Edit7, "Edit7", Panel3, 0, 210, 180, 120, true);
  label(Label5, "Label5", Panel3, "CZK", 335, 182, 40);
  Label15->Hide();
  Edit10->Hide();

  SpeedButton3 = new TSpeedButton(this);
  SpeedButton3->SetName("SpeedButton3");
  SpeedButton3->SetParent(Panel3);
  SpeedButton3->SetBounds(420, 178, 26, 26);
  SpeedButton3->SetCaption("?");
  SpeedButton3->SetTag(3);
  SpeedButton3->SetHint("Kontextová nápověda");

  for (TEdit* e : {Edit1, Edit2, Edit4, Edit5, Edit6, Edit8, Edit9})
    e->OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { OnKeyUp(s, k, sh); };
  for (TComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) c->OnCloseUp = [this](TObject* s) { OnCloseUp(s); };
  for (TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->OnClick = [this](TObject* s) { OnClick(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  DoCreate();
}

void TPOJ::FormShow(TObject*) {
  // A premium of an earlier opening must never travel back with this one.
  Global.InsCalcPremium = String();
  for (TLabel* l : {Label5, Label16, Label17}) l->SetCaption(Global.InsCalcPojCurrency);
  if (Mode == INSCALCMODE_AMOUNT) SetupAmountMode();
  else if (Mode == INSCALCMODE_RATE) SetupRateMode();
  else return;
  Recompute();
}

void TPOJ::FormClose(TObject*, TCloseAction&) {
  if (Mode == INSCALCMODE_AMOUNT) {
    Global.InsCalcAmount = NumberOf(Edit2);
    Global.InsCalcSurcharge = NumberOf(Edit4);
  } else if (Mode == INSCALCMODE_RATE) {
    Global.InsCalcBase = ComboBox3->ItemIndex();
    Global.InsCalcVat = ComboBox1->ItemIndex();
    Global.InsCalcUnit = ComboBox2->ItemIndex();
    Global.InsCalcRate = NumberOf(Edit4);
    Global.InsCalcAge = NumberOf(Edit5);
    Global.InsCalcExtra = NumberOf(Edit6);
    // Only a rate the user gave replaces the remembered one: with equal
    // currencies the rate field stays hidden and empty, and an empty field
    // must keep the marker of a rate not given yet.
    if (RatePanelShown == 1 && !Edit9->Text().isEmpty()) {
      const double rate = NumberOf(Edit9);
      if (rate > 0) Global.InsCalcKurz = rate;
    }
  }
}

void TPOJ::OnClick(TObject* Sender) {
  auto* button = dynamic_cast<TSpeedButton*>(Sender);
  if (!button) return;
  switch (button->Tag()) {
    case 1:
      Global.InsCalcResult = INSCALC_ACCEPTED;
      Close();
      break;
    case 2:
      Global.InsCalcResult = INSCALC_CANCELLED;
      Close();
      break;
    case 3:
      HelpPath = Global.HelpDir + "pojkal.html";
      ShellOpen(HelpPath, "", SHOWMODE_NORMAL, 1, nullptr, 0);
      break;
    default:
      break;
  }
}

void TPOJ::OnKeyUp(TObject* Sender, WORD&, TShiftState) {
  auto* edit = dynamic_cast<TEdit*>(Sender);
  if (!edit) return;
  const int decimals = FilterDecimals(edit->Tag());
  if (decimals < 0) return;
  int code = 0;
  const double value = FilterNumberInput(edit, code, "+", 1, decimals, 0, 0);
  if (edit == Edit9) {
    ConvertPrice(value);
    Edit8->SetText(Amount(ConvertedPrice));
    Edit2->SetText(Edit8->Text());
  }
  Recompute();
}

void TPOJ::OnCloseUp(TObject* Sender) {
  auto* box = dynamic_cast<TComboBox*>(Sender);
  if (!box) return;
  if (box->Tag() == 1) {
    VatChoice = box->ItemIndex();
    Label15->SetVisible(VatChoice != 0);
    Edit10->SetVisible(VatChoice != 0);
  } else if (box->Tag() == 3) {
    BaseChoice = box->ItemIndex();
    const bool newPrice = BaseChoice == 1;
    Panel5->SetVisible(!newPrice);
    Panel2->SetVisible(!newPrice && RatePanelShown == 1);
    Edit2->SetReadOnly(!newPrice);
    if (newPrice) Edit2->SetText(String());
    StackPanels();
  }
  Recompute();
}

// 1.0 stands for a rate not given yet: the converted price stays as it was.
void TPOJ::ConvertPrice(double rate) {
  if (rate == 1.0) return;
  if (Direction == "s") {
    if (rate != 0.0) ConvertedPrice = (1.0 / rate) * Price;
  } else {
    ConvertedPrice = Price * rate;
  }
}

// The panels stand one under the other below the tool bar; hidden ones leave no gap.
void TPOJ::StackPanels() {
  int top = kToolBarHeight;
  for (TPanel* p : {Panel5, Panel2, Panel3}) {
    if (!p->Visible()) continue;
    p->SetTop(top);
    top += p->Height();
  }
}

void TPOJ::SetupAmountMode() {
  for (TControl* c : std::initializer_list<TControl*>{Panel2, Panel5, Edit3, Label6, Edit5, Label9, ComboBox1,
                                                      ComboBox3, ComboBox2})
    c->Hide();
  Label4->SetCaption("Částka pojištění v " + Global.InsCalcPojCurrency);
  Edit2->SetReadOnly(false);
  if (Global.InsCalcAmount > 0) Edit2->SetText(Amount(Global.InsCalcAmount));
  Label7->SetCaption("Sazba přirářky z pojistného[%]");
  if (Global.InsCalcSurcharge > 0) Edit4->SetText(Amount(Global.InsCalcSurcharge));
  Label10->SetCaption("Přirážka");
  Edit6->Show();
  Edit6->SetReadOnly(true);

  Label4->SetTop(25);
  Edit2->SetLeft(187);
  Edit2->SetTop(23);
  Label7->SetTop(52);
  Edit4->SetTop(52);
  for (TControl* c : std::initializer_list<TControl*>{Label10, Label16, Edit6}) c->SetTop(78);
  for (TControl* c : std::initializer_list<TControl*>{Label11, Label5, Edit7}) c->SetTop(118);
  SpeedButton3->SetTop(116);
  Panel3->SetHeight(150);
  SetClientSize(kWidth, 220);
  StackPanels();
}

void TPOJ::ComputeAmountMode() {
  const double amount = NumberOf(Edit2);
  const double rate = NumberOf(Edit4);
  const double surcharge = rate > 0 ? 0.01 * rate * amount : 0.0;
  Edit6->SetText(Amount(surcharge));
  Edit7->SetText(Amount(amount + surcharge));
  Global.InsCalcPremium = Edit7->Text();
}

void TPOJ::SetupRateMode() {
  Panel2->Hide();
  RatePanelShown = 0;
  ComboBox3->SetItemIndex(Global.InsCalcBase);
  ComboBox1->SetItemIndex(Global.InsCalcVat);
  ComboBox2->SetItemIndex(Global.InsCalcUnit);
  BaseChoice = Global.InsCalcBase;
  VatChoice = Global.InsCalcVat;
  if (Global.InsCalcRate > 0) Edit4->SetText(Amount(Global.InsCalcRate));
  if (Global.InsCalcAge > 0) Edit5->SetText(FormatNumber("%0.0lf", 1, Global.InsCalcAge));
  if (Global.InsCalcExtra > 0) Edit6->SetText(Amount(Global.InsCalcExtra));
  Edit1->SetText(Global.InsCalcPrice);
  Price = NumberOf(Edit1);
  VatRate = Global.InsCalcVatRate;
  Label1->SetCaption(Global.InsCalcCurrency);
  StackPanels();

  if (Global.InsCalcCurrency == Global.InsCalcPojCurrency) {
    Edit8->SetText(Global.InsCalcPrice);
    Edit2->SetText(Global.InsCalcPrice);
    ConvertedPrice = NumberOf(Edit8);
    return;
  }
  Direction = String();
  if (Global.InsCalcCurrency == "CZK") Direction = "s";
  if (Global.InsCalcPojCurrency == "CZK") Direction = "p";

  Panel2->Show();
  RatePanelShown = 1;
  StackPanels();
  Edit8->SetText(String());
  Label13->SetCaption(Global.InsCalcPojCurrency);
  // The rate tells how many units of Label3's currency one unit of Label14's is worth.
  const bool fromRepayment = Direction != "s";
  Label14->SetCaption(fromRepayment ? Global.InsCalcCurrency : Global.InsCalcPojCurrency);
  Label3->SetCaption(fromRepayment ? Global.InsCalcPojCurrency : Global.InsCalcCurrency);
  if (Global.InsCalcKurz == 1.0) return;

  Edit9->SetText(Amount(Global.InsCalcKurz));
  ConvertPrice(Global.InsCalcKurz);
  Edit8->SetText(Amount(ConvertedPrice));
  Edit2->SetText(Edit8->Text());
}

void TPOJ::ComputeRateMode() {
  if (Edit8->Text().isEmpty()) return;
  if (BaseChoice == 0) Edit2->SetText(Edit8->Text());
  Edit10->SetText(Edit2->Text());
  Base = NumberOf(Edit10);
  if (VatChoice == 1) Base += Base * VatRate;
  Edit10->SetText(Amount(Base));
  const double unit = RateUnit(ComboBox2->ItemIndex());
  const double rate = NumberOf(Edit4);
  double premium = rate > 0 ? Base * unit * rate : 0.0;
  premium *= AgeCoefficient();
  Extra = NumberOf(Edit6);
  Edit7->SetText(Amount(premium + Extra));
  Global.InsCalcPremium = Edit7->Text();
}

void TPOJ::Recompute() {
  if (Mode == INSCALCMODE_AMOUNT) ComputeAmountMode();
  else if (Mode == INSCALCMODE_RATE) ComputeRateMode();
}

// The entry is chosen by its position in the table; an age beyond the table
// takes its last entry, the oldest assets.
double TPOJ::AgeCoefficient() {
  int code = 0;
  const int age = std::clamp(TextToInteger(Edit5->Text(), code, 1), 0, AGECOEF_COUNT - 1);
  const double c = Global.AgeCoefficients[age].Coefficient;
  Edit3->SetText(Amount(c));
  return c;
}
