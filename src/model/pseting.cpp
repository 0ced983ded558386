#include "model/pseting.h"

#include "model/glob.h"
#include "model/iniset.h"
#include "model/tasks.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/idfile.h"
#include "util/objgui.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// ---------------------------------------------------------------- input keys

struct CommonInput {
  const char* key;
  const char* control;
  int editClass;
};

const CommonInput kCommonInputs[] = {
    {"Predmet", "Edit1", 3},      {"PcMp", "Edit2", 3},         {"PcMpDph", "Edit3", 2},   {"PcMs", "Edit4", 2},
    {"PcMsDph", "Edit5", 2},      {"Kurz", "Edit6", 3},         {"ProvD", "Edit7", 2},     {"ProvZ", "Edit8", 2},
    {"Subv", "Edit9", 2},         {"ProvPu", "Edit46", 3},      {"ProvDE", "Edit43", 2},   {"SubvE", "Edit38", 2},
    {"Popl", "Edit10", 2},        {"ZPoj", "Edit11", 2},        {"SPoj", "Edit12", 2},     {"PojB", "Edit101", 2},
    {"PojE", "Edit102", 2},       {"Naj", "Edit42", 2},         {"PDot", "Edit53", 2},     {"Swap", "Edit100", 2},
    {"Odpis", "ComboBox1", 3},    {"Mp", "ComboBox2", 3},       {"Ms", "ComboBox3", 3},    {"DphPc", "ComboBox4", 3},
    {"ProvDI", "ComboBox5", 2},   {"SubvI", "ComboBox6", 2},    {"ProvZI", "ComboBox7", 2}, {"PoplDph", "ComboBox8", 2},
    {"DphPoj", "ComboBox9", 3},   {"C10", "ComboBox10", 2},     {"C11", "ComboBox11", 2},  {"C12", "ComboBox12", 2},
    {"C13", "ComboBox13", 2},     {"NajJ", "ComboBox27", 2},    {"ProG", "ComboBox28", 2}, {"Posky", "ComboBox29", 2},
    {"Zprc", "ComboBox30", 2},    {"UvZ", "ComboBox31", 2},     {"FL0s", "ComboBox43", 2}, {"C38", "ComboBox38", 2},
    {"C39", "ComboBox39", 2},     {"MenPoj", "ComboBox45", 2},  {"PojR", "ComboBox46", 2}, {"PcMsC", "CheckBox1", 2},
    {"PcMsDphC", "CheckBox2", 2}, {"DotYN", "CheckBox3", 2},    {"FixSpl", "CheckBox4", 2},
};

// One variant key with its control in each variant; a per-alternative key
// ("Ak", "Vus", "Kus") lists the five columns of each variant.
struct VariantInput {
  const char* key;
  int line;
  int editClass;
  std::vector<const char*> controls[VARIANT_COUNT];
};

