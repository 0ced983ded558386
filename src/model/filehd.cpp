#include "model/filehd.h"

#include "calc/comput.h"
#include "model/glob.h"
#include "model/pseting.h"
#include "model/tasks.h"
#include "platform/gui/dialogs.h"
#include "ui/main.h"
#include "util/convf.h"
#include "util/dtfce.h"
#include "util/idfile.h"

#include <climits>
#include <cstdlib>
#include <cmath>
#include <utility>
#include <vector>

const char* const CALCFILE_VERSION_KEY = "COMPRTDAT-1";

namespace {

// ---------------------------------------------------------------- the lines

// How a common line is written and read.
enum class Common {
  Control,          // the value of the named control
  SubsidyPosition,  // the subsidy up-down's position, also shown as a percentage
  RateDirection,
  Reserved,         // always "GGG"; readers skip it
};

struct CommonLine {
  const char* key;
  int index;
  const char* control;
  Common kind = Common::Control;
};

// In file order. The order matters to readers: a key finds the first line
// that contains it, so COM-1 stands before COM-10 to COM-19.
const CommonLine kCommonLines[] = {
    {"COM", 1, "Edit1"},        {"COM", 2, "DateTimePicker1"},
    {"COM", 3, "ComboBox1"},    {"COM", 4, "CheckBox3"},
    {"COM", 5, "UpDown2", Common::SubsidyPosition},
    {"COM", 6, "ComboBox28"},   {"COM", 7, "ComboBox2"},
    {"COM", 8, "Edit2"},        {"COM", 9, "ComboBox4"},
    {"COM", 10, nullptr, Common::RateDirection},
    {"COM", 11, "ComboBox3"},   {"COM", 12, "CheckBox1"},
    {"COM", 13, "CheckBox2"},   {"COM", 14, "Edit6"},
    {"COM", 15, "ComboBox5"},   {"COM", 16, "Edit7"},
    {"COM", 17, "ComboBox7"},   {"COM", 18, "Edit8"},
    {"COM", 19, "ComboBox6"},   {"COM", 20, "Edit9"},
    {"COM", 21, "Edit46"},      {"COM", 22, nullptr, Common::Reserved},
    {"COM", 23, "Edit10"},      {"COM", 24, "ComboBox27"},
    {"COM", 25, "Edit43"},      {"COM", 26, "Edit11"},
    {"COM", 27, "Edit12"},      {"COM", 28, "ComboBox10"},
    {"COM", 29, "ComboBox11"},  {"COM", 30, "ComboBox12"},
    {"COM", 31, "ComboBox13"},  {"COM", 32, "ComboBox45"},
    {"COM", 33, "ComboBox46"},  {"COM", 34, "Edit101"},
    {"COM", 35, "Edit102"},     {"COMNULSP", 1, "ComboBox43"},
    {"COMVLZDR", 1, "ComboBox31"}, {"COMZR", 1, "ComboBox38"},
    {"COMSP", 1, "ComboBox39"}, {"COMZAJ", 1, "CheckListBox1"},
    {"COMPOSK", 1, "ComboBox29"}, {"COMZPR", 1, "ComboBox30"},
    {"COMPRTKUS", 1, "CheckBox4"}, {"COMPRTLOG", 1, "ComboBox44"},
    {"COMPRTSWAP", 1, "Edit100"}, {"COMPRTDAT", 1, "DateTimePicker2"},
};

const char* const kReservedValue = "GGG";
// The file's form of a control's value (the index of a box, not its text);
// made once, as every line of every load passes it.
const String kFileMode = "D";

// The fee and insurance VAT choices of each task: index 1 the fee, index 2 the insurance.
const char* const kTaskVatKeys[TASK_COUNT] = {"COMFL", "COMOL", "COMUV"};
constexpr int kFeeVat = 1;
constexpr int kInsuranceVat = 0;

// The VAT-deferral inputs of financial leasing's variants, which the
// parameter records do not carry through the file.
struct VatDeferralLine {
  const char* key;
  const char* control;
  double D_VARIANT::*field;
  int variant;
};
const VatDeferralLine kVatDeferralLines[] = {
    {"FLCSPL1", "Edit54", &D_VARIANT::CsplDph, 0},        {"FLCSPL2", "Edit76", &D_VARIANT::CsplDph, 1},
    {"FLCSPL3", "Edit77", &D_VARIANT::CsplDph, 2},        {"FLURDPH1", "Edit94", &D_VARIANT::UrOdlDph, 0},
    {"FLURDPH2", "Edit95", &D_VARIANT::UrOdlDph, 1},      {"FLURDPH3", "Edit96", &D_VARIANT::UrOdlDph, 2},
    {"FLSUBTASK1", "ComboBox40", &D_VARIANT::DphFl, 0},   {"FLSUBTASK2", "ComboBox41", &D_VARIANT::DphFl, 1},
    {"FLSUBTASK3", "ComboBox42", &D_VARIANT::DphFl, 2},
};

// The insurance calculator's inputs: a whole number or an amount each.
struct InsCalcLine {
  const char* key;
  int D_GLOBAL::*whole;
  double D_GLOBAL::*amount;
};
const InsCalcLine kInsCalcLines[] = {
    {"X0TypC", &D_GLOBAL::InsCalcBase, nullptr},   {"X0Dph", &D_GLOBAL::InsCalcVat, nullptr},
    {"X0Pp", &D_GLOBAL::InsCalcUnit, nullptr},     {"X0Saz", nullptr, &D_GLOBAL::InsCalcRate},
    {"X0Pst", nullptr, &D_GLOBAL::InsCalcAge},     {"X0Pri", nullptr, &D_GLOBAL::InsCalcExtra},
    {"X0Ku", nullptr, &D_GLOBAL::InsCalcKurz},     {"X1Zp", nullptr, &D_GLOBAL::InsCalcAmount},
    {"X1Saz", nullptr, &D_GLOBAL::InsCalcSurcharge},
};

// The nine stored fields of a variant line; the tenth value is the amount mode.
struct VariantField {
  double D_VARIANT::*field;
  const char* format;
};
const VariantField kVariantFields[] = {
    {&D_VARIANT::NumSpl, "%.0lf"}, {&D_VARIANT::Perioda, "%.0lf"}, {&D_VARIANT::PrPo, "%.0lf"},
    {&D_VARIANT::Zh, "%.2lf"},     {&D_VARIANT::ProdH, "%.2lf"},   {&D_VARIANT::TypSpl, "%.0lf"},
    {&D_VARIANT::DphSpl, "%.0lf"}, {&D_VARIANT::ProdHDph, "%.0lf"}, {&D_VARIANT::RefSaz, "%.0lf"},
};
constexpr int kVariantValues = 10;

double D_ALTINPUT::*const kAlternativeFields[] = {&D_ALTINPUT::DownPayment, &D_ALTINPUT::BaseRate,
                                                  &D_ALTINPUT::ClientRate};
constexpr int kAlternativeValues = 3;

// The block codes of the schedule keys: [task][0] the principal schedule
// (block 2 x task), [task][1] the instalment schedule (block 2 x task + 1).
const char* const kScheduleCodes[TASK_COUNT][2] = {{"1", "2"}, {"11", "12"}, {"21", "22"}};

// The keys of the task blocks, built once: a load looks each of them up.
enum ScheduleList { kAmounts, kRows, kScheduleLists };
struct TaskKeys {
  String variant[TASK_COUNT];
  String alternative[TASK_COUNT][VARIANT_COUNT];
  String schedule[TASK_COUNT][2][kScheduleLists][VARIANT_COUNT];
};

const TaskKeys& Keys() {
  static const TaskKeys keys = [] {
    TaskKeys k;
    const char* const lists[kScheduleLists] = {"V", "R"};
    for (int t = 0; t < TASK_COUNT; ++t) {
      k.variant[t] = "T" + String::number(t) + "V";
      for (int v = 0; v < VARIANT_COUNT; ++v) {
        k.alternative[t][v] = k.variant[t] + String::number(v);
        for (int block = 0; block < 2; ++block)
          for (int list = 0; list < kScheduleLists; ++list)
            k.schedule[t][block][list][v] = "SP" + String(kScheduleCodes[t][block]) + lists[list] + String::number(v);
      }
    }
    return k;
  }();
  return keys;
}

const String& VariantKey(int task) { return Keys().variant[task]; }
const String& AlternativeKey(int task, int variant) { return Keys().alternative[task][variant]; }
const String& ScheduleKey(int task, int block, ScheduleList list, int variant) {
  return Keys().schedule[task][block][list][variant];
}

const char* const kOlderVersion =
    "Soubor byl uložen starší verzí programu \n"
    "S touto verzí programu není kompatibilní \n"
    "Nelze jej načíst a zpracovat \n";
const char* const kCannotLoad = "Nelze jej načíst a zpracovat \n";
const char* const kOtherMasterData =
    "Po uložení tohoto souboru jste změnili nastavení\n"
    " parametrů !! Pokud jste změnili, nebo přesunuli\n"
    "parametry ovlivňující výpočet,tak to povede\n"
    "k odlišným výsledkům výpočtů !!\n\n"
    "Přesto načíst?";

const char* const kIncomplete =
    "Soubor kalkulace byl neúplný, zřejmě nebyl uložen celý.\n"
    "Načteny byly údaje, které obsahoval. Chybí:\n";
const char* const kIncompleteEnd = "\nChybějící údaje mají výchozí hodnoty.";
const char* const kTooManyDigits =
    "Soubor kalkulace obsahoval čísla s více než 15 platnými číslicemi, která nelze zadat.\n"
    "Nenačteny byly údaje:\n";
const char* const kTooManyDigitsEnd = "\nTyto údaje mají výchozí hodnoty.";
const char* const kTaskNames[TASK_COUNT] = {"Finanční leasing", "Operativní leasing", "Úvěr"};

// ---------------------------------------------------------------- values

String WholeText(double value) { return FormatNumber("%.0lf", 1, value); }
String AmountText(double value) { return FormatNumber("%.2lf", 1, value); }

double NumberOf(const String& value) {
  int code = 0;
  return TextToNumber(value, code, 1);
}

// Dates as day, month and year with the user's date separator.
String DateFormat() {
  String f = "dd/mm/yyyy";
  return f.replace('/', FormatSettings.DateSeparator);
}

TControl* ControlOf(TForm1& form, const char* name) { return &form.Get<TControl>(name); }

String VariantPartName(int t, int v) { return String(kTaskNames[t]) + ", varianta " + String::number(v + 1); }
String SchedulePartName(int t) { return String(kTaskNames[t]) + ", volitelné splátky a úmor"; }

// The caption of the label in front of a control, on its row.
String FieldName(TForm1& form, const TControl& control) {
  const TLabel* best = nullptr;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* label = dynamic_cast<const TLabel*>(form.Components(i));
    if (!label || label->Parent() != control.Parent() || label->Left() >= control.Left() ||
        std::abs(label->Top() - control.Top()) > 4)
      continue;
    if (!best || label->Left() > best->Left()) best = label;
  }
  return best ? best->Caption() : control.Name();
}

