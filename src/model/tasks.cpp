#include "model/tasks.h"

#include "calc/comput.h"
#include "calc/computsg.h"
#include "model/glob.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/objgui.h"

#include <initializer_list>

namespace {

// The controls of one variant that several routines address together.
struct VariantControls {
  const char* amountPanel;  // "%<>Abs"
  const char* stepButton;
  const char* stepEdit;
};
const VariantControls kVariantControls[VARIANT_COUNT] = {
    {"Panel24", "SpeedButton17", "Edit37"},
    {"Panel143", "SpeedButton24", "Edit65"},
    {"Panel183", "SpeedButton31", "Edit88"},
};

const char* const kAlternativeLines[] = {"Ak", "Vus", "Kus"};

// -1.0 for an empty input, else its number.
double NumberOrEmpty(GUIMAN& r, const char* key, int group) {
  return r.GetText(key, group).isEmpty() ? -1.0 : r.GetNumber(key, group);
}

void ShowAll(TForm1& form, std::initializer_list<const char*> names, bool show) {
  for (const char* n : names) form.Get<TControl>(n).SetVisible(show);
}

void SetAmountMode(TForm1& form, int task, int v, int mode) {
  const VariantControls& c = kVariantControls[v];
  form.Get<TPanel>(c.amountPanel).SetCaption(mode == 1 ? "Abs" : "%");
  Global.AmountMode[task][v] = mode;
  ShowAll(form, {c.stepButton, c.stepEdit}, mode != 1);
}

}  // namespace

void ResetTaskParams(TForm1& form, int t) {
  form.TaskVat[t][1] = form.VatDefaults[t][0];
  form.TaskVat[t][0] = form.VatDefaults[t][1];
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    D_VARIANT& p = form.Variants[t][v];
    p.NumSpl = 0;
    p.Perioda = 0;
    p.PrPo = form.TimingDefaults[t];
    p.Zh = -1.0;
    p.ProdH = -1.0;
    p.TypSpl = 0;
    p.DphSpl = TaskInstalmentVat(form, t);
    p.ProdHDph = form.VatDefaults[t][3];
    p.RefSaz = 0;
    if (t == TASK_FL) {
      p.DphFl = 0;
      int code = 0;
      p.UrOdlDph = TextToNumber(Global.StartDefaults[1 + v], code, 1);
    }
    for (D_ALTINPUT& a : form.AltInputs[t][v]) a.DownPayment = a.BaseRate = a.ClientRate = -1.0;
  }
}

void InputsToParams(TForm1& form, int t) {
  GUIMAN& r = *form.InputRegistry;
  form.TaskVat[t][1] = r.GetNumber("PoplDph", INPUTGROUP_COMMON);
  form.TaskVat[t][0] = r.GetNumber("DphPoj", INPUTGROUP_COMMON);
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    D_VARIANT& p = form.Variants[t][v];
    p.NumSpl = r.GetNumber("NumSpl", v);
    p.Perioda = r.GetNumber("Perioda", v);
    p.DobaSpl = r.GetNumber("DobaSpl", v);
    p.PrPo = r.GetNumber("PrPo", v);
    p.CsplDph = r.GetNumber("CsplDph", v);
    p.UrOdlDph = r.GetNumber("UrOdlDph", v);
    p.Zh = NumberOrEmpty(r, "Zh", v);
    p.ProdH = NumberOrEmpty(r, "ProdH", v);
    p.TypSpl = r.GetNumber("TypSpl", v);
    p.ProdHDph = r.GetNumber("ProdHDph", v);
    p.DphSpl = r.GetNumber("DphSpl", v);
    p.RefSaz = r.GetNumber("RefSaz", v);
    if (t == TASK_FL) p.DphFl = r.GetNumber("DphFl", v);
    p.AmountMode = form.Get<TPanel>(kVariantControls[v].amountPanel).Caption() == "%" ? 0 : 1;
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
      D_ALTINPUT& in = form.AltInputs[t][v][a];
      double* fields[3] = {&in.DownPayment, &in.BaseRate, &in.ClientRate};
      for (int line = 1; line <= 3; ++line)
        *fields[line - 1] = r.GetTextAt(v, line, a).isEmpty() ? -1.0 : r.GetNumberAt(v, line, a);
      // Stored is the rate the user typed, not one a subvention search showed.
      const D_ALTERNATIVE& R = form.Alternatives[t][v][a];
      if (R.FoundRateShown && in.BaseRate >= 0) in.BaseRate = R.EnteredBaseRate;
      in.BaseRateCopy = in.BaseRate;
    }
  }
}