const std::vector<VariantInput>& VariantInputs() {
  static const std::vector<VariantInput> inputs = {
      {"NumSpl", 0, 3, {{"Edit13"}, {"Edit48"}, {"Edit71"}}},
      {"DobaSpl", 0, 2, {{"Edit14"}, {"Edit49"}, {"Edit72"}}},
      {"Ak", 1, 3,
       {{"Edit15", "Edit16", "Edit17", "Edit18", "Edit19"},
        {"Edit56", "Edit57", "Edit58", "Edit59", "Edit55"},
        {"Edit79", "Edit80", "Edit81", "Edit82", "Edit78"}}},
      {"Vus", 2, 3,
       {{"Edit20", "Edit21", "Edit22", "Edit23", "Edit24"},
        {"Edit61", "Edit62", "Edit63", "Edit64", "Edit60"},
        {"Edit84", "Edit85", "Edit86", "Edit87", "Edit83"}}},
      {"Kus", 3, 2,
       {{"Edit28", "Edit29", "Edit30", "Edit31", "Edit32"},
        {"Edit66", "Edit67", "Edit68", "Edit69", "Edit70"},
        {"Edit89", "Edit90", "Edit91", "Edit92", "Edit93"}}},
      {"DobaPr", 0, 2, {{"Edit25"}, {"Edit50"}, {"Edit73"}}},
      {"Zh", 0, 3, {{"Edit26"}, {"Edit51"}, {"Edit74"}}},
      {"ProdH", 0, 3, {{"Edit27"}, {"Edit52"}, {"Edit75"}}},
      {"StepAk", 0, 3, {{"Edit37"}, {"Edit65"}, {"Edit88"}}},
      {"CsplDph", 0, 3, {{"Edit54"}, {"Edit76"}, {"Edit77"}}},
      {"UrOdlDph", 0, 3, {{"Edit94"}, {"Edit95"}, {"Edit96"}}},
      {"TypSpl", 0, 2, {{"ComboBox14"}, {"ComboBox18"}, {"ComboBox23"}}},
      {"DphSpl", 0, 3, {{"ComboBox15"}, {"ComboBox19"}, {"ComboBox24"}}},
      {"PrPo", 0, 3, {{"ComboBox16"}, {"ComboBox20"}, {"ComboBox25"}}},
      {"Perioda", 0, 3, {{"ComboBox17"}, {"ComboBox21"}, {"ComboBox26"}}},
      {"ProdHDph", 0, 3, {{"ComboBox32"}, {}, {}}},
      {"RefSaz", 0, 3, {{"ComboBox33"}, {"ComboBox34"}, {"ComboBox35"}}},
      {"DphFl", 0, 3, {{"ComboBox40"}, {"ComboBox41"}, {"ComboBox42"}}},
  };
  return inputs;
}

const char* const kVariantGrids[VARIANT_COUNT] = {"StringGrid1", "StringGrid2", "StringGrid3"};

// The "Údaj nutný výpočet" marks in entry order: the instalment counts, the
// down payments, then the base rates of every variant.
const char* const kRequiredMarks[REQUIRED_MARKS] = {
    "SpeedButton13", "SpeedButton38", "SpeedButton41",
    "SpeedButton3",  "SpeedButton42", "SpeedButton43", "SpeedButton44", "SpeedButton45",
    "SpeedButton7",  "SpeedButton50", "SpeedButton51", "SpeedButton52", "SpeedButton53",
    "SpeedButton10", "SpeedButton58", "SpeedButton59", "SpeedButton60", "SpeedButton61",
    "SpeedButton4",  "SpeedButton46", "SpeedButton47", "SpeedButton48", "SpeedButton49",
    "SpeedButton8",  "SpeedButton54", "SpeedButton55", "SpeedButton56", "SpeedButton57",
    "SpeedButton11", "SpeedButton62", "SpeedButton68", "SpeedButton69", "SpeedButton70",
};

// Inputs that are optional for the computation but shown in the highlight colour.
const char* const kOptionalColoured[] = {
    "Edit7",      "Edit8",      "Edit9",      "Edit10",     "ComboBox5",  "ComboBox6",  "ComboBox7",
    "ComboBox8",  "Edit11",     "Edit12",     "ComboBox10", "ComboBox11", "ComboBox12", "ComboBox13",
    "ComboBox38", "ComboBox39", "ComboBox14", "ComboBox18", "ComboBox23",
};

const char* const kHighlight = "0xff180000";

}  // namespace

