#include "ui/detail.h"

#include "model/glob.h"
#include "platform/gui/controls.h"
#include "util/convf.h"

TForm3* Form3 = nullptr;

namespace {

// Element 15 (the instalment per period) comes from the main window, the
// others from the deferral computation.
enum : int {
  DEF_FINANCED = 0,
  DEF_INTEREST = 1,
  DEF_ZERO = 2,
  DEF_INSURANCE = 3,
  DEF_INSURED_COUNT = 4,
  DEF_INSURANCE_ON_VAT = 5,
  DEF_PURCHASE = 6,
  DEF_LEASE_PRICE = 7,
  DEF_LEASE_VAT = 8,
  DEF_DAYS = 9,
  DEF_RATE = 10,
  DEF_DEFERRAL_INTEREST = 11,
  DEF_LEASE_WITH_INTEREST = 12,
  DEF_VAT_TOTAL = 13,
  DEF_INSTALMENT = 15,
  DEF_VAT_INSTALMENT_NO = 17,
};

struct Field {
  TLabeledEdit* TForm3::*edit;
  const char* name;
  const char* caption;
  int element;
  const char* format;
  TColor colour;
  bool bold;
};

// The upper column from the top, then the fields of the sum line.
const Field kColumn[] = {
    {&TForm3::LabeledEdit2, "LabeledEdit2", "Nultá splátka", DEF_ZERO, "%.2lf", clDefault, false},
    {&TForm3::LabeledEdit1, "LabeledEdit1", "Financovaná hodnota", DEF_FINANCED, "%.2lf", clDefault, false},
    {&TForm3::LabeledEdit3, "LabeledEdit3", "Úrokové navýšení", DEF_INTEREST, "%.2lf", clDefault, false},
    {&TForm3::LabeledEdit4, "LabeledEdit4", "Pojištění", DEF_INSURANCE, "%.2lf", clDefault, false},
    {&TForm3::LabeledEdit5, "LabeledEdit5", "Odkup", DEF_PURCHASE, "%.2lf", clDefault, false},
    {&TForm3::LabeledEdit6, "LabeledEdit6", "Cena leasingu", DEF_LEASE_PRICE, "%.2lf", clMaroon, false},
    {&TForm3::LabeledEdit11, "LabeledEdit11", "DPH  z ceny leasingu", DEF_LEASE_VAT, "%.2lf", clDefault, false},
    {&TForm3::LabeledEdit7, "LabeledEdit7", "Odklad platby DPH [dny]", DEF_DAYS, "%.0lf", clDefault, false},
    {&TForm3::LabeledEdit8, "LabeledEdit8", "Sazba úroku z odkladu DPH [%] ", DEF_RATE, "%.2lf", clDefault, false},
    {&TForm3::LabeledEdit9, "LabeledEdit9", "Úrok z odkladu DPH", DEF_DEFERRAL_INTEREST, "%.2lf", clDefault, false},
    {&TForm3::LabeledEdit10, "LabeledEdit10", "Cena leasingu včetně úroku z odkladu", DEF_LEASE_WITH_INTEREST, "%.2lf",
     clMaroon, false},
    {&TForm3::LabeledEdit12, "LabeledEdit12", "DPH celkem", DEF_VAT_TOTAL, "%.2lf", clMaroon, true},
};
const Field kSumTerms[] = {
    {&TForm3::LabeledEdit14, "LabeledEdit14", "Splátka za periodu", DEF_INSTALMENT, "%.2lf", clDefault, false},
    {&TForm3::LabeledEdit17, "LabeledEdit17", "Pojištění na splátce č.", DEF_INSURANCE_ON_VAT, "%.2lf", clDefault,
     false},
    {&TForm3::LabeledEdit15, "LabeledEdit15", "Úrok z odkladu DPH", DEF_DEFERRAL_INTEREST, "%.2lf", clDefault, false},
    {&TForm3::LabeledEdit16, "LabeledEdit16", "DPH celkem", DEF_VAT_TOTAL, "%.2lf", clDefault, false},
};

constexpr int kCaptionLeft = 12;
constexpr int kCaptionWidth = 250;
constexpr int kColumnLeft = 270;
constexpr int kColumnTop = 10;
constexpr int kRowStep = 26;
constexpr int kFieldWidth = 120;
constexpr int kSumTop = 370;
constexpr int kSumLeft = 172;  // the first term, clear of the total's bold caption
constexpr int kSumStep = 136;
constexpr int kSumFieldWidth = 110;

const double& Figure(int element) { return Global.VatDeferral[element]; }

String Shown(const char* format, double value) { return FormatNumber(format, 1, value); }

}  // namespace