void ParamsToInputs(TForm1& form, int t) {
  GUIMAN& r = *form.InputRegistry;
  form.InputsReady = 0;
  Global.SuppressChange = 1;
  r.SetNumber("PoplDph", INPUTGROUP_COMMON, form.TaskVat[t][1], "%.0lf", 1);
  r.SetNumber("DphPoj", INPUTGROUP_COMMON, form.TaskVat[t][0], "%.0lf", 1);
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    const D_VARIANT& p = form.Variants[t][v];
    if (p.NumSpl <= 0) r.SetText("NumSpl", v, "");
    else r.SetNumber("NumSpl", v, p.NumSpl, "%.0lf", 1);
    r.SetNumber("Perioda", v, p.Perioda, "%.0lf", 1);
    if (t == TASK_FL) r.SetNumber("DobaSpl", v, p.DobaSpl, "%.0lf", 1);
    r.SetNumber("PrPo", v, p.PrPo, "%.0lf", 1);
    r.SetNumber("CsplDph", v, p.CsplDph, "%.0lf", 1);
    r.SetNumber("UrOdlDph", v, p.UrOdlDph, "%.2lf", 1);
    if (p.Zh < 0) r.SetText("Zh", v, "0");
    else r.SetNumber("Zh", v, p.Zh, "%.2lf", 1);
    if (p.ProdH < 0) r.SetText("ProdH", v, "");
    else r.SetNumber("ProdH", v, p.ProdH, "%.2lf", 1);
    r.SetNumber("TypSpl", v, p.TypSpl, "%.2lf", 1);
    r.SetNumber("ProdHDph", v, p.ProdHDph, "%.2lf", 1);
    r.SetNumber("DphSpl", v, p.DphSpl, "%.2lf", 1);
    r.SetNumber("RefSaz", v, p.RefSaz, "%.2lf", 1);
    if (t == TASK_FL) r.SetNumber("DphFl", v, p.DphFl, "%.0lf", 1);
    SetAmountMode(form, t, v, p.AmountMode == 1 ? 1 : 0);
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
      const D_ALTINPUT& in = form.AltInputs[t][v][a];
      const double values[3] = {in.DownPayment, in.BaseRate, in.ClientRate};
      for (int line = 1; line <= 3; ++line) {
        if (values[line - 1] < 0) r.SetTextAt(v, line, a, "");
        else r.SetNumberAt(v, line, a, values[line - 1], "%.2lf", 1);
      }
      form.Alternatives[t][v][a].EnteredBaseRate = in.BaseRate < 0 ? -1.0 : in.BaseRateCopy;
      form.Alternatives[t][v][a].FoundRateShown = false;
    }
  }
  MirrorVariantOneVat(form);
  if (t == TASK_FL) ShowVatPaymentControls(form);
  // The period constants while the change rows are still quiet: a lease term
  // longer than the instalments rewrites a zero residual as "0", and that
  // rewrite's change row would give an emptied selling price the 1 of a
  // residual the user typed as 0.
  for (int v = 0; v < VARIANT_COUNT; ++v) CPeriods(form, v);
  form.InputsReady = 1;
  Global.SuppressChange = 0;
  RecomputeAll(form);
}

void CopyTaskData(TForm1& form, int t, int s) {
  if (t == s) return;
  form.TaskVat[t][0] = form.TaskVat[s][0];
  form.TaskVat[t][1] = form.TaskVat[s][1];
  const bool credit = t == TASK_UV || s == TASK_UV;
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    D_VARIANT& p = form.Variants[t][v];
    p = form.Variants[s][v];
    p.CsplDph = p.UrOdlDph = p.DphFl = 0;
    p.Zh = 0;
    if (credit) {
      p.ProdH = 0;
      // A loan bears no VAT on its instalments and a lease does, so neither
      // takes the other's choices: the target starts with its own.
      p.DphSpl = TaskInstalmentVat(form, t);
      p.ProdHDph = form.VatDefaults[t][3];
    }
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) form.AltInputs[t][v][a] = form.AltInputs[s][v][a];
  }
}