void RegisterInputs(TForm1& form) {
  GUIMAN& r = *form.InputRegistry;
  for (const CommonInput& in : kCommonInputs)
    r.Register(INPUTGROUP_COMMON, &form.Get<TControl>(in.control), in.key, in.editClass, 0, 0);
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    for (const VariantInput& in : VariantInputs()) {
      const auto& controls = in.controls[v];
      if (in.line == 0) {
        if (!controls.empty()) r.Register(v, &form.Get<TControl>(controls[0]), in.key, in.editClass, 0, 0);
        continue;
      }
      for (int a = 0; a < ALTERNATIVE_COUNT; ++a)
        r.Register(v, &form.Get<TControl>(controls[size_t(a)]), String(in.key) + String::number(a + 1), in.editClass,
                   in.line, a);
    }
    form.VariantGrids[v] = &form.Get<TStringGrid>(kVariantGrids[v]);
  }
  for (int i = 0; i < REQUIRED_MARKS; ++i) form.RequiredMarks[i] = &form.Get<TSpeedButton>(kRequiredMarks[i]);
}

void SetInputColours(TForm1& form, int) {
  GUIMAN& r = *form.InputRegistry;
  r.SetColor(9, kHighlight);
  r.SetColor(8, kHighlight);
  for (int group : {INPUTGROUP_COMMON, INPUTGROUP_VARIANT1, INPUTGROUP_VARIANT2, INPUTGROUP_VARIANT3})
    r.ApplyGroupEditState(EDITMODE_NORMAL, group, -1);
  // The state pass enables every registered input, the mirrored VAT boxes too.
  MirrorVariantOneVat(form);
  for (const char* name : kOptionalColoured) r.SetControlColor(&form.Get<TControl>(name), kHighlight);
  form.Get<TComboBox>("ComboBox22").SetColor(TextToColor("0x008DC9FA"));
}

// ---------------------------------------------------------------- master data

