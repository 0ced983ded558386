// The shared input handlers of the main window: change, focus, keys, mouse
// and the close-up of the choice boxes and date pickers.
#include "ui/main.h"

#include "calc/annuity.h"
#include "calc/comput.h"
#include "calc/computsg.h"
#include "calc/inputs.h"
#include "model/glob.h"
#include "model/tasks.h"
#include "util/convf.h"
#include "util/objgui.h"


#include <algorithm>
#include <cmath>

namespace {

const int C = INPUTGROUP_COMMON;
enum { LINE_DOWN_PAYMENT = 1, LINE_BASE_RATE = 2 };

// The per-variant inputs by Tag, variants 1, 2, 3.
struct VariantTags {
  int first[VARIANT_COUNT];
  int count;  // consecutive Tags from each first one
};
const VariantTags kCountTags = {{13, 48, 71}, 1};
const VariantTags kDurationTags = {{14, 49, 72}, 1};
const VariantTags kDownPaymentTags = {{15, 55, 78}, 5};
const VariantTags kBaseRateTags = {{20, 60, 83}, 5};
const VariantTags kResidualTags = {{26, 51, 74}, 1};
const VariantTags kSellingPriceTags = {{27, 52, 75}, 1};
const VariantTags kVatInstalmentTags = {{54, 76, 77}, 1};
const VariantTags kDeferralRateTags = {{94, 95, 96}, 1};
// Combo boxes.
const VariantTags kPeriodTags = {{17, 21, 26}, 1};
const VariantTags kTimingTags = {{16, 20, 25}, 1};
const VariantTags kVatModeTags = {{40, 41, 42}, 1};

// The variant whose input carries the Tag, or -1.
int VariantOf(const VariantTags& tags, int tag) {
  for (int v = 0; v < VARIANT_COUNT; ++v)
    if (tag >= tags.first[v] && tag < tags.first[v] + tags.count) return v;
  return -1;
}

const char* const kCountEdits[VARIANT_COUNT] = {"Edit13", "Edit48", "Edit71"};
const char* const kDurationEdits[VARIANT_COUNT] = {"Edit14", "Edit49", "Edit72"};
const char* const kLeaseTermEdits[VARIANT_COUNT] = {"Edit25", "Edit50", "Edit73"};
const char* const kSellingPriceEdits[VARIANT_COUNT] = {"Edit27", "Edit52", "Edit75"};
const char* const kVatInstalmentEdits[VARIANT_COUNT] = {"Edit54", "Edit76", "Edit77"};
const char* const kPeriodBoxes[VARIANT_COUNT] = {"ComboBox17", "ComboBox21", "ComboBox26"};

// The largest instalment count by payment period: leasing, then credit.
const double kCountLimits[2][4] = {{120, 40, 20, 10}, {360, 120, 60, 30}};
// The largest number of the instalment that carries the VAT, by payment period.
const double kVatInstalmentLimits[3] = {6, 3, 1};

TColor TaskBoxColour() { return TextToColor("0x008DC9FA"); }

String Count(double value) { return FormatNumber("%.0lf", 1, value); }

double Number(const String& text) {
  int code = 0;
  return TextToNumber(text, code, 1);
}

// Filters the edit; false when the filter rewrote the text, whose own change
// has then run the row for the new text already.
bool Filter(TEdit* e, int& code, double& value, int decimals = 2, double max = 0, double min = 1) {
  const String before = e->Text();
  value = FilterNumberInput(e, code, "+", 1, decimals, max, min);
  return e->Text() == before;
}

bool StandardFilter(TEdit* e, int& code, double& value) { return Filter(e, code, value); }

String RateLabel(TForm1& f, TComboBox* box) {
  const int i = box->ItemIndex();
  const double rate = i >= 0 && i < int(std::size(f.VatRates)) ? f.VatRates[i] : 0.0;
  return Count(rate) + "%";
}

void Gate(TForm1& f, int& flag) {
  if (flag == 1) CRefreshVariants(f);
  else flag = 1;
}

void SetupGrid(TForm1& f, int w, const String& period, const String& vatInstalment) {
  CSetupVariantGrid(f, f.Task, w, f.VariantGrids[w], period, f.Get<TComboBox>("ComboBox3").Text(), vatInstalment,
                    f.Get<TComboBox>("ComboBox27").Text());
}

// User-set instalments, principal and extraordinary payments of the variant
// no longer fit its inputs.
void ClearVariantSchedules(TForm1& f, int v) {
  for (int kind : {SCHEDKIND_PAYMENTS, SCHEDKIND_PRINCIPAL}) ClearSchedule(f.ScheduleBlock(f.Task, kind)[v], SCHEDULE_ROWS);
}

void ZeroLeaseValues(TForm1& f, int v) {
  if (f.Task != TASK_OL) return;
  f.InputRegistry->SetText("Zh", v, "0");
  f.InputRegistry->SetText("ProdH", v, "0");
}

void DisableRateEdit(TForm1& f) {
  TEdit& rate = f.Get<TEdit>("Edit6");
  rate.SetText("1");
  rate.SetColor(clSystemColor | 11);
  rate.SetEnabled(false);
}

// ---------------------------------------------------------------- combo rows

void DepreciationGroupChanged(TForm1& f, TComboBox* box, int v) {
  // The subsidy programme box shares this Tag; a programme beyond the
  // depreciation groups has no lease term to take over.
  const int i = box->ItemIndex();
  const int groups = std::min(f.Get<TComboBox>("ComboBox1").Items().Count(), int(std::size(f.GroupLeaseMonths)));
  if (i >= 0 && i < groups)
    for (const char* e : kLeaseTermEdits) f.Get<TEdit>(e).SetText(Count(f.GroupLeaseMonths[i]));
  for (int w = 0; w < VARIANT_COUNT; ++w) {
    const double duration = Number(f.Get<TEdit>(kDurationEdits[w]).Text());
    TEdit& term = f.Get<TEdit>(kLeaseTermEdits[w]);
    if (duration > Number(term.Text())) term.SetText(Count(duration));
  }
  ZeroLeaseValues(f, v);
  CPrices(f);
  CPeriods(f, v);
  Gate(f, f.ComboBox1Seen);
  CVariant(f, v);
}

void PurchaseCurrencyChanged(TForm1& f, TComboBox* box, int v) {
  if (f.Get<TComboBox>("ComboBox3").Text() == box->Text()) {
    DisableRateEdit(f);
  } else {
    const double price = Number(f.Get<TEdit>("Edit2").Text());
    if (price >= 1000 && MessageDlg("Pronulovat pořizovací cenu ?", mtConfirmation, mbYes | mbNo) == mrYes)
      for (const char* e : {"Edit2", "Edit3", "Edit4", "Edit5"}) f.Get<TEdit>(e).SetText("");
    f.EditExchangeRate();
    if (price < 1000) return;
  }
  CPrices(f);
  CVariant(f, v);
}

void RepaymentCurrencyChanged(TForm1& f, TComboBox* box, int v) {
  Global.InsuranceCurrencyDiffers = f.Get<TComboBox>("ComboBox45").Text() != box->Text() ? 1 : 0;
  if (f.Get<TComboBox>("ComboBox2").Text() == box->Text()) DisableRateEdit(f);
  else f.EditExchangeRate();
  CPrices(f);
  Gate(f, f.ComboBox3Seen);
  CVariant(f, v);
}

void PeriodChanged(TForm1& f, TComboBox* box, int w) {
  GUIMAN& r = *f.InputRegistry;
  // The count is converted from the period the box showed, whoever set it:
  // the user by mouse or keys, a task switch, a reset or a loaded file.
  f.PreviousPeriods[w] = box->PreviousItemIndex();
  if (!r.GetText("NumSpl", w).isEmpty()) {
    const double n = r.GetNumber("NumSpl", w);
    r.SetNumber("NumSpl", w, f.ConvertInstalmentCount(f.PreviousPeriods[w], box->ItemIndex(), n), "%.0lf", 1);
  }
  SetupGrid(f, w, box->Text(), r.GetText("CsplDph", w));
  ClearVariantSchedules(f, w);
  CPeriods(f, w);
  CVariant(f, w);
}

void ZeroInstalmentBaseChanged(TForm1& f, int v) {
  // The task view takes the box's base into the hidden checks.
  ApplyTask(f, f.Task);
  CPrices(f);
  CVariant(f, v);
}

void ComboChanged(TForm1& f, TComboBox* box, int v) {
  const int tag = box->Tag();
  GUIMAN& r = *f.InputRegistry;
  if (tag != 22) {
    box->SetColor(f.InputColour);
    box->Repaint();
  }
  if (int w = VariantOf(kPeriodTags, tag); w >= 0) return PeriodChanged(f, box, w);
  if (VariantOf(kTimingTags, tag) >= 0) return CVariant(f, v);
  if (int w = VariantOf(kVatModeTags, tag); w >= 0) {
    if (f.Task != TASK_FL) return;
    SetupGrid(f, w, f.Get<TComboBox>(kPeriodBoxes[w]).Text(), r.GetText("CsplDph", w));
    ShowVatPaymentControls(f);
    ClearVariantSchedules(f, w);
    return CVariant(f, w);
  }
  auto commissionUnit = [&](const char* amountEdit) {
    f.Get<TEdit>(amountEdit).SetText("0");
    CVariant(f, v);
  };
  // Variants 2 and 3 compute with the mirrored choice too.
  auto mirror = [&] {
    MirrorVariantOneVat(f);
    for (int w = 0; w < VARIANT_COUNT; ++w) CVariant(f, w);
  };
  switch (tag) {
    case 1: return DepreciationGroupChanged(f, box, v);
    case 2: return PurchaseCurrencyChanged(f, box, v);
    case 3: return RepaymentCurrencyChanged(f, box, v);
    case 4:
      f.Get<TLabel>("Label73").SetCaption(RateLabel(f, box));
      CPrices(f);
      return Gate(f, f.ComboBox4Seen);
    case 5: return commissionUnit("Edit7");
    case 6: return commissionUnit("Edit9");
    case 7: return commissionUnit("Edit8");
    case 8: return f.Get<TLabel>("Label74").SetCaption(RateLabel(f, box));
    case 9:
      f.Get<TLabel>("Label75").SetCaption(RateLabel(f, box));
      return Gate(f, f.ComboBox9Seen);
    case 15: return mirror();
    case 27:
      for (int w = 0; w < VARIANT_COUNT; ++w)
        SetupGrid(f, w, f.Get<TComboBox>(kPeriodBoxes[w]).Text(), r.GetText("CsplDph", w));
      return;
    case 31: return CRefreshVariants(f);
    case 32: return mirror();
    case 43: return ZeroInstalmentBaseChanged(f, v);
    case 45:
      Global.InsuranceCurrency = box->Text();
      Global.InsuranceCurrencyDiffers = box->Text() != r.GetText("Ms", C) ? 1 : 0;
      return Gate(f, f.ComboBox45Seen);
    case 46:
      f.Get<TEdit>("Edit101").SetText("");
      f.Get<TEdit>("Edit102").SetText("");
      return Gate(f, f.ComboBox46Seen);
    default: return;
  }
}

// ---------------------------------------------------------------- edit rows

void PriceChanged(TForm1& f, TEdit* e, int v) {
  int code = 0;
  double price = 0;
  if (!StandardFilter(e, code, price)) return;
  if (code == 1 && price >= 1000) {
    f.Get<TSpeedButton>("SpeedButton2").SetEnabled(true);
    f.UpdateDepreciationButtons();
    f.UpdateTabIconForControl(e);
    f.UpdateVariantButtons(f.Get<TPageControl>("PageControl2").TabIndex());
    for (int page = 0; page < 5; ++page) f.UpdateInputTabIcon(page);
    ClearVariantSchedules(f, v);
    ZeroLeaseValues(f, v);
    CPrices(f);
    CVariant(f, v);
    return;
  }
  f.Get<TSpeedButton>("SpeedButton2").SetEnabled(false);
  for (const char* d : {"Edit3", "Edit4", "Edit5"}) f.Get<TEdit>(d).SetText("");
  CClearVariantGrids(f);
}

void CommissionChanged(TForm1& f, TEdit* e, int v) {
  for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
    if (!CCheckInputs(f, f.Task, v, a)) continue;
    // A rate that an earlier search wrote into the input gives way to the one typed.
    CShowEnteredBaseRate(f, v, a);
    CCommissions(f, a, v);
  }
  int code = 0;
  double value = 0;
  // The records were read again above: an emptied or unreadable commission
  // counts as none, and the columns must show that, not the figures of the
  // text before. A rewritten text has recomputed in its own change.
  if (StandardFilter(e, code, value)) CVariant(f, v);
}

