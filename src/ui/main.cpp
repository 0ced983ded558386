#include "ui/main.h"

#include <algorithm>

#include "calc/annuity.h"
#include "calc/comput.h"
#include "calc/computsg.h"
#include "calc/dates.h"
#include "model/glob.h"
#include "model/pseting.h"
#include "model/tasks.h"
#include "reports/dm.h"
#include "util/convf.h"
#include "util/fdman.h"
#include "util/objgui.h"
#include "util/shell.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>

#include <cmath>

#ifndef ZEP_VERSION
#define ZEP_VERSION "0.0.0"
#endif

String ProductTitle() { return String("ZEP - Dorvanit ") + "verze " + ZEP_VERSION; }

namespace {

// The controls each variant's routines address.
struct VariantNames {
  int scheduleButtons;  // the first of five
  int vatButtons;       // the first of five
  const char* vatInstalment;
  const char* interestLabel;
  const char* interestMark;
  const char* interestEdit;
  const char* depreciationButton;
  const char* captionPanel;
  const char* unitPanel;
  const char* duration;
};
const VariantNames kVariants[VARIANT_COUNT] = {
    {18, 71, "Edit54", "Label16", "SpeedButton125", "Edit94", "SpeedButton151", "Panel15", "Panel24", "Edit14"},
    {26, 76, "Edit76", "Label54", "SpeedButton137", "Edit95", "SpeedButton152", "Panel141", "Panel143", "Edit49"},
    {33, 81, "Edit77", "Label67", "SpeedButton148", "Edit96", "SpeedButton153", "Panel181", "Panel183", "Edit72"},
};

String Button(int n) { return "SpeedButton" + String::number(n); }

// A rate preset by the master data, shown as a typed rate is: two decimals
// and the user's decimal mark. The raw text of "param.ini" has a point, which
// a Czech window would show once and any later rewrite of the input change.
String PresetRateText(const String& preset) {
  int code = 0;
  return FormatNumber("%.2lf", 1, TextToNumber(preset, code, 0));
}

}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  SetName("Form1");
  BuildMainDesign(*this, *this, *this, ProductTitle());
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnResize = [this](TObject* s) { FormResize(s); };
  DoCreate();
}

TForm1::~TForm1() = default;

// ---------------------------------------------------------------- life cycle

void TForm1::FormCreate(TObject*) { SetRoundedRegion(5, clGreen, 2); }

void TForm1::SetFirstChangeFlags(int value) {
  Edit53Seen = ComboBox9Seen = ComboBox4Seen = ComboBox3Seen = ComboBox1Seen = value;
  ComboBox45Seen = ComboBox46Seen = Edit101Seen = Edit102Seen = value;
}

void TForm1::ShowLeaseMonths() {
  const int group = Get<TComboBox>("ComboBox1").ItemIndex();
  const double months = group >= 0 && group < 20 ? GroupLeaseMonths[group] : 0.0;
  TEdit& e = Get<TEdit>("Edit25");
  e.SetText(FormatNumber("%.0lf", 1, months));
  e.Repaint();
}

// Steps the first show and the full reset share.
void TForm1::PresetPricesAndPages() {
  for (const char* e : {"Edit6", "Edit53"}) Get<TEdit>(e).SetColor(clSystemColor | 11);
  RateDirection = 1;
  Get<TPageControl>("PageControl1").SetActivePageIndex(0);
  Get<TPageControl>("PageControl2").SetActivePageIndex(0);
  CPrices(*this);
  CPeriods(*this, Global.Variant);
}

void TForm1::ShowDerivedCaptions() {
  ShowLeaseMonths();
  Get<TPanel>("Panel107").SetCaption(Get<TPageControl>("PageControl2").ActivePage()->Caption());
  Global.RecomputeOnRateChange = 1;
  Get<TPanel>("Panel42").SetCaption(Get<TEdit>("Edit47").Text());
  Global.ExtrasChanged = 0;
}

void TForm1::ShowHandoverDay() {
  Get<TEdit>("Edit45").SetText(CDueDate(0, 1, 12, Get<TDateTimePicker>("DateTimePicker1").Date()));
}

// Edit44 holds the subsidy in hundredths of a percent, as UpDown2's position.
void TForm1::ShowSubsidyPercent() {
  int code = 0;
  Get<TEdit>("Edit53").SetText(FormatNumber("%.2lf", 1, TextToNumber(Get<TEdit>("Edit44").Text(), code, 1) * 0.01));
}

