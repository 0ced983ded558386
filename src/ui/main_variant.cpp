// The variant tables' commands: percent or amount, fill by step, copy the
// first base rate; and the exchange rate of the two currencies.
#include "ui/main.h"

#include "calc/comput.h"
#include "model/glob.h"
#include "ui/kurz.h"
#include "util/objgui.h"

#include <memory>

namespace {

enum { LINE_DOWN_PAYMENT = 1, LINE_BASE_RATE = 2 };

struct VariantTable {
  const char* amountPanel;
  const char* stepButton;
  const char* stepEdit;
};
const VariantTable kTables[VARIANT_COUNT] = {
    {"Panel24", "SpeedButton17", "Edit37"},
    {"Panel143", "SpeedButton24", "Edit65"},
    {"Panel183", "SpeedButton31", "Edit88"},
};

}  // namespace

// The buttons lie on their variant's tab, so the button's variant is the open one.
void TForm1::SwitchAmountMode(int v) {
  const VariantTable& t = kTables[v];
  TPanel& panel = Get<TPanel>(t.amountPanel);
  const int mode = panel.Caption() == "%" ? 1 : 0;
  panel.SetCaption(mode == 1 ? "Abs" : "%");
  Global.AmountMode[Task][v] = mode;
  Variants[Task][v].AmountMode = mode;
  for (const char* c : {t.stepButton, t.stepEdit}) Get<TControl>(c).SetVisible(mode == 0);
  for (int a = 0; a < ALTERNATIVE_COUNT; ++a) InputRegistry->SetTextAt(v, LINE_DOWN_PAYMENT, a, "");
  CRefreshVariants(*this);
  CVariant(*this, v);
  UpdateVariantButtons(v);
}

void TForm1::FillDownPaymentsByStep(int v) {
  GUIMAN& r = *InputRegistry;
  const double step = r.GetNumber("StepAk", v);
  double x = r.GetNumberAt(v, LINE_DOWN_PAYMENT, 0);
  r.SetNumberAt(v, LINE_DOWN_PAYMENT, 0, x, "%.2lf", 1);
  for (int a = 1; a < ALTERNATIVE_COUNT; ++a) {
    x += step;
    r.SetNumberAt(v, LINE_DOWN_PAYMENT, a, x, "%.2lf", 1);
  }
  UpdateVariantButtons(Get<TPageControl>("PageControl2").TabIndex());
}

void TForm1::CopyFirstBaseRate(int v) {
  GUIMAN& r = *InputRegistry;
  const double rate = r.GetNumber("Vus1", v);
  for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
    Global.RecomputeOnRateChange = 1;
    Alternatives[Task][v][a].EnteredBaseRate = rate;
    r.SetNumberAt(v, LINE_BASE_RATE, a, rate, "%.2lf", 1);
  }
  // The alternatives computed from the copied rate open their schedules and VAT details.
  UpdateVariantButtons(v);
}

void TForm1::EditExchangeRate() {
  GUIMAN& r = *InputRegistry;
  const int C = INPUTGROUP_COMMON;
  Global.KurzFrom = r.GetText("Mp", C);
  Global.KurzTo = r.GetText("Ms", C);
  TPanel& sentence = Get<TPanel>("Panel29");
  if (Global.KurzFrom == Global.KurzTo) {
    RateDirection = 1;
    r.SetText("Kurz", C, "1");
    sentence.SetCaption("1 " + Global.KurzFrom + " = " + Get<TEdit>("Edit6").Text() + " " + Global.KurzTo);
    return;
  }
  Global.KurzSwap = RateDirection;
  Global.KurzRate = r.GetNumber("Kurz", C);
  // What a dialog left without accepting writes back: the rate as it stands.
  Global.KurzText = r.GetText("Kurz", C);
  {
    std::unique_ptr<TFKURZ> dialog(new TFKURZ(this));
    FKURZ = dialog.get();
    dialog->ShowModal();
    FKURZ = nullptr;
  }
  RateDirection = Global.KurzSwap;
  r.SetText("Kurz", C, Global.KurzText);
  const bool direct = RateDirection == 1;
  sentence.SetCaption("1 " + (direct ? Global.KurzFrom : Global.KurzTo) + " = " + Get<TEdit>("Edit6").Text() + " " +
                      (direct ? Global.KurzTo : Global.KurzFrom));
  CPrices(*this);
  CVariant(*this, Global.Variant);
}