void InstalmentCountChanged(TForm1& f, TEdit* e, int v) {
  RecomputeAll(f);
  const int period = WholeInRange(f.InputRegistry->GetNumber("Perioda", v));
  int code = 0;
  double value = 0;
  if (!StandardFilter(e, code, value) || code == 0) return;
  const double limit = kCountLimits[f.Task == TASK_UV ? 1 : 0][period >= 0 && period <= 3 ? period : 0];
  int clamped = 0;
  if (!Filter(e, clamped, value, 0, limit, 0)) return;
  CheckInputLimit(e, code, "", "+", limit);
  ZeroLeaseValues(f, v);
  if (code != 1) return;
  RecomputeAll(f);
  CPeriods(f, v);
  // The split rows name the last instalment of the term.
  SetupGrid(f, v, f.InputRegistry->GetText("Perioda", v), f.InputRegistry->GetText("CsplDph", v));
  // Fewer instalments than the one that carries the VAT: it is held to the last.
  TEdit& vatInstalment = f.Get<TEdit>(kVatInstalmentEdits[v]);
  if (Number(vatInstalment.Text()) > value) f.OnChange(&vatInstalment);
}

void DurationChanged(TForm1& f, TEdit* e, int v) {
  f.UpdateDepreciationButtons();
  TEdit& term = f.Get<TEdit>(kLeaseTermEdits[v]);
  if (f.Task == TASK_FL) {
    const double duration = Number(e->Text()), months = Number(term.Text());
    const int group = f.Get<TComboBox>("ComboBox1").ItemIndex();
    const double groupMonths = group >= 0 && group < int(std::size(f.GroupLeaseMonths)) ? f.GroupLeaseMonths[group] : 0;
    term.SetText(Count(duration > months ? duration : groupMonths));
  } else if (f.Task == TASK_OL) {
    term.SetText(e->Text());
  }
}