void TForm1::LoadLogos() {
  const bool aLeft = Get<TComboBox>("ComboBox44").ItemIndex() == 0;
  Global.Logo2File = aLeft ? "logo0.bmp" : "logo1.bmp";
  Global.Logo3File = aLeft ? "logo1.bmp" : "logo0.bmp";
  const std::pair<const char*, String> logos[2] = {{"Image2", Global.Logo2File}, {"Image3", Global.Logo3File}};
  for (const auto& [image, file] : logos) {
    if (!QFileInfo::exists(file)) continue;
    try {
      Get<TImage>(image).Picture().LoadFromFile(file);
      Get<TImage>(image).PictureChanged();
    } catch (const EFOpenError&) {
      // An unreadable logo leaves its picture as it was, as a missing one does.
    }
  }
}

void TForm1::FormShow(TObject*) {
  if (started_) return;
  started_ = true;
  Edit44Seen = 0;
  SetBounds(0, 0, Width(), Height());
  SetFirstChangeFlags(0);
  StartHeight = Height();
  StartWidth = Width();
  if (DataModule1) {
    TReportProject* const projects[6] = {DataModule1->RvProject1, DataModule1->RvProject4, DataModule1->RvProject2,
                                         DataModule1->RvProject6, DataModule1->RvProject3, DataModule1->RvProject5};
    for (int i = 0; i < 6; ++i) ReportProjects[i] = projects[i];
  }
  Global.InsCalcBase = 0;
  Global.InsCalcVat = 0;
  Global.InsCalcUnit = 1;
  Global.InsCalcRate = Global.InsCalcAge = Global.InsCalcExtra = 0.0;
  Global.InsCalcKurz = 1.0;
  Global.InsCalcAmount = Global.InsCalcSurcharge = 0.0;
  Global.InsuredFrom = Global.InsuredTo = Global.InsuredCount = Global.InsuredPeriods = 0;
  {
    FDMAN folders;
    Global.AppDir = folders.WithBackslash(QCoreApplication::applicationDirPath());
    Global.HelpDir = folders.WithBackslash(Global.AppDir + "hlp");
    Global.DataDir = folders.WithBackslash(Global.AppDir + "data");
    folders.CreateFolder(Global.DataDir);
  }
  InputsReady = 1;
  CalcEnabled = 1;
  InputRegistry = std::make_unique<GUIMAN>();
  WatchUserActions();
  Global.MonthsPerYear = 12.0;
  Global.DaysPerYear = 360.0;
  Global.DaysPerMonth = 30.0;
  ClearRecords();
  ClearSchedules();
  for (int t = 0; t < TASK_COUNT; ++t) ResetTaskParams(*this, t);
  Task = TASK_FL;
  Global.SuppressChange = 0;
  Get<TPageControl>("PageControl4").SetActivePageIndex(0);
  Get<TPageControl>("PageControl2").SetActivePageIndex(0);
  Global.Variant = 0;
  for (auto& g : VariantGrids) g = nullptr;
  RegisterInputs(*this);
  SetInputColours(*this, 0);
  Global.ParamStamp.clear();
  Global.ParamFile = "param.ini";
  // Without master data the window has nothing to offer: a missing file, or
  // one in an encoding the program does not read, ends the program.
  const String refusal = QFileInfo::exists(Global.ParamFile) ? ParamFileRefusal() : String("Chybí soubor parametrů.");
  if (!refusal.isEmpty()) {
    MessageDlg(refusal + "\n Aplikace bude ukončena ", mtWarning, mbOK);
    InputRegistry.reset();
    startupExitCode_ = 1;
    Application()->Terminate(1);
    return;
  }
  LoadMasterData(*this);
  Task = Global.DefaultTask;
  Get<TComboBox>("ComboBox22").SetItemIndex(Task);
  for (int t = 0; t < TASK_COUNT; ++t) ResetTaskParams(*this, t);
  HoverColour = clYellow;
  InputColour = clInfoBk;
  PresetPricesAndPages();
  ScheduleGrids[SCHEDKIND_PAYMENTS] = &Get<TStringGrid>("StringGrid12");
  ScheduleGrids[SCHEDKIND_PRINCIPAL] = &Get<TStringGrid>("StringGrid11");
  ShowDerivedCaptions();
  for (int v = 0; v < VARIANT_COUNT; ++v)
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) CMarkUncomputable(*this, v, a);
  Global.ScheduleKind = 0;
  ApplyTask(*this, Task);
  const TDateTime today = ::Date();
  Get<TDateTimePicker>("DateTimePicker1").SetDate(today);
  Get<TDateTimePicker>("DateTimePicker2").SetDate(today);
  ShowHandoverDay();
  Global.PrintDate = FormatDateTime("dd.mm.yyyy", Get<TDateTimePicker>("DateTimePicker2").Date());
  ShowSubsidyPercent();
  for (auto& task : Global.AmountMode)
    for (int& mode : task) mode = 0;
  LoadLogos();
  ResetAll();
  UpdateVariantButtons(Get<TPageControl>("PageControl2").TabIndex());
  UpdateInputTabIcons();
  OnChange(&Get<TComboBox>("ComboBox22"));
  UpdateDepreciationButtons();
  ShowInsuredRangeEdits(Get<TComboBox>("ComboBox46").ItemIndex());
  SetFirstChangeFlags(1);
}