namespace {

constexpr int kUnbounded = 0;

using Box = TComboBox* TForm1Design::*;

// One step of the load: a group whose first values become the items of its
// boxes, and whose further values fill the window's tables.
struct ListStep {
  const char* key;
  int bound;  // highest index read; kUnbounded reads until a line is missing
  std::vector<Box> boxes;
  std::function<void(TForm1&, int entry, const TStringList& values)> store;
  std::function<bool(TForm1&)> runs;
};

// Value n (1-based) of a list, or empty when the line is shorter.
String Value(const TStringList& values, int n) { return n >= 1 && n <= values.Count() ? values[n - 1] : String(); }

double Number(const TStringList& values, int n) {
  int code = 0;
  return TextToNumber(Value(values, n), code, 1);
}

// Text tables hold twenty entries; a longer group stops filling them there.
void StoreText(String (&table)[MASTER_TEXT_ENTRIES], int entry, const TStringList& values, int n) {
  if (entry >= 0 && entry < MASTER_TEXT_ENTRIES) table[entry] = Value(values, n);
}

template <class Table>
auto TextStore(Table member, int n) {
  return [member, n](TForm1& f, int entry, const TStringList& values) { StoreText(f.*member, entry, values, n); };
}

void RunListStep(TForm1& form, IDFILE& file, const ListStep& step) {
  if (step.runs && !step.runs(form)) return;
  // A group without a bound still ends at the tables' size when it fills one.
  const int bound = step.bound != kUnbounded ? step.bound : (step.store ? MASTER_TEXT_ENTRIES : 100000);
  TStringList values;
  // Boxes filled with the same items share them: a reload of a group holds
  // a long group once in the boxes, beside the list read anew.
  TStringList items;
  for (int n = 1; n <= bound; ++n) {
    // By the exact key, as the editor reads the groups: "DPH-1" is not "FLDPH-1".
    if (!ReadGroupLine(file, step.key, n, values) || values.Count() == 0) break;
    items.Add(values.At(0).toString());
    if (step.store) step.store(form, n - 1, values);
  }
  // Each box keeps the index it had chosen, or none when the list got shorter.
  for (Box box : step.boxes) (form.*box)->SetItems(items);
}

const std::vector<ListStep>& ListSteps() {
  static const std::vector<ListStep> steps = {
      {"DPH", 8,
       // Variants 2 and 3 mirror variant 1's choices by index, so their boxes
       // hold the same list.
       {&TForm1::ComboBox4, &TForm1::ComboBox9, &TForm1::ComboBox8, &TForm1::ComboBox15, &TForm1::ComboBox32,
        &TForm1::ComboBox19, &TForm1::ComboBox24, &TForm1::ComboBox36, &TForm1::ComboBox37},
       [](TForm1& f, int e, const TStringList& v) { f.VatRates[e] = Number(v, 2); }, nullptr},
      {"ODPS", 8, {&TForm1::ComboBox1},
       [](TForm1& f, int e, const TStringList& v) { f.GroupLeaseMonths[e] = Number(v, 2); },
       [](TForm1& f) { return f.ComboBox1->Visible(); }},
      {"MEN", kUnbounded, {&TForm1::ComboBox2, &TForm1::ComboBox3, &TForm1::ComboBox45}, nullptr, nullptr},
      {"RIZIZ", 18, {&TForm1::ComboBox38}, TextStore(&TCalcState::ZRiskTexts, 2), nullptr},
      {"POJF", 17, {&TForm1::ComboBox12, &TForm1::ComboBox39},
       [](TForm1& f, int e, const TStringList& v) {
         StoreText(f.InsurerTexts, e, v, 2);
         StoreText(f.InsurerLimits, e, v, 3);
       },
       nullptr},
      {"RIZI", 18, {&TForm1::ComboBox11}, TextStore(&TCalcState::SRiskTexts, 2), nullptr},
      {"SPU", kUnbounded, {&TForm1::ComboBox13}, TextStore(&TCalcState::DeductibleTexts, 2), nullptr},
      {"TYPP", 18, {&TForm1::ComboBox10}, TextStore(&TCalcState::InsuranceTypeTexts, 2), nullptr},
      {"TYPS", 18, {&TForm1::ComboBox14, &TForm1::ComboBox18, &TForm1::ComboBox23},
       TextStore(&TCalcState::InstalmentTypeTexts, 2), nullptr},
      {"POSK", kUnbounded, {&TForm1::ComboBox29},
       [](TForm1& f, int e, const TStringList& v) {
         StoreText(f.ProviderStreet, e, v, 2);
         StoreText(f.ProviderPostcode, e, v, 3);
         StoreText(f.ProviderTown, e, v, 4);
         StoreText(f.ProviderId, e, v, 5);
         StoreText(f.ProviderEmail, e, v, 6);
         StoreText(f.ProviderPhone, e, v, 7);
       },
       nullptr},
      {"PROG", 18, {&TForm1::ComboBox28}, TextStore(&TCalcState::ProgrammeTexts, 2), nullptr},
      {"NMJ", kUnbounded, {&TForm1::ComboBox27}, nullptr, [](TForm1& f) { return f.ComboBox28->Visible(); }},
      {"ZPRC", 18, {&TForm1::ComboBox30},
       [](TForm1& f, int e, const TStringList& v) {
         StoreText(f.ProcessorPhone, e, v, 2);
         StoreText(f.ProcessorEmail, e, v, 3);
       },
       nullptr},
      {"REFS", 18, {&TForm1::ComboBox33, &TForm1::ComboBox34, &TForm1::ComboBox35},
       TextStore(&TCalcState::RefRateTexts, 2), nullptr},
  };
  return steps;
}

void LoadStamp(IDFILE& file) {
  Global.ParamStamp = file.GetValue("STP", 0, -1);
  if (Global.ParamStamp != file.ErrorText) return;
  if (file.GetValue("DOT-1", 0, -1) == file.ErrorText) return;
  // A file from before the stamp gets one, once.
  file.AddValue("STP", "0", 0);
  file.Save(Global.ParamFile, 0);
  Global.ParamStamp = "0";
}

// A whole number of a preset line, or the fallback when the line is too
// short or the value is no number.
int PresetInt(const TStringList& values, int n, int fallback) {
  const String text = Value(values, n);
  if (text.isEmpty()) return fallback;
  int code = 0;
  const double v = TextToNumber(text, code, 1);
  return code == NUMCHECK_VALID ? WholeInRange(v) : fallback;
}

void LoadStartPresets(TForm1& form, IDFILE& file) {
  TStringList values;
  file.GetList("POSPUS", &values, 1);
  for (int t = 0; t < TASK_COUNT; ++t) form.TimingDefaults[t] = PresetInt(values, 1 + t, -1);
  int task = PresetInt(values, 4, TASK_FL);
  if (task < TASK_FL || task > TASK_UV) task = TASK_FL;
  TComboBox& taskBox = *form.ComboBox22;
  taskBox.SetItemIndex(task);
  Global.DefaultTask = task;
  form.Task = taskBox.ItemIndex() >= 0 ? taskBox.ItemIndex() : TASK_FL;
  for (TComboBox* box : {form.ComboBox16, form.ComboBox20, form.ComboBox25})
    box->SetItemIndex(form.TimingDefaults[form.Task]);
  Global.StartDefaults[0] = Value(values, 5);
  for (int v = 1; v <= 3; ++v) Global.StartDefaults[v] = Value(values, 6);
}

void LoadVatPresets(TForm1& form, IDFILE& file) {
  const struct {
    const char* key;
    int count;
  } lines[TASK_COUNT] = {{"FLDPH", 4}, {"OPLDPH", 4}, {"UVDPH", 3}};
  TStringList values;
  for (int t = 0; t < TASK_COUNT; ++t) {
    file.GetList(lines[t].key, &values, 1);
    for (int k = 0; k < lines[t].count; ++k) form.VatDefaults[t][k] = PresetInt(values, k + 1, -1);
  }
  TComboBox* const boxes[4] = {form.ComboBox8, form.ComboBox9, form.ComboBox15, form.ComboBox32};
  const int t = form.Task >= 0 && form.Task < TASK_COUNT ? form.Task : TASK_FL;
  for (int k = 0; k < 4; ++k) boxes[k]->SetItemIndex(form.VatDefaults[t][k]);
  MirrorVariantOneVat(form);
}

// A whole-number setting: the fallback when it is missing or not a whole number.
int WholeSetting(IDFILE& file, const char* key, int fallback, bool* found = nullptr) {
  const String text = file.GetValue(key, 0, -1);
  if (found) *found = false;
  if (text == file.ErrorText) return fallback;
  try {
    const int v = StrToInt(text.trimmed());
    if (found) *found = true;
    return v;
  } catch (const EConvertError&) {
    return fallback;
  }
}

// A step is one whole percent at most; anything else a hand-edited file
// holds counts as no step at all.
constexpr int kDefaultSubsidyStep = 10, kMostSubsidyStep = 100;
constexpr int kMostSubsidyPercent = 100;

void LoadSubsidyStep(TForm1& form, IDFILE& file) {
  bool found = false;
  int step = WholeSetting(file, "STEP-1", kDefaultSubsidyStep, &found);
  if (step < 1 || step > kMostSubsidyStep) {
    found = false;
    step = kDefaultSubsidyStep;
  }
  if (found) Global.SubsidyStep = step;
  form.UpDown2->SetIncrement(step);
}

void LoadSubsidyMaximum(TForm1& form, IDFILE& file) {
  bool found = false;
  const int dot = WholeInRange(WholeSetting(file, "DOT-1", 15, &found), 0, kMostSubsidyPercent);
  form.UpDown2->SetMax(found ? 100 * dot : 1500);
}

void LoadSubsidyPreset(TForm1& form, IDFILE& file) {
  const String text = file.GetValue("DOT1-1", 0, -1);
  int position = 200;
  if (text != file.ErrorText) {
    int code = 0;
    // 2,55 x 100 is 254,99999... in binary: the nearest hundredth is meant.
    position = WholeInRange(std::round(TextToNumber(text, code, 1) * 100.0));
  }
  form.UpDown2->SetPosition(position);
}

void LoadDepreciationRates(TForm1& form, IDFILE& file) {
  for (auto& group : form.DepreciationRates) group[0] = group[1] = 0.0;
  TStringList values;
  for (int n = 1; n <= 9; ++n) {
    if (!file.GetList("TODPR", &values, n) || values.Count() == 0) break;
    form.DepreciationRates[n - 1][0] = Number(values, 3);
    form.DepreciationRates[n - 1][1] = Number(values, 4);
  }
}

void LoadAgeCoefficients(IDFILE& file) {
  TStringList values;
  for (int n = 1; n <= AGECOEF_COUNT; ++n) {
    if (!file.GetList("KOEF", &values, n) || values.Count() == 0) break;
    int code = 0;
    Global.AgeCoefficients[n - 1].Years = TextToInteger(Value(values, 1), code, 1);
    Global.AgeCoefficients[n - 1].Coefficient = Number(values, 2);
  }
}

// The steps of a full load, in their order, each under the key a reload names.
struct LoadStep {
  const char* key;
  std::function<void(TForm1&, IDFILE&)> run;
};

const std::vector<LoadStep>& LoadSteps() {
  static const std::vector<LoadStep> steps = [] {
    std::vector<LoadStep> s;
    s.push_back({"STP", [](TForm1&, IDFILE& f) { LoadStamp(f); }});
    s.push_back({"POSPUS", LoadStartPresets});
    for (const ListStep& step : ListSteps())
      s.push_back({step.key, [&step](TForm1& form, IDFILE& f) { RunListStep(form, f, step); }});
    s.push_back({"DDPH", LoadVatPresets});
    s.push_back({"STEP-1", LoadSubsidyStep});
    s.push_back({"DOT-1", LoadSubsidyMaximum});
    s.push_back({"DOT1-1", LoadSubsidyPreset});
    s.push_back({"TODPR", LoadDepreciationRates});
    s.push_back({"KOEF", [](TForm1&, IDFILE& f) { LoadAgeCoefficients(f); }});
    return s;
  }();
  return steps;
}

}  // namespace