void DownPaymentChanged(TForm1& f, TEdit* e, int v) {
  double x = 0;
  if (v == 0) {
    int code = 0;
    if (!StandardFilter(e, code, x)) return;
    RecomputeAll(f);
    if (code == 0) return;
  } else {
    RecomputeAll(f);
    int code = 0;
    x = TextToNumber(e->Text(), code, 1);
    if (code != NUMCHECK_VALID) return;
  }
  const int mode = Global.AmountMode[f.Task][v];
  const char* refusal = nullptr;
  if (mode == 0 && x >= 100) {
    refusal = "Procento musí menší než 100";
  } else if (mode == 1) {
    const bool net = f.Get<TCheckBox>("CheckBox1").Checked();
    int code = 0;
    const double limit = TextToNumber(f.Get<TEdit>(net ? "Edit4" : "Edit5").Text(), code, 1);
    if (code != NUMCHECK_VALID) return;
    if (x >= limit)
      refusal = net ? "Musí být menší než pořizovací cena bez DPH" : "Musí být menší než pořizovací cena s DPH";
  }
  if (!refusal) return CVariant(f, v);
  // A fill by step may refuse several alternatives at one click.
  ShowOncePerAction(refusal, [refusal] { MessageDlg(refusal, mtWarning, mbOK); });
  e->SetText("");
}