void TForm1::FormClose(TObject*, TCloseAction& Action) {
  InputRegistry.reset();
  Action = caFree;
}

void TForm1::FormResize(TObject*) {
  // Qt restores a minimised window by itself; the size is kept all the same.
  if (Widget()->isMinimized() && StartWidth > 0) Widget()->resize(StartWidth, StartHeight);
}

void TForm1::PageControlDrawTab(TPageControl* Control, int TabIndex, const QRect& Rect, bool Active) {
  TCanvas* canvas = Control->Canvas();
  if (!canvas) return;
  const int tag = Control->Tag();
  TTabSheet* page = nullptr;
  for (int i = 0, visible = 0; i < Control->PageCount(); ++i) {
    if (!Control->Pages(i)->TabVisible()) continue;
    if (visible++ == TabIndex) page = Control->Pages(i);
  }
  if (!page) return;
  canvas->Brush.Color = Active ? TextToColor("0x00C8BDDD") : TextToColor("0xFF1C0000");
  if (tag == 1) canvas->Brush.Color = TextToColor("0x008DC9FA");
  canvas->FillRect(Rect);
  canvas->Font.Color = clBlack;
  if (tag == 1 || tag == 3) {
    canvas->TextOut(Rect.left() + 2, Rect.top() + 2, page->Caption());
    return;
  }
  if (page->ImageIndex() == 1) canvas->Font.Color = clNavy;
  canvas->TextOut(Rect.left() + 20, Rect.top() + 2, page->Caption());
  if (TImageList* images = Control->Images()) images->Draw(*canvas, Rect.left() + 2, Rect.top() + 2, page->ImageIndex());
}

// ---------------------------------------------------------------- full reset