int TaskInstalmentVat(const TForm1& form, int t) {
  const int preset = form.VatDefaults[t][2];
  return preset >= 0 ? preset : t == TASK_UV ? 0 : 2;
}

void ShowTaskInstalmentVat(TForm1& form, int t) {
  for (int v = 0; v < VARIANT_COUNT; ++v)
    form.InputRegistry->SetNumber("DphSpl", v, form.Variants[t][v].DphSpl, "%.0lf", 0);
  MirrorVariantOneVat(form);
}

void MirrorVariantOneVat(TForm1& form) {
  const struct {
    const char *own, *mirrors[2];
  } boxes[] = {{"ComboBox15", {"ComboBox19", "ComboBox24"}}, {"ComboBox32", {"ComboBox36", "ComboBox37"}}};
  const int previous = Global.SuppressChange;
  Global.SuppressChange = 1;
  for (const auto& b : boxes)
    for (const char* mirror : b.mirrors) {
      form.Get<TComboBox>(mirror).SetItemIndex(form.Get<TComboBox>(b.own).ItemIndex());
      form.Get<TComboBox>(mirror).SetEnabled(false);
    }
  Global.SuppressChange = previous;
}

int CountActiveVariants(TForm1& form, int t) {
  int n = 0;
  for (const D_VARIANT& v : form.Variants[t]) n += v.NumSpl > 0 ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- task view

namespace {

enum class Act { Show, Hide, Keep };

// One row of the task table: the controls and what each task does with them.
struct TaskRow {
  std::vector<const char*> controls;
  Act acts[TASK_COUNT];
};

void Apply(TForm1& form, const TaskRow& row, int t) {
  if (row.acts[t] == Act::Keep) return;
  for (const char* n : row.controls) form.Get<TControl>(n).SetVisible(row.acts[t] == Act::Show);
}

void ApplyTaskControls(TForm1& form, int t) {
  const Act S = Act::Show, H = Act::Hide;
  if (t == TASK_FL) ShowAll(form, {"SpeedButton135", "SpeedButton152"}, false);
  for (const char* e : {"Edit26", "Edit51", "Edit74"}) form.Get<TEdit>(e).SetShowHint(t == TASK_OL);
  Apply(form, {{"Panel5", "ComboBox1"}, {S, S, H}}, t);
  Apply(form, {{"Panel10"}, {H, H, S}}, t);
  if (t == TASK_OL) form.Get<TPanel>("Panel211").SetVisible(false);
  if (t == TASK_UV) form.Get<TPanel>("Panel211").SetVisible(form.Get<TCheckBox>("CheckBox3").Checked());
  Apply(form, {{"ComboBox28"}, {H, H, S}}, t);
  Apply(form, {{"ComboBox43", "SpeedButton87"}, {S, S, H}}, t);
  Apply(form, {{"ComboBox31", "SpeedButton88"}, {H, H, S}}, t);
  Apply(form, {{"ComboBox27", "Edit42", "Label42", "SpeedButton104"}, {H, S, H}}, t);
  // The VAT boxes take the task's fixed items only where the task's records
  // hold no choice of their own, so a saved or switched-back task computes
  // with the VAT it had.
  if (form.TaskVat[t][0] < 0) form.Get<TComboBox>("ComboBox9").SetItemIndex(0);
  const char* const instalmentVat[VARIANT_COUNT] = {"ComboBox15", "ComboBox19", "ComboBox24"};
  for (int v = 0; v < VARIANT_COUNT; ++v)
    if (form.Variants[t][v].DphSpl < 0)
      form.Get<TComboBox>(instalmentVat[v]).SetItemIndex(TaskInstalmentVat(form, t));
  MirrorVariantOneVat(form);
  Apply(form, {{"Label12", "Edit25", "Label46", "Edit50", "Label59", "Edit73"}, {S, S, H}}, t);
  Apply(form,
        {{"Label17", "Edit26", "SpeedButton123", "SpeedButton151", "Label51", "Edit51", "SpeedButton135",
          "SpeedButton152", "Label64", "Edit74", "SpeedButton146", "SpeedButton153"},
         {H, S, H}},
        t);
  for (const char* e : {"Edit26", "Edit51", "Edit74"}) form.Get<TEdit>(e).SetReadOnly(t == TASK_OL);
  Apply(form,
        {{"Label21", "Edit27", "SpeedButton122", "Label50", "Edit52", "SpeedButton131", "Label63", "Edit75",
          "SpeedButton142"},
         {S, S, H}},
        t);
  form.UpdateDownPaymentCaptions();
  Apply(form,
        {{"Label20", "ComboBox32", "SpeedButton126", "Label52", "ComboBox36", "SpeedButton139", "Label65", "ComboBox37",
          "SpeedButton150"},
         {H, H, H}},
        t);
  Apply(form,
        {{"SpeedButton18", "SpeedButton19", "SpeedButton20", "SpeedButton21", "SpeedButton22", "SpeedButton26",
          "SpeedButton27", "SpeedButton28", "SpeedButton29", "SpeedButton30", "SpeedButton33", "SpeedButton34",
          "SpeedButton35", "SpeedButton36", "SpeedButton37"},
         {S, S, S}},
        t);
  Apply(form, {{"ComboBox40", "SpeedButton121", "ComboBox41", "SpeedButton132", "ComboBox42", "SpeedButton143"}, {S, H, H}},
        t);
  Apply(form,
        {{"Label15", "Edit54", "SpeedButton124", "Label53", "Edit76", "SpeedButton136", "Label66", "Edit77",
          "SpeedButton147"},
         {S, H, H}},
        t);
  TEdit& vatInstalment1 = form.Get<TEdit>("Edit54");
  if (t == TASK_FL) form.ShowVatDeferralRow(&vatInstalment1);
  else ShowAll(form, {"Label16", "SpeedButton125", "Edit94"}, false);
  if (t == TASK_UV) form.ShowVatDeferralRow(&vatInstalment1);
  Apply(form, {{"Label54", "Edit95", "SpeedButton137"}, {S, H, H}}, t);
  if (t == TASK_FL) {
    form.ShowVatDeferralRow(&form.Get<TEdit>("Edit77"));
    ShowVatPaymentControls(form);
  } else {
    ShowAll(form, {"Label67", "SpeedButton148", "Edit96"}, false);
  }
  Apply(form, {{"ComboBox9", "Label38", "Label75", "SpeedButton91"}, {S, S, S}}, t);
}

// The leasing computation reads its base from the two hidden checks, which a
// reset or a loaded file may set apart from the box; the box is what the user
// sees, so the checks take its choice.
void FollowZeroInstalmentBase(TForm1& form) {
  const int item = form.Get<TComboBox>("ComboBox43").ItemIndex();
  if (item != 0 && item != 1) return;
  form.Get<TCheckBox>("CheckBox1").SetChecked(item == 0);
  form.Get<TCheckBox>("CheckBox2").SetChecked(item == 1);
}

}  // namespace

void ApplyTask(TForm1& form, int t) {
  if (t < TASK_FL || t > TASK_UV) return;
  Global.SuppressChange = 1;
  for (TStringGrid* g : form.VariantGrids)
    if (g)
      for (int c = 2; c <= 6; ++c) g->SetCell(c, 0, "");
  form.ShowInsuredRangeEdits(form.Get<TComboBox>("ComboBox46").ItemIndex());
  for (int v = 0; v < VARIANT_COUNT; ++v) SetAmountMode(form, t, v, 0);
  for (int v = 0; v < VARIANT_COUNT; ++v)
    if (form.Variants[t][v].AmountMode == 1) SetAmountMode(form, t, v, 1);
  ApplyTaskControls(form, t);
  FollowZeroInstalmentBase(form);
  // The VAT boxes may have been set without their change events.
  form.ShowVatRateLabels();
  Global.SuppressChange = 0;
  TComboBox& taskBox = form.Get<TComboBox>("ComboBox22");
  taskBox.SetItemIndex(t);
  form.Get<TTabSheet>("TabSheet1").SetCaption(taskBox.Text());
  CRefreshVariants(form);
  for (int v = 0; v < VARIANT_COUNT; ++v) form.UpdateVariantButtons(v);
  SetTaskPanelHeights(form, t);
}

void SetTaskPanelHeights(TForm1& form, int t) {
  if (t < TASK_FL || t > TASK_UV) return;
  for (const char* p : {"Panel11", "Panel14", "Panel16"}) form.Get<TPanel>(p).SetHeight(t == TASK_UV ? 78 : 104);
}

void ShowVatPaymentControls(TForm1& form) {
  if (form.Task != TASK_FL) return;
  struct Row {
    const char* box;
    const char* instalmentLabel;
    const char* instalmentEdit;
    const char* instalmentMark;
    const char* interestLabel;
    const char* interestMark;
    const char* interestEdit;
  };
  const Row rows[VARIANT_COUNT] = {
      {"ComboBox40", "Label15", "Edit54", "SpeedButton124", "Label16", "SpeedButton125", "Edit94"},
      {"ComboBox41", "Label53", "Edit76", "SpeedButton136", "Label54", "SpeedButton137", "Edit95"},
      {"ComboBox42", "Label66", "Edit77", "SpeedButton147", "Label67", "SpeedButton148", "Edit96"},
  };
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    const Row& r = rows[v];
    const int item = form.Get<TComboBox>(r.box).ItemIndex();
    if (item < 0) {
      if (v == VARIANT_COUNT - 1) return;
      continue;
    }
    if (item == 0) {
      ShowAll(form, {r.instalmentLabel, r.instalmentEdit, r.instalmentMark}, true);
      form.ShowVatDeferralRow(&form.Get<TEdit>(r.instalmentEdit));
    } else {
      ShowAll(form, {r.instalmentLabel, r.instalmentEdit, r.instalmentMark, r.interestLabel, r.interestMark, r.interestEdit},
              false);
    }
    if (v == Global.Variant) ShowAll(form, {"ComboBox9", "Label38", "Label75", "SpeedButton91"}, item != 0);
  }
}