int BaseRateAlternative(int tag);

void BaseRateChanged(TForm1& f, TEdit* e, int v) {
  int code = 0;
  double value = 0;
  if (Global.RecomputeOnRateChange != 1) {
    // The computation is writing the rate it found; recomputing inside it
    // would overwrite the alternative it is working on.
    StandardFilter(e, code, value);
    Global.RecomputeOnRateChange = 1;
    return;
  }
  // Only a change of the text is the user's rate: a key that merely passes
  // through the input leaves a found rate shown, not typed.
  CEnterBaseRate(f, v, BaseRateAlternative(e->Tag()), TextToNumber(e->Text(), code, 0));
  RecomputeAll(f);
  if (e->Text().isEmpty()) return;
  if (StandardFilter(e, code, value) && code == 1) CVariant(f, v);
}

void ResidualChanged(TForm1& f, TEdit* e, int v) {
  int code = 0;
  double x = 0;
  if (!StandardFilter(e, code, x)) return;
  if (f.Task == TASK_FL) {
    TEdit& selling = f.Get<TEdit>(kSellingPriceEdits[v]);
    if (code == 1 && x > 0) selling.SetText(e->Text());
    else if (code == 1 && Number(selling.Text()) == 0) selling.SetText("1");
    else if (code == 0) selling.SetText("0");
    CVariant(f, v);
  }
  if (e->Tag() == 74 && f.Task == TASK_OL && code == 1) {
    CPeriods(f, v);
    CVariant(f, v);
  }
}