void TForm1::ResetAll() {
  GUIMAN& r = *InputRegistry;
  InputsReady = 0;
  CalcEnabled = 0;
  Global.SuppressChange = 1;
  ClearRecords();
  ClearSchedules();
  for (auto& task : Global.AmountMode)
    for (int& mode : task) mode = 0;
  for (const auto& v : kVariants) Get<TPanel>(v.unitPanel).SetCaption("%");
  for (int t = 0; t < TASK_COUNT; ++t) ResetTaskParams(*this, t);
  const int C = INPUTGROUP_COMMON;
  r.SetText("Predmet", C, "");
  Get<TComboBox>("ComboBox1").SetItemIndex(0);
  Get<TCheckBox>("CheckBox1").SetChecked(true);
  Get<TCheckBox>("CheckBox2").SetChecked(false);
  Get<TCheckBox>("CheckBox3").SetChecked(false);
  Get<TCheckBox>("CheckBox4").SetChecked(false);
  Get<TUpDown>("UpDown2").SetPosition(200);
  for (const char* b : {"ComboBox28", "ComboBox2", "ComboBox3", "ComboBox45"}) Get<TComboBox>(b).SetItemIndex(0);
  Get<TComboBox>("ComboBox4").SetItemIndex(2);
  for (const char* b : {"ComboBox31", "ComboBox40", "ComboBox41", "ComboBox42"}) Get<TComboBox>(b).SetItemIndex(0);
  RateDirection = 0;
  for (const char* k : {"PcMp", "PcMpDph", "PcMs", "PcMsDph"}) r.SetText(k, C, "");
  r.SetText("Kurz", C, "1");
  for (const char* b : {"ComboBox5", "ComboBox7", "ComboBox6"}) Get<TComboBox>(b).SetItemIndex(0);
  for (const char* k : {"ProvD", "ProvZ", "Subv", "ProvDE", "SubvE"}) r.SetText(k, C, "");
  r.SetText("ProvPu", C, PresetRateText(Global.StartDefaults[0]));
  for (const char* k : {"Popl", "Naj", "ZPoj", "SPoj"}) r.SetText(k, C, "");
  r.SetText("PDot", C, "2.00");
  Get<TComboBox>("ComboBox45").SetItemIndex(0);
  Get<TComboBox>("ComboBox46").SetItemIndex(0);
  r.SetText("PojB", C, "");
  r.SetText("PojE", C, "");
  for (const char* b : {"ComboBox10", "ComboBox11", "ComboBox12", "ComboBox13", "ComboBox38", "ComboBox39"})
    Get<TComboBox>(b).SetItemIndex(0);
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    for (const char* k : {"NumSpl", "DobaSpl"}) r.SetText(k, v, "");
    for (const char* line : {"Ak", "Vus", "Kus"})
      for (int a = 1; a <= ALTERNATIVE_COUNT; ++a) r.SetText(String(line) + String::number(a), v, "");
    r.SetText("DobaPr", v, "");
    r.SetText("Zh", v, "0");
    r.SetText("ProdH", v, "");
    r.SetText("StepAk", v, "5");
    const std::pair<const char*, double> items[] = {{"TypSpl", 0}, {"DphSpl", 2}, {"PrPo", 0},
                                                     {"Perioda", 0}, {"ProdHDph", 2}, {"RefSaz", 0}};
    for (const auto& [key, item] : items) r.SetNumber(key, v, item, "%lf", 0);
    r.SetText("CsplDph", v, "0");
    r.SetText("UrOdlDph", v, PresetRateText(Global.StartDefaults[1 + v]));
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) CMarkUncomputable(*this, v, a);
  }
  InputsReady = 1;
  CalcEnabled = 1;
  Task = Global.DefaultTask;
  Get<TPageControl>("PageControl2").SetActivePageIndex(0);
  Global.Variant = 0;
  Global.ParamFile = "param.ini";
  LoadMasterData(*this);
  Task = Global.DefaultTask;
  Get<TComboBox>("ComboBox22").SetItemIndex(Task);
  for (int t = 0; t < TASK_COUNT; ++t) ResetTaskParams(*this, t);
  // The boxes were preset for leasing above; the task starts with its own VAT.
  ShowTaskInstalmentVat(*this, Task);
  PresetPricesAndPages();
  ShowDerivedCaptions();
  for (int a = 0; a < ALTERNATIVE_COUNT; ++a) CMarkUncomputable(*this, 0, a);
  Global.ScheduleKind = 0;
  Get<TDateTimePicker>("DateTimePicker1").SetDate(::Date());
  ShowHandoverDay();
  ShowSubsidyPercent();
  TCheckListBox& collateral = Get<TCheckListBox>("CheckListBox1");
  for (int i = 0; i < collateral.Items().Count(); ++i) collateral.SetChecked(i, false);
  Get<TComboBox>("ComboBox22").SetItemIndex(Global.DefaultTask);
  ApplyTask(*this, Task);
  RecomputeAll(*this);
  ShowVatPaymentControls(*this);
  // The emptied pages show it on their tabs at once, not only once opened.
  UpdateInputTabIcons();
  // As at start, no result is marked as picked.
  for (TStringGrid* g : VariantGrids)
    if (g) g->SetSelection({-1, -1, -1, -1});
  Global.SuppressChange = 0;
}

void TForm1::ShowFileButtons(int visible) {
  for (int n : {1, 64, 63, 67, 40}) Get<TSpeedButton>(Button(n)).SetVisible(visible == 1);
  ArrangeCommandBar(*ToolBar1);
}

// ---------------------------------------------------------------- variant controls