void RecomputeAll(TForm1& form) {
  if (form.InputsReady == 0) return;
  GUIMAN& r = *form.InputRegistry;
  const String price = r.GetText("PcMp", INPUTGROUP_COMMON);
  const bool usable = !price.isEmpty() && r.GetNumber("PcMp", INPUTGROUP_COMMON) >= 1000;
  for (const char* b : {"SpeedButton167", "SpeedButton168", "SpeedButton2"}) form.Get<TSpeedButton>(b).SetEnabled(usable);
  if (!usable) {
    for (const char* e : {"Edit3", "Edit4", "Edit5"}) form.Get<TEdit>(e).SetText("");
    for (int v = 0; v < VARIANT_COUNT; ++v)
      for (int a = 0; a < ALTERNATIVE_COUNT; ++a) CMarkUncomputable(form, v, a);
  } else {
    CPrices(form);
  }
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    const bool counted = !r.GetText("NumSpl", v).isEmpty() && r.GetNumber("NumSpl", v) != 0;
    form.RequiredMarks[v]->SetEnabled(counted);
    if (!counted) {
      r.SetText("DobaSpl", v, "");
      for (int a = 0; a < ALTERNATIVE_COUNT; ++a) CMarkUncomputable(form, v, a);
    }
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
      const bool down = !r.GetTextAt(v, 1, a).isEmpty();
      form.RequiredMarks[3 + 5 * v + a]->SetEnabled(down);
      const bool rate = !r.GetTextAt(v, 2, a).isEmpty();
      form.RequiredMarks[18 + 5 * v + a]->SetEnabled(rate);
      if (!rate) r.SetTextAt(v, 3, a, "");
      if (!down || !rate) CMarkUncomputable(form, v, a);
    }
  }
  for (int v = 0; v < VARIANT_COUNT; ++v) CVariant(form, v);
}