// The VAT goes with one of the instalments there are.
double VatInstalmentLimit(GUIMAN& r, int v, int period) {
  const double count = std::floor(r.GetNumber("NumSpl", v));
  return count >= 1 ? std::min(kVatInstalmentLimits[period], count) : kVatInstalmentLimits[period];
}

void VatInstalmentChanged(TForm1& f, TEdit* e, int v) {
  if (f.Task != TASK_FL) return;
  GUIMAN& r = *f.InputRegistry;
  const int vatMode = WholeInRange(r.GetNumber("DphFl", v));
  if (e->Text().isEmpty() || vatMode == 1 || e->Text() == "0") {
    e->Repaint();
    f.ShowVatDeferralRow(e);
    return;
  }
  const int period = WholeInRange(r.GetNumber("Perioda", v));
  if (period >= 0 && period <= 2) {
    int code = 0;
    double value = 0;
    if (!Filter(e, code, value, 0, VatInstalmentLimit(r, v, period), 0)) return;
  } else if (period == 3) {
    e->SetText("0");
  }
  f.ShowVatDeferralRow(e);
  SetupGrid(f, v, r.GetText("Perioda", v), e->Text());
  ClearVariantSchedules(f, v);
  CPeriods(f, v);
  CVariant(f, v);
}

void SubsidyChanged(TForm1& f, int v) {
  GUIMAN& r = *f.InputRegistry;
  f.ShowSubsidyPercent();
  // The subsidy rate is common: every variant's subsidy row names it.
  if (f.Edit44Seen == 1)
    for (int w = 0; w < VARIANT_COUNT; ++w) SetupGrid(f, w, r.GetText("Perioda", w), r.GetText("CsplDph", w));
  else f.Edit44Seen = 1;
  CVariant(f, v);
}