String CurrentParamStamp() {
  // Every calculation file is checked against the stamp, and the master
  // data seldom change between two loads: the stamp read last is kept for as
  // long as the file holds the same bytes.
  static QByteArray lastBytes;
  static String lastStamp;
  static bool stamped = false;  // as the empty file that lastBytes starts as
  if (!QFileInfo(Global.ParamFile).isFile()) return Global.ParamStamp;
  QFile f(Global.ParamFile);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return Global.ParamStamp;
  const QByteArray bytes = ReadToEnd(f);
  if (bytes != lastBytes) {
    IDFILE file;
    try {
      file.Lines.LoadFromBytes(bytes);
    } catch (const EEncodingError&) {
      // No stamp in a file the program cannot read.
    }
    lastStamp = file.GetValue("STP", 0, -1);
    stamped = lastStamp != file.ErrorText;
    lastBytes = bytes;
  }
  return stamped ? lastStamp : Global.ParamStamp;
}

String ParamFileRefusal() {
  if (!QFileInfo(Global.ParamFile).isFile()) return String();
  // Only the encoding is checked: the lines are read by the load that follows.
  QFile f(Global.ParamFile);
  // Unreadable for another reason: the load says so in its own words.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return String();
  try {
    RefuseUnreadable(ReadToEnd(f), Global.ParamFile);
  } catch (const EEncodingError& e) {
    return e.Message();
  }
  return String();
}