// The numbers of a load that no user could have typed: more digits than the
// input filter takes. They are not loaded, so nothing computes from them; the
// user is told which fields keep their defaults instead.
struct Refusals {
  QStringList fields;
  bool Fit(const String& value, const String& field) {
    if (FitsNumberInput(value)) return true;
    if (!fields.contains(field)) fields << field;
    return false;
  }
  bool AllFit(const TStringList& values, const String& field) {
    bool fit = true;
    for (int i = 0; i < values.Count(); ++i) fit = Fit(values[i], field) && fit;
    return fit;
  }
};

// The subject's name is the one edit of the file that holds a text, not a number.
bool HoldsNumber(const TControl& control) { return dynamic_cast<const TEdit*>(&control) && control.Name() != "Edit1"; }

// ---------------------------------------------------------------- saving

String CommonValue(TForm1& form, const CommonLine& line) {
  switch (line.kind) {
    case Common::Control: return ControlToText(form, ControlOf(form, line.control), kFileMode);
    case Common::SubsidyPosition: return WholeText(form.Get<TUpDown>(line.control).Position());
    case Common::RateDirection: return WholeText(form.RateDirection);
    case Common::Reserved: return kReservedValue;
  }
  return String();
}

void AddTaskBlock(TForm1& form, IDFILE& file, int t) {
  TStringList values, rows;
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    const D_VARIANT& p = form.Variants[t][v];
    values.Clear();
    for (const VariantField& f : kVariantFields) values.Add(FormatNumber(f.format, 1, p.*f.field));
    values.Add(WholeText(Global.AmountMode[t][v]));
    file.AddList(VariantKey(t), &values, v);
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
      values.Clear();
      for (auto field : kAlternativeFields) values.Add(AmountText(form.AltInputs[t][v][a].*field));
      file.AddList(AlternativeKey(t, v), &values, a);
    }
  }
  for (int block = 0; block < 2; ++block) {
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      values.Clear();
      rows.Clear();
      // Every row of the block: a thirty-year credit has user-set rows beyond 200.
      const SPLJ* schedule = form.Schedules[2 * t + block][v];
      for (int r = 0; r < SCHEDULE_ROWS; ++r) {
        if (schedule[r].UserSet != 1) continue;
        values.Add(AmountText(schedule[r].UserAmount));
        rows.Add(WholeText(r));
      }
      file.AddList(ScheduleKey(t, block, kAmounts, v), &values, 0);
      file.AddList(ScheduleKey(t, block, kRows, v), &rows, 0);
    }
  }
}