void InsuredBoundChanged(TForm1& f, TEdit* e) {
  GUIMAN& r = *f.InputRegistry;
  const int mode = WholeInRange(r.GetNumber("PojR", C));
  int code = 0;
  double x = 0;
  if (!Filter(e, code, x, 0)) return;
  const bool from = e->Tag() == 101;
  (from ? Global.InsuredFrom : Global.InsuredTo) = WholeInRange(x);
  RecomputeAll(f);
  if (mode == 3) {
    if (from && r.GetNumber("PojE", C) <= x) return;
    if (!from && r.GetNumber("PojB", C) >= x) return;
  }
  Gate(f, from ? f.Edit101Seen : f.Edit102Seen);
}

// A number row: filter, then recompute the variant when the text holds a number.
void FilteredRecompute(TForm1& f, TEdit* e, int v, int decimals = 2) {
  int code = 0;
  double value = 0;
  if (Filter(e, code, value, decimals) && code == 1) CVariant(f, v);
}

void EditChanged(TForm1& f, TEdit* e, int v) {
  const int tag = e->Tag();
  if (VariantOf(kCountTags, tag) >= 0) return InstalmentCountChanged(f, e, v);
  if (VariantOf(kDurationTags, tag) >= 0) return DurationChanged(f, e, v);
  if (VariantOf(kDownPaymentTags, tag) >= 0) return DownPaymentChanged(f, e, v);
  if (VariantOf(kBaseRateTags, tag) >= 0) return BaseRateChanged(f, e, v);
  if (VariantOf(kResidualTags, tag) >= 0) return ResidualChanged(f, e, v);
  if (VariantOf(kVatInstalmentTags, tag) >= 0) return VatInstalmentChanged(f, e, v);
  if (VariantOf(kSellingPriceTags, tag) >= 0) {
    RecomputeAll(f);
    return FilteredRecompute(f, e, v);
  }
  if (VariantOf(kDeferralRateTags, tag) >= 0) {
    if (f.Task == TASK_FL) FilteredRecompute(f, e, v);
    return;
  }
  switch (tag) {
    case 1: return f.Get<TSpeedButton>("SpeedButton14").SetEnabled(e->Text().isEmpty());
    case 2: return PriceChanged(f, e, v);
    case 6:
      if (f.Get<TComboBox>("ComboBox3").Text() == f.Get<TComboBox>("ComboBox2").Text()) e->SetText("1");
      {
        // The rate keeps the three decimals its dialog accepts.
        int code = 0;
        double value = 0;
        if (Filter(e, code, value, 3) && code == 1) {
          CPrices(f);
          CVariant(f, v);
        }
      }
      return;
    case 7: case 8: case 9: case 46: return CommissionChanged(f, e, v);
    case 11: case 12:
      RecomputeAll(f);
      if (e->Text().isEmpty()) return;
      return FilteredRecompute(f, e, v);
    case 36: return f.Get<TSpeedButton>("SpeedButton15").SetEnabled(Number(e->Text()) >= 0);
    case 44: return SubsidyChanged(f, v);
    case 53: return Gate(f, f.Edit53Seen);
    case 101: case 102: return InsuredBoundChanged(f, e);
    default: return;
  }
}

// The variant of a variant input; its tab is the open one, so this is
// Global.Variant whenever the user can reach the input.
int EditVariant(int tag) {
  for (const VariantTags* t : {&kCountTags, &kDurationTags, &kDownPaymentTags, &kBaseRateTags, &kResidualTags,
                               &kSellingPriceTags, &kVatInstalmentTags, &kDeferralRateTags})
    if (int v = VariantOf(*t, tag); v >= 0) return v;
  return Global.Variant;
}

// ---------------------------------------------------------------- exit formats