void TForm1::UpdateVariantButtons(int v) {
  if (v < 0 || v >= VARIANT_COUNT) return;
  TTabSheet* tab = Get<TPageControl>("PageControl2").Pages(v);
  tab->SetImageIndex(0);
  const VariantNames& n = kVariants[v];
  for (int a = 0; a < ALTERNATIVE_COUNT; ++a) Get<TSpeedButton>(Button(n.vatButtons + a)).SetVisible(Task == TASK_FL);
  for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
    const String cell = VariantGrids[v] ? VariantGrids[v]->Cells(a + 2, 0) : String();
    const bool computed = !(cell == "Nepočitatelné" || cell.isEmpty());
    TSpeedButton& schedule = Get<TSpeedButton>(Button(n.scheduleButtons + a));
    TSpeedButton& vat = Get<TSpeedButton>(Button(n.vatButtons + a));
    schedule.SetEnabled(computed);
    if (!computed) {
      if (Task == TASK_FL) vat.SetEnabled(false);
      continue;
    }
    if (Task == TASK_FL) {
      int code = 0;
      vat.SetEnabled(TextToInteger(Get<TEdit>(n.vatInstalment).Text(), code, 1) != 0);
    }
    tab->SetImageIndex(1);
  }
}

void TForm1::UpdateInputTabIcon(int page) {
  auto filled = [this](std::initializer_list<const char*> edits) {
    for (const char* e : edits)
      if (!Get<TEdit>(e).Text().isEmpty()) return true;
    return false;
  };
  bool marked = false;
  switch (page) {
    case 0: marked = filled({"Edit2"}); break;
    case 1: marked = filled({"Edit7", "Edit8", "Edit9", "Edit10", "Edit42"}); break;
    case 2: marked = filled({"Edit11", "Edit12"}); break;
    case 3: {
      TCheckListBox& l = Get<TCheckListBox>("CheckListBox1");
      for (int i = 0; i < l.Items().Count(); ++i) marked = marked || l.Checked(i);
      break;
    }
    case 4: marked = Get<TCheckBox>("CheckBox4").Checked(); break;
    default: return;
  }
  Get<TPageControl>("PageControl4").Pages(page)->SetImageIndex(marked ? 1 : 0);
}

void TForm1::UpdateInputTabIcons() {
  for (int page = 0; page < 5; ++page) UpdateInputTabIcon(page);
}

void TForm1::UpdateTabIconForControl(TControl* control) {
  const int tag = control->Tag();
  auto in = [tag](int from, int to) { return tag >= from && tag <= to; };
  if (tag == 2) UpdateInputTabIcon(0);
  else if (tag == 7 || tag == 8 || tag == 9 || tag == 10 || tag == 42) UpdateInputTabIcon(1);
  else if (tag == 11 || tag == 12) UpdateInputTabIcon(2);
  else if (tag == 13 || in(15, 24) || tag == 54) UpdateVariantButtons(0);
  else if (tag == 48 || in(55, 64) || tag == 76) UpdateVariantButtons(1);
  else if (tag == 71 || in(77, 87)) UpdateVariantButtons(2);
}

void TForm1::ShowVatDeferralRow(TControl* control) {
  if (!control) return;
  int v = -1;
  for (int i = 0; i < VARIANT_COUNT; ++i)
    if (control->Name() == kVariants[i].vatInstalment) v = i;
  if (v < 0) return;
  const bool visible = WholeInRange(InputRegistry->GetNumber("CsplDph", v)) != 0;
  for (const char* c : {kVariants[v].interestLabel, kVariants[v].interestMark, kVariants[v].interestEdit})
    Get<TControl>(c).SetVisible(visible);
}

void TForm1::UpdateDepreciationButtons() {
  for (const auto& v : kVariants) Get<TSpeedButton>(v.depreciationButton).SetVisible(false);
  if (Task != TASK_OL) return;
  auto positive = [this](const char* edit) {
    int code = 0;
    const double value = TextToNumber(Get<TEdit>(edit).Text(), code, 0);
    return code == NUMCHECK_VALID && value > 0;
  };
  if (!positive("Edit4")) return;
  for (const auto& v : kVariants) Get<TSpeedButton>(v.depreciationButton).SetVisible(positive(v.duration));
}

void TForm1::ShowInsuredRangeEdits(int mode) {
  for (const char* c : {"Label71", "Label72", "Edit101", "Edit102"}) Get<TControl>(c).SetVisible(false);
  const bool from = mode == 1 || mode == 3, to = mode == 2 || mode == 3;
  for (const char* c : {"Label71", "Edit101"}) Get<TControl>(c).SetVisible(from);
  for (const char* c : {"Label72", "Edit102"}) Get<TControl>(c).SetVisible(to);
}