// ---------------------------------------------------------------- loading

// Computation and change handling stay off while a file fills the window,
// and are on again however the load ends.
class QuietWindow {
 public:
  explicit QuietWindow(TForm1& form) : form_(form) {
    form_.CalcEnabled = 0;
    Global.SuppressChange = 1;
  }
  ~QuietWindow() { Restore(); }
  QuietWindow(const QuietWindow&) = delete;
  QuietWindow& operator=(const QuietWindow&) = delete;
  void Restore() {
    form_.CalcEnabled = 1;
    Global.SuppressChange = 0;
  }

 private:
  TForm1& form_;
};

void LoadCommonLine(TForm1& form, const IDFILE& file, const CommonLine& line, Refusals& refused) {
  const String value = file.GetValue(line.key, 0, line.index);
  double number = 0;
  switch (line.kind) {
    case Common::Control: {
      TControl* control = ControlOf(form, line.control);
      if (!HoldsNumber(*control) || refused.Fit(value, FieldName(form, *control)))
        TextToControl(form, control, value, kFileMode);
      break;
    }
    case Common::SubsidyPosition:
      ReadNumberText(form, number, value);
      // The up-down holds the position within its range, and the percentage
      // shown and computed is the one it holds.
      form.Get<TUpDown>(line.control).SetPosition(WholeInRange(number));
      form.ShowSubsidyPercent();
      break;
    case Common::RateDirection:
      ReadNumberText(form, number, value);
      form.RateDirection = WholeInRange(number);
      break;
    case Common::Reserved: break;
  }
}