// The display format of an input left with a changed text; null for none.
const char* ExitFormat(TForm1& f, int tag) {
  auto in = [tag](int from, int to) { return tag >= from && tag <= to; };
  if (VariantOf(kCountTags, tag) >= 0) return "%.0lf";
  if (in(15, 24) || in(55, 64) || in(78, 87) || VariantOf(kResidualTags, tag) >= 0) return "%.2lf";
  if (tag == 6) return "%.3lf";
  // Commissions and subvention typed as percentages keep their decimals.
  const std::pair<int, const char*> percentUnits[] = {{7, "ComboBox5"}, {8, "ComboBox7"}, {9, "ComboBox6"}};
  for (const auto& [t, box] : percentUnits)
    if (tag == t) return f.Get<TComboBox>(box).ItemIndex() == 0 ? "%.2lf" : "%.0lf";
  if (tag == 2 || in(10, 12) || VariantOf(kSellingPriceTags, tag) >= 0) return "%.0lf";
  return nullptr;
}

int BaseRateAlternative(int tag) {
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    const int a = tag - kBaseRateTags.first[v];
    if (a < 0 || a > 4) continue;
    // The fifth base rate of variants 2 and 3 carries the lowest Tag of its row.
    return v == 0 ? a : a == 0 ? 4 : a - 1;
  }
  return -1;
}

}  // namespace

void TForm1::ChangeTask() {
  const int old = Task;
  SetTaskPanelHeights(*this, old);
  InputsToParams(*this, old);
  TComboBox& box = Get<TComboBox>("ComboBox22");
  Get<TTabSheet>("TabSheet1").SetCaption(box.Text());
  if (box.ItemIndex() < 0) return;
  Task = box.ItemIndex();
  if (CountActiveVariants(*this, old) > 0 && CountActiveVariants(*this, Task) == 0 &&
      MessageDlg("Převzít data variant ?", mtConfirmation, mbYes | mbNo) == mrYes)
    CopyTaskData(*this, Task, old);
  ParamsToInputs(*this, Task);
  SetTaskPanelHeights(*this, Task);
  ApplyTask(*this, Task);
  for (int v = 0; v < VARIANT_COUNT; ++v) UpdateVariantButtons(v);
  RecomputeAll(*this);
  UpdateDepreciationButtons();
  UpdateVariantButtons(Get<TPageControl>("PageControl2").TabIndex());
  for (int page = 0; page < 5; ++page) UpdateInputTabIcon(page);
}

void TForm1::OnChange(TObject* Sender) {
  if (Global.SuppressChange == 1 || !InputRegistry) return;
  if (auto* box = dynamic_cast<TComboBox*>(Sender)) {
    if (box->Tag() == 22) {
      ChangeTask();
      return;
    }
    ComboChanged(*this, box, Global.Variant);
  } else if (auto* edit = dynamic_cast<TEdit*>(Sender)) {
    EditChanged(*this, edit, EditVariant(edit->Tag()));
  }
}

void TForm1::OnEnter(TObject* Sender) {
  if (auto* edit = dynamic_cast<TEdit*>(Sender)) {
    Global.EnteredText = edit->Text();
    if (!edit->Enabled()) return;
    edit->SetColor(HoverColour);
    edit->Repaint();
  } else if (auto* box = dynamic_cast<TComboBox*>(Sender)) {
    box->SetColor(box->Tag() == 22 ? TaskBoxColour() : HoverColour);
    box->Repaint();
  }
}

void TForm1::OnExit(TObject* Sender) {
  if (auto* edit = dynamic_cast<TEdit*>(Sender)) {
    if (edit->Enabled()) edit->SetColor(InputColour);
    if (!InputRegistry) return;
    if (int a = BaseRateAlternative(edit->Tag()); a >= 0) CShowFoundBaseRate(*this, EditVariant(edit->Tag()), a);
    if (edit->Text() == Global.EnteredText) return;
    if (const char* format = ExitFormat(*this, edit->Tag())) ReformatInput(edit, 1, format);
  } else if (auto* box = dynamic_cast<TComboBox*>(Sender)) {
    box->SetColor(box->Tag() == 22 ? TaskBoxColour() : InputColour);
    box->Repaint();
  }
}