int TForm1::DownPaymentMode(int v) {
  if (v < 0 || v >= VARIANT_COUNT) return -1;
  const int fl0s = WholeInRange(InputRegistry->GetNumber("FL0s", INPUTGROUP_COMMON));
  const int uvz = WholeInRange(InputRegistry->GetNumber("UvZ", INPUTGROUP_COMMON));
  const int abs = Get<TPanel>(kVariants[v].unitPanel).Caption() == "%" ? 0 : 1;
  return Task == TASK_UV ? uvz + 4 * abs : fl0s + 2 * abs;
}

void TForm1::UpdateDownPaymentCaptions() {
  static const char* const kLeasing[2][4] = {
      {"Nultá splátka z pořizovací ceny bez DPH", "Nultá splátka z pořizov. ceny včetně DPH", "Nultá splátka",
       "Nultá splátka"},
      {"Akontace z pořizovací ceny bez DPH", "Akontace z pořizovací ceny včetně DPH", "Akontace", "Akontace"},
  };
  // The first variant's panel has always shown its credit captions without the accent.
  static const char* const kCredit[2][5] = {
      {"Vlastní zdroje z PC bez DPH", "Vlastni zdroje z PC včetně DPH", "Vlastni zdroje z PC bez DPH",
       "Vlastni zdroje z PC včetně DPH", "Vlastni zdroje"},
      {"Vlastní zdroje z PC bez DPH", "Vlastní zdroje z PC včetně DPH", "Vlastní zdroje z PC bez DPH",
       "Vlastní zdroje z PC včetně DPH", "Vlastní zdroje"},
  };
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    const int code = DownPaymentMode(v);
    const char* caption = nullptr;
    if (Task == TASK_UV && code >= 0 && code <= 7) caption = kCredit[v == 0 ? 0 : 1][std::min(code, 4)];
    else if ((Task == TASK_FL || Task == TASK_OL) && code >= 0 && code <= 3) caption = kLeasing[Task][code];
    if (caption) Get<TPanel>(kVariants[v].captionPanel).SetCaption(String::fromUtf8(caption));
  }
}

void TForm1::ShowVatRateLabels() {
  const std::pair<const char*, const char*> labels[] = {
      {"ComboBox4", "Label73"}, {"ComboBox8", "Label74"}, {"ComboBox9", "Label75"}};
  for (const auto& [box, label] : labels) {
    const int i = Get<TComboBox>(box).ItemIndex();
    const double rate = i >= 0 && i < int(std::size(VatRates)) ? VatRates[i] : 0.0;
    Get<TLabel>(label).SetCaption(FormatNumber("%.0lf", 1, rate) + "%");
  }
}

// ---------------------------------------------------------------- periods

double TForm1::PeriodMonths(int code, double& largest) {
  static const double kMonths[4] = {1, 3, 6, 12};
  static const double kLargest[4] = {120, 40, 20, 10};
  if (code < 0 || code > 3) return 0;
  largest = kLargest[code];
  return kMonths[code];
}

double TForm1::ConvertInstalmentCount(int fromCode, int toCode, double count) {
  double largestFrom = 0, largest = 0;
  const double from = PeriodMonths(fromCode, largestFrom), to = PeriodMonths(toCode, largest);
  if (from == 0 || to == 0) return count;
  // Credit keeps its own limits: thirty years of instalments in any period.
  if (Task == TASK_UV) largest *= 3;
  const double result = RoundNumber(0, from * count / to);
  return result > largest ? largest : result;
}

int TForm1::InsuredInstalments(int v) {
  GUIMAN& r = *InputRegistry;
  const int c = CInsuredTerm(*this, v);
  const int range = WholeInRange(r.GetNumber("PojR", INPUTGROUP_COMMON));
  const int from = WholeInRange(r.GetNumber("PojB", INPUTGROUP_COMMON));
  const int to = WholeInRange(r.GetNumber("PojE", INPUTGROUP_COMMON));
  // Counted by the insured-range test itself, so this count and the insured
  // rows agree. Past the range's bounds the test no longer changes, so the
  // rest of a term (however long a pasted count makes it) counts at once.
  const int bounded = std::min(c, std::max({from, to, 0}));
  int insured = 0;
  for (int n = 1; n <= bounded; ++n) insured += InsuredByRange(range, from, to, c, n) > 0 ? 1 : 0;
  if (c > bounded) insured += (c - bounded) * (InsuredByRange(range, from, to, c, bounded + 1) > 0 ? 1 : 0);
  return insured;
}

// ---------------------------------------------------------------- handlers