TForm3::TForm3(TComponent* owner) : TForm(owner) {
  SetName("Form3");
  SetCaption("Detail odkladu platby DPH");
  SetClientSize(703, 434);
  SetBorderStyle(bsDialog);
  SetPosition(poMainFormCenter);

  ToolBar1 = new TToolBar(this);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetParent(this);
  ToolBar1->SetBounds(0, 0, 703, 30);
  SpeedButton2 = new TSpeedButton(this);
  SpeedButton2->SetName("SpeedButton2");
  SpeedButton2->SetParent(ToolBar1);
  SpeedButton2->SetBounds(0, 0, 70, 28);
  SpeedButton2->SetCaption("Konec");
  SpeedButton2->SetTag(1);
  SpeedButton2->SetHint("Ukončení práce");
  ToolBar1->Arrange(2);

  // Every field is read-only, yet drawn in the normal text colour: the
  // fields refuse typing instead of the panel being disabled, which greys
  // every figure out.
  Panel1 = new TPanel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetBounds(0, 30, 703, 404);
  Panel1->SetCaption("");

  auto field = [this](const Field& f, int left, int top, int width) {
    TLabeledEdit* e = new TLabeledEdit(this);
    this->*f.edit = e;
    e->SetName(f.name);
    e->SetParent(Panel1);
    e->SetBounds(left, top, width, 22);
    e->SetAlignment(taRightJustify);
    e->SetReadOnly(true);
    e->EditLabel()->SetCaption(f.caption);
    if (f.colour != clDefault) e->EditLabel()->SetFontColor(f.colour);
    if (f.bold) e->EditLabel()->SetFontBold(true);
    e->PlaceLabel();
  };
  int top = kColumnTop;
  for (const Field& f : kColumn) {
    field(f, kColumnLeft, top, kFieldWidth);
    top += kRowStep;
  }

  auto label = [this](TLabel*& l, const char* name, const char* caption, int left, int top, int width) {
    l = new TLabel(this);
    l->SetName(name);
    l->SetParent(Panel1);
    l->SetBounds(left, top, width, 18);
    l->SetCaption(caption);
  };
  const int insuranceTop = kColumnTop + 3 * kRowStep + 3;
  const int daysTop = kColumnTop + 7 * kRowStep + 3;
  label(Label6, "Label6", "Počet splátek s pojištěním :", kColumnLeft + kFieldWidth + 20, insuranceTop, 180);
  label(Label7, "Label7", "", kColumnLeft + kFieldWidth + 205, insuranceTop, 60);
  label(Label4, "Label4", "Poř.č. splátky s DPH ", kColumnLeft + kFieldWidth + 20, daysTop, 180);
  label(Label5, "Label5", "", kColumnLeft + kFieldWidth + 205, daysTop, 60);

  // The sum line: total = instalment + insurance + deferral interest + VAT.
  Field total{&TForm3::LabeledEdit13, "LabeledEdit13", "Splátka s DPH celkem", -1, "%.2lf", clNavy, true};
  field(total, kCaptionLeft, kSumTop, kFieldWidth);
  int left = kSumLeft;
  for (const Field& f : kSumTerms) {
    field(f, left, kSumTop, kSumFieldWidth);
    left += kSumStep;
  }
  const char* const signs[] = {"=", "+", "+", "+"};
  TLabel** signLabels[] = {&Label1, &Label2, &Label8, &Label3};
  const char* const signNames[] = {"Label1", "Label2", "Label8", "Label3"};
  for (int i = 0; i < 4; ++i) {
    const int after = i == 0 ? kCaptionLeft + kFieldWidth : kSumLeft + (i - 1) * kSumStep + kSumFieldWidth;
    const int before = kSumLeft + i * kSumStep;
    label(*signLabels[i], signNames[i], signs[i], (after + before) / 2 - 4, kSumTop + 2, 12);
  }
  label(Label9, "Label9", "", LabeledEdit17->Left(), kSumTop - 42, 60);

  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  DoCreate();
}

// The column's captions stand left of their fields. A labelled edit puts its
// caption above itself whenever it is moved, and a hidden edit is moved only
// as it is first shown, so the captions are placed once everything is shown.
void TForm3::PlaceColumnCaptions() {
  for (const Field& f : kColumn) {
    TLabeledEdit* e = this->*f.edit;
    e->EditLabel()->SetBounds(kCaptionLeft, e->Top() + 3, kCaptionWidth, 18);
  }
}

void TForm3::FormShow(TObject*) {
  for (const Field& f : kColumn) (this->*f.edit)->SetText(Shown(f.format, Figure(f.element)));
  for (const Field& f : kSumTerms) (this->*f.edit)->SetText(Shown(f.format, Figure(f.element)));
  LabeledEdit13->SetText(Shown("%.2lf", Figure(DEF_INSTALMENT) + Figure(DEF_INSURANCE_ON_VAT) +
                                            Figure(DEF_DEFERRAL_INTEREST) + Figure(DEF_VAT_TOTAL)));
  Label5->SetCaption(Shown("%.0lf", Figure(DEF_VAT_INSTALMENT_NO)));
  Label9->SetCaption(Shown("%.0lf", Figure(DEF_VAT_INSTALMENT_NO)));
  Label7->SetCaption(Shown("%.0lf", Figure(DEF_INSURED_COUNT)));
  PlaceColumnCaptions();
}

void TForm3::FormClose(TObject*, TCloseAction& Action) { Action = caHide; }

void TForm3::SpeedButton2Click(TObject*) { Close(); }