void LoadParamFile(IDFILE& file) {
  try {
    file.Load(Global.ParamFile, 0);
  } catch (const EEncodingError& e) {
    MessageDlg(e.Message(), mtError, mbOK);
  }
}

void LoadMasterData(TForm1& form) {
  IDFILE file;
  LoadParamFile(file);
  for (const LoadStep& step : LoadSteps()) step.run(form, file);
}

void ReloadMasterGroup(TForm1& form, IDFILE& file, const String& key) {
  for (const LoadStep& step : LoadSteps())
    if (key == step.key) {
      step.run(form, file);
      return;
    }
}

namespace {

QStringList ItemsOf(TComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.Items().Count(); ++i) items.append(box.Items().Get(i));
  return items;
}

// Where each item of the old list stands in the new one, -1 when it is gone:
// in its old place when its text is still there, else at the first item of
// that text. An item whose text is gone while its place holds a text the old
// list did not have was renamed there, and stays.
std::vector<int> ItemMoves(const QStringList& before, const QStringList& after) {
  QHash<String, int> first;
  for (int i = after.size() - 1; i >= 0; --i) first.insert(after[i], i);
  const QSet<String> old(before.begin(), before.end());
  std::vector<int> to(size_t(before.size()), -1);
  for (int i = 0; i < before.size(); ++i) {
    const String& text = before[i];
    if (i < after.size() && after[i] == text) to[size_t(i)] = i;
    else if (first.contains(text)) to[size_t(i)] = first.value(text);
    else if (i < after.size() && !old.contains(after[i])) to[size_t(i)] = i;
  }
  return to;
}