void LoadVatDeferralLine(TForm1& form, const IDFILE& file, const VatDeferralLine& line, Refusals& refused) {
  const String value = file.GetValue(line.key, 0, 1);
  TControl* control = ControlOf(form, line.control);
  if (!refused.Fit(value, FieldName(form, *control) + " (" + VariantPartName(TASK_FL, line.variant) + ")")) return;
  TextToControl(form, ControlOf(form, line.control), value, kFileMode);
  if (file.HasLine(line.key, 1)) form.Variants[TASK_FL][line.variant].*line.field = NumberOf(value);
}

// The parts of a calculation file, in the order the writer writes them, each
// with the key parts of its lines. The insurance calculator's lines are not
// among them: files from before the calculator are complete without them.
struct FilePart {
  String name;
  std::vector<std::pair<String, int>> lines;
};

std::vector<FilePart> FileParts() {
  std::vector<FilePart> parts;
  // A missing stamp has had its own question.
  FilePart common{"společné údaje kalkulace", {}};
  for (const CommonLine& line : kCommonLines) common.lines.push_back({line.key, line.index});
  parts.push_back(common);
  FilePart vat{"DPH poplatku a pojištění", {}};
  for (const char* key : kTaskVatKeys) vat.lines.insert(vat.lines.end(), {{key, 1}, {key, 2}});
  parts.push_back(vat);
  FilePart deferral{"odklad DPH finančního leasingu", {}};
  for (const VatDeferralLine& line : kVatDeferralLines) deferral.lines.push_back({line.key, 1});
  parts.push_back(deferral);
  for (int t = 0; t < TASK_COUNT; ++t) {
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      FilePart variant{VariantPartName(t, v), {{VariantKey(t), v}}};
      for (int a = 0; a < ALTERNATIVE_COUNT; ++a) variant.lines.push_back({AlternativeKey(t, v), a});
      parts.push_back(variant);
    }
    FilePart schedules{SchedulePartName(t), {}};
    for (int block = 0; block < 2; ++block)
      for (int v = 0; v < VARIANT_COUNT; ++v)
        for (ScheduleList list : {kAmounts, kRows}) schedules.lines.push_back({ScheduleKey(t, block, list, v), 0});
    parts.push_back(schedules);
  }
  return parts;
}