void TForm1::OnKeyUp(TObject* Sender, WORD&, TShiftState) {
  auto* edit = dynamic_cast<TEdit*>(Sender);
  if (!edit || !InputRegistry) return;
  const int tag = edit->Tag();
  RecomputeAll(*this);
  const bool wholeNumber = VariantOf(kVatInstalmentTags, tag) >= 0 || tag == 101 || tag == 102;
  int code = 0;
  double value = FilterNumberInput(edit, code, "+", 1, wholeNumber ? 0 : 2, 0, 1);
  if (int w = VariantOf(kVatInstalmentTags, tag); w >= 0) {
    SetupGrid(*this, w, InputRegistry->GetText("Perioda", w), edit->Text());
    UpdateVariantButtons(w);
  }
  if (code == 0) return;
  UpdateTabIconForControl(edit);
  if (tag == 2) {
    value = FilterNumberInput(edit, code, "+", 1, 2, 0, 1);
    const bool usable = code != 0 && value >= 1000;
    Get<TTabSheet>("TabSheet7").SetImageIndex(usable ? 1 : 0);
    if (!usable) CClearVariantGrids(*this);
  }
}

void TForm1::OnMouseEnter(TObject* Sender) {
  if (auto* edit = dynamic_cast<TEdit*>(Sender)) {
    if (!edit->Enabled()) return;
    edit->SetColor(HoverColour);
    edit->Repaint();
  } else if (auto* box = dynamic_cast<TComboBox*>(Sender)) {
    box->SetColor(HoverColour);
    if (int w = VariantOf(kPeriodTags, box->Tag()); w >= 0) PreviousPeriods[w] = box->ItemIndex();
    if (box->Tag() == 22) box->SetColor(TaskBoxColour());
    box->Repaint();
  }
}

void TForm1::OnMouseLeave(TObject* Sender) {
  if (auto* edit = dynamic_cast<TEdit*>(Sender)) {
    if (!edit->Enabled() || edit->Focused()) return;
    edit->SetColor(InputColour);
    edit->Repaint();
  } else if (auto* box = dynamic_cast<TComboBox*>(Sender)) {
    if (box->Focused()) return;
    box->SetColor(box->Tag() == 22 ? TaskBoxColour() : InputColour);
    box->Repaint();
  }
}

void TForm1::OnCloseUp(TObject* Sender) {
  auto* box = dynamic_cast<TComboBox*>(Sender);
  if (!box || !InputRegistry) return;
  const int tag = box->Tag();
  if (tag != 22) {
    box->SetColor(InputColour);
    box->Repaint();
  }
  GUIMAN& r = *InputRegistry;
  if (int w = VariantOf(kPeriodTags, tag); w >= 0) {
    // The maxima of the new period apply to the count and the VAT instalment.
    OnChange(&Get<TEdit>(kCountEdits[w]));
    OnChange(&Get<TEdit>(kVatInstalmentEdits[w]));
    return;
  }
  switch (tag) {
    case 3:
      Global.InsuranceCurrencyDiffers = box->Text() != Get<TComboBox>("ComboBox45").Text() ? 1 : 0;
      break;
    case 44: LoadLogos(); break;
    case 45: Global.InsuranceCurrency = r.GetText("MenPoj", C); break;
    case 46:
      Global.InsuredFrom = WholeInRange(r.GetNumber("PojB", C));
      Global.InsuredTo = WholeInRange(r.GetNumber("PojE", C));
      ShowInsuredRangeEdits(box->ItemIndex());
      break;
    default: break;
  }
}

void TForm1::DateTimePicker1CloseUp(TObject* Sender) {
  auto* picker = dynamic_cast<TDateTimePicker*>(Sender);
  if (!picker) return;
  if (picker->Tag() == 1) Get<TEdit>("Edit45").SetText(FormatDateTime("dd.mm.yyyy", picker->Date()));
  else if (picker->Tag() == 2) Global.PrintDate = FormatDateTime("dd.mm.yyyy", picker->Date());
}