int Moved(const std::vector<int>& to, int index) {
  return index >= 0 && index < int(to.size()) ? to[size_t(index)] : index;
}

// The choices a task keeps in its records while another task is shown, by
// the group whose items they index.
struct StoredChoice {
  const char* group;
  double D_VARIANT::*field;
};
const StoredChoice kStoredChoices[] = {
    {"DPH", &D_VARIANT::DphSpl}, {"DPH", &D_VARIANT::ProdHDph}, {"TYPS", &D_VARIANT::TypSpl}, {"REFS", &D_VARIANT::RefSaz}};

void MoveStoredChoices(TForm1& form, const String& group, const std::vector<int>& to) {
  auto move = [&](double& index) { index = Moved(to, WholeInRange(index)); };
  for (int t = 0; t < TASK_COUNT; ++t) {
    if (group == "DPH")
      for (double& vat : form.TaskVat[t]) move(vat);
    for (D_VARIANT& variant : form.Variants[t])
      for (const StoredChoice& c : kStoredChoices)
        if (group == c.group) move(variant.*c.field);
  }
}

const ListStep* FindListStep(const String& key) {
  for (const ListStep& step : ListSteps())
    if (key == step.key) return &step;
  return nullptr;
}

// Reloads a list group; each box keeps the text it had chosen.
void ReloadListKeepingChoices(TForm1& form, IDFILE& file, const ListStep& step, std::vector<LostChoice>& lost) {
  TComboBox& first = *(form.*step.boxes.front());
  const QStringList before = ItemsOf(first);
  std::vector<int> chosen;
  for (Box box : step.boxes) chosen.push_back((form.*box)->ItemIndex());
  RunListStep(form, file, step);
  const std::vector<int> to = ItemMoves(before, ItemsOf(first));
  for (size_t i = 0; i < step.boxes.size(); ++i) {
    if (chosen[i] < 0 || chosen[i] >= before.size()) continue;
    TComboBox* box = form.*step.boxes[i];
    box->SetItemIndex(to[size_t(chosen[i])]);
    if (box->ItemIndex() < 0) lost.push_back({box, before[chosen[i]]});
  }
  MoveStoredChoices(form, step.key, to);
}

}  // namespace

std::vector<LostChoice> ReloadChangedMasterData(TForm1& form) {
  std::vector<LostChoice> lost;
  if (Global.ParamsChanged == 0 || !Global.ChangedGroups) return lost;
  IDFILE file;
  LoadParamFile(file);
  for (int i = 0; i < Global.ChangedGroups->Count(); ++i) {
    const String key = Global.ChangedGroups->Get(i);
    if (const ListStep* step = FindListStep(key)) ReloadListKeepingChoices(form, file, *step, lost);
    else ReloadMasterGroup(form, file, key);
  }
  return lost;
}