// The names of the parts of which the file lacks a line, in file order.
QStringList MissingParts(const IDFILE& file) {
  QStringList missing;
  for (const FilePart& part : FileParts())
    for (const auto& [key, index] : part.lines)
      if (!file.HasLine(key, index)) {
        missing << part.name;
        break;
      }
  return missing;
}

void LoadInsCalcLine(TForm1& form, const IDFILE& file, const InsCalcLine& line, Refusals& refused) {
  const String value = file.GetValue(line.key, 0, 1);
  // A file from before the calculator keeps the calculator's values.
  if (value == file.ErrorText || !refused.Fit(value, "kalkulačka pojištění")) return;
  if (line.whole) ReadIntegerText(form, Global.*line.whole, value);
  else ReadNumberText(form, Global.*line.amount, value);
}

// The rows a schedule's two lines name get their user-set amounts. Lines the
// writer never makes are passed over: a row list shorter than its amounts,
// and rows outside the block.
void LoadScheduleLines(TForm1& form, const IDFILE& file, int t, int block, int v, Refusals& refused) {
  TStringList amounts, rows;
  file.GetList(ScheduleKey(t, block, kAmounts, v), &amounts, 0);
  file.GetList(ScheduleKey(t, block, kRows, v), &rows, 0);
  if (rows.Count() < amounts.Count()) return;
  SPLJ* schedule = form.Schedules[2 * t + block][v];
  for (int i = 0; i < amounts.Count(); ++i) {
    if (!refused.Fit(amounts[i], SchedulePartName(t)) || !refused.Fit(rows[i], SchedulePartName(t))) continue;
    const double amount = NumberOf(amounts[i]);
    const double row = std::trunc(NumberOf(rows[i]));
    if (!(row >= 0 && row < SCHEDULE_ROWS)) continue;
    schedule[int(row)].UserSet = 1;
    schedule[int(row)].UserAmount = amount;
  }
}

// Reads one task's variants, alternatives and schedules; returns the sum of
// its variants' instalment counts. Variant and alternative lines with fewer
// values than the writer gives them are passed over.
double LoadTaskBlock(TForm1& form, const IDFILE& file, int t, Refusals& refused) {
  double instalments = 0;
  TStringList values;
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    const String part = VariantPartName(t, v);
    if (file.GetList(VariantKey(t), &values, v) && values.Count() >= kVariantValues && refused.AllFit(values, part)) {
      D_VARIANT& p = form.Variants[t][v];
      for (int i = 0; i < kVariantValues - 1; ++i) p.*kVariantFields[i].field = NumberOf(values[i]);
      p.AmountMode = WholeInRange(NumberOf(values[kVariantValues - 1]));
      Global.AmountMode[t][v] = p.AmountMode;
      instalments = std::trunc(instalments + p.NumSpl);
    }
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
      if (!file.GetList(AlternativeKey(t, v), &values, a) || values.Count() < kAlternativeValues) continue;
      if (!refused.AllFit(values, part)) continue;
      D_ALTINPUT& in = form.AltInputs[t][v][a];
      in.DownPayment = NumberOf(values[0]);
      in.BaseRate = in.BaseRateCopy = NumberOf(values[1]);
      form.Alternatives[t][v][a].EnteredBaseRate = in.BaseRate;
      in.ClientRate = NumberOf(values[2]);
    }
  }
  for (int block = 0; block < 2; ++block)
    for (int v = 0; v < VARIANT_COUNT; ++v) LoadScheduleLines(form, file, t, block, v, refused);
  return instalments;
}

}  // namespace

// ---------------------------------------------------------------- saving

namespace {

// The fields whose texts the file cannot hold, named as their hints name them.
QStringList FieldsLosingCharacters(TForm1& form) {
  QStringList fields;
  auto check = [&](const char* name) {
    auto* edit = dynamic_cast<TEdit*>(ControlOf(form, name));
    if (!edit || Windows1250Holds(edit->Text())) return;
    fields << (edit->Hint().isEmpty() ? String(name) : edit->Hint());
  };
  for (const CommonLine& line : kCommonLines)
    if (line.kind == Common::Control) check(line.control);
  for (const VatDeferralLine& line : kVatDeferralLines) check(line.control);
  return fields;
}

}  // namespace

int SaveCalculation(TForm1& form, const String& path) {
  if (!ConfirmLostCharacters(FieldsLosingCharacters(form))) return 0;
  IDFILE file;
  InputsToParams(form, form.Task);
  Global.ParamStamp = CurrentParamStamp();
  Global.FileStamp = Global.ParamStamp;
  file.AddValue("STP", Global.ParamStamp, 1);
  for (const CommonLine& line : kCommonLines) file.AddValue(line.key, CommonValue(form, line), line.index);
  for (int t = 0; t < TASK_COUNT; ++t) {
    file.AddValue(kTaskVatKeys[t], AmountText(form.TaskVat[t][kFeeVat]), 1);
    file.AddValue(kTaskVatKeys[t], AmountText(form.TaskVat[t][kInsuranceVat]), 2);
  }
  for (const VatDeferralLine& line : kVatDeferralLines)
    file.AddValue(line.key, ControlToText(form, ControlOf(form, line.control), kFileMode), 1);
  for (const InsCalcLine& line : kInsCalcLines)
    file.AddValue(line.key, line.whole ? IntegerToText(form, Global.*line.whole) : AmountToText(form, Global.*line.amount),
                  1);
  for (int t = 0; t < TASK_COUNT; ++t) AddTaskBlock(form, file, t);
  return file.Save(path, 1);
}

String ControlToText(TForm1&, TControl* control, const String& mode) {
  const bool shown = mode == "T";
  if (auto* edit = dynamic_cast<TEdit*>(control)) return edit->Text();
  if (auto* box = dynamic_cast<TComboBox*>(control)) return shown ? box->Text() : String::number(box->ItemIndex());
  if (auto* check = dynamic_cast<TCheckBox*>(control)) return shown ? check->Caption() : String(check->Checked() ? "1" : "0");
  if (auto* list = dynamic_cast<TCheckListBox*>(control)) {
    String flags;
    for (int i = 0; i < list->Items().Count(); ++i) flags += list->Checked(i) ? '1' : '0';
    return flags;
  }
  if (auto* picker = dynamic_cast<TDateTimePicker*>(control)) return FormatDateTime(DateFormat(), picker->Date());
  return "Error";
}

String AmountToText(TForm1&, double value) { return AmountText(value); }
String IntegerToText(TForm1&, int value) { return FormatInteger("%ld", value, 1); }

// ---------------------------------------------------------------- loading

int CheckCalculationFile(const String& path, IDFILE& file) {
  String refusal;
  try {
    file.Load(path, 0);
  } catch (const EEncodingError& e) {
    // Not older, only unreadable: the refusal says why.
    refusal = e.Message() + " \n" + kCannotLoad;
  } catch (const EFOpenError& e) {
    // A file that exists but cannot be read: its reason, then the refusal below.
    file.Lines.Clear();
    MessageDlg(e.Message(), mtError, mbOK);
  }
  Global.FileStamp = file.GetValue("STP", 0, -1);
  if (refusal.isEmpty() && file.GetValue(CALCFILE_VERSION_KEY, 0, -1) == file.ErrorText) refusal = kOlderVersion;
  if (!refusal.isEmpty()) {
    MessageDlg(refusal, mtError, mbCancel);
    return 0;
  }
  const bool otherStamp = Global.FileStamp == file.ErrorText || Global.FileStamp != CurrentParamStamp();
  if (otherStamp && MessageDlg(kOtherMasterData, mtConfirmation, mbYes | mbNo) != mrYes) return 0;
  return 1;
}

int ReadCalculationLines(TForm1& form, const IDFILE& file, QStringList* refusedFields) {
  QuietWindow quiet(form);
  Refusals refused;
  for (const CommonLine& line : kCommonLines) LoadCommonLine(form, file, line, refused);
  for (const VatDeferralLine& line : kVatDeferralLines) LoadVatDeferralLine(form, file, line, refused);
  for (int t = 0; t < TASK_COUNT; ++t) {
    for (const auto [index, slot] : {std::pair{1, kFeeVat}, std::pair{2, kInsuranceVat}}) {
      const String value = file.GetValue(kTaskVatKeys[t], 0, index);
      if (file.HasLine(kTaskVatKeys[t], index) && refused.Fit(value, "DPH poplatku a pojištění"))
        form.TaskVat[t][slot] = NumberOf(value);
    }
  }
  for (const InsCalcLine& line : kInsCalcLines) LoadInsCalcLine(form, file, line, refused);
  double instalments[TASK_COUNT] = {};
  for (int t = 0; t < TASK_COUNT; ++t) instalments[t] = LoadTaskBlock(form, file, t, refused);
  if (refusedFields) *refusedFields = refused.fields;
  // The first task that holds instalments is shown.
  for (int t = TASK_FL; t <= TASK_UV; ++t)
    if (instalments[t] > 0) return t;
  return Global.DefaultTask;
}

void LoadCheckedCalculation(TForm1& form, const IDFILE& file) {
  QStringList refused;
  form.Task = ReadCalculationLines(form, file, &refused);
  CInsuranceCurrency(form);
  ParamsToInputs(form, form.Task);
  ApplyTask(form, form.Task);
  // The file's dates and layout print, not those of the calculation before.
  form.ShowHandoverDay();
  Global.PrintDate = FormatDateTime("dd.mm.yyyy", form.Get<TDateTimePicker>("DateTimePicker2").Date());
  form.LoadLogos();
  // A file cut short still gives what it holds; the user learns what is missing.
  const QStringList missing = MissingParts(file);
  String warning;
  if (!missing.isEmpty()) warning = kIncomplete + missing.join('\n') + kIncompleteEnd;
  if (!refused.isEmpty()) {
    if (!warning.isEmpty()) warning += "\n\n";
    warning += kTooManyDigits + refused.join('\n') + kTooManyDigitsEnd;
  }
  if (!warning.isEmpty()) MessageDlg(warning, mtWarning, mbOK);
}

void LoadCalculation(TForm1& form, const String& path) {
  QuietWindow quiet(form);
  IDFILE file;
  if (CheckCalculationFile(path, file)) LoadCheckedCalculation(form, file);
}

void TextToControl(TForm1&, TControl* control, const String& value, const String& mode) {
  const bool missing = value == "Error";
  if (auto* edit = dynamic_cast<TEdit*>(control)) {
    edit->SetText(missing ? String() : value);
  } else if (auto* box = dynamic_cast<TComboBox*>(control)) {
    if (mode == "T") box->SetText(value);
    else box->SetItemIndex(missing ? 0 : WholeInRange(NumberOf(value)));
  } else if (auto* check = dynamic_cast<TCheckBox*>(control)) {
    check->SetChecked(value == "1");
  } else if (auto* list = dynamic_cast<TCheckListBox*>(control)) {
    // More flags than the list has items: not a value this program wrote.
    if (value.size() > list->Items().Count()) return;
    for (int i = 0; i < value.size(); ++i) list->SetChecked(i, value[i] == '1');
  } else if (auto* picker = dynamic_cast<TDateTimePicker*>(control)) {
    try {
      picker->SetDate(TextToDate(value, "E"));
    } catch (const EConvertError&) {
      picker->SetDate(Date());
    }
  }
}

int ReadNumberText(TForm1&, double& number, const String& value) {
  int code = 0;
  number = TextToNumber(value, code, 1);
  return code;
}

int ReadIntegerText(TForm1&, int& number, const String& value) {
  int code = 0;
  number = TextToInteger(value, code, 1);
  return code;
}
