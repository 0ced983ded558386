// The main window's commands: the tool bar, the panel buttons, the check
// boxes and the collateral list.
#include "ui/main.h"

#include "calc/comput.h"
#include "calc/computsg.h"
#include "model/filehd.h"
#include "model/glob.h"
#include "model/iniset.h"
#include "model/pseting.h"
#include "model/tasks.h"
#include "reports/print.h"
#include "ui/about.h"
#include "util/convf.h"
#include "util/idfile.h"
#include "util/objgui.h"
#include "util/shell.h"

#include <memory>

namespace {

// The help page each context-help button opens.
const std::pair<int, const char*> kHelpPages[] = {
    {65, "index.html"}, {157, "mtoolb.html"}, {158, "coma.html"}, {159, "comb.html"}, {160, "comc.html"},
    {161, "comd.html"}, {162, "come.html"},   {163, "var1.html"}, {164, "var1.html"}, {165, "var1.html"},
    {166, "var1.html"}, {169, "kala.html"},   {170, "comx.html"},
};

// Calculation files, whichever case their extension is written in.
const char* const kCalculationFilter = "DKV files (*.dkv)|*.dkv;*.DKV";

// The captions of the boxes the master data fill. The selling-price VAT
// boxes of variants 2 and 3 only show variant 1's choice and are not named.
const std::pair<const char*, const char*> kMasterBoxCaptions[] = {
    {"ComboBox4", "DPH"},
    {"ComboBox8", "DPH poplatku"},
    {"ComboBox9", "DPH poj."},
    {"ComboBox15", "DPH splátek"},
    {"ComboBox32", "DPH prodejní cena"},
    {"ComboBox1", "Odpisová skupina"},
    {"ComboBox2", "Měna pořízení"},
    {"ComboBox3", "Měna splátek"},
    {"ComboBox45", "Měna poj."},
    {"ComboBox38", "Z Rizika"},
    {"ComboBox12", "S pojistitel"},
    {"ComboBox39", "Z pojistitel"},
    {"ComboBox11", "S Rizika"},
    {"ComboBox13", "Spoluúčast"},
    {"ComboBox10", "Typ pojištění"},
    {"ComboBox14", "Typ splátek (varianta 1)"},
    {"ComboBox18", "Typ splátek (varianta 2)"},
    {"ComboBox23", "Typ splátek (varianta 3)"},
    {"ComboBox29", "Poskytovatel"},
    {"ComboBox28", "Dotační program"},
    {"ComboBox27", "Jednotka nájezdu"},
    {"ComboBox30", "Zpracoval"},
    {"ComboBox33", "Referenční sazba (varianta 1)"},
    {"ComboBox34", "Referenční sazba (varianta 2)"},
    {"ComboBox35", "Referenční sazba (varianta 3)"},
};

// Tells the user which choices the edited master data took away.
void WarnOfLostChoices(const std::vector<LostChoice>& lost) {
  String lines;
  for (const LostChoice& c : lost)
    for (const auto& [name, caption] : kMasterBoxCaptions)
      if (c.box->Name() == name) lines += "\n" + String(caption) + " : " + c.item;
  if (lines.isEmpty()) return;
  MessageDlg("Zvolené položky byly z kmenových dat odstraněny, zvolte je znovu !\n" + lines, mtWarning, mbOK);
}

}  // namespace

void TForm1::OpenHelpPage(int tag) {
  for (const auto& [t, page] : kHelpPages)
    if (t == tag) {
      HelpPath = Global.HelpDir + page;
      ShellOpen(HelpPath, "", SHOWMODE_NORMAL, 1, nullptr, 0);
    }
}

void TForm1::SubsidyClicked(TCheckBox& box) {
  Get<TPanel>("Panel211").SetVisible(box.Checked());
  // The subsidy is common to the variants: each grid gains or loses its row.
  GUIMAN& r = *InputRegistry;
  for (int v = 0; v < VARIANT_COUNT; ++v) {
    CSetupVariantGrid(*this, Task, v, VariantGrids[v], r.GetText("Perioda", v), Get<TComboBox>("ComboBox3").Text(),
                      r.GetText("CsplDph", v), Get<TComboBox>("ComboBox27").Text());
    CVariant(*this, v);
  }
}

void TForm1::PrintCurrent() { PrintReport(*this, Task, Global.Variant, Global.ReportKind); }

void TForm1::EditMasterData() {
  Global.ChangedGroups = std::make_unique<TStringList>();
  {
    auto editor = std::make_unique<TFINI>(this);
    editor->ShowModal();
  }
  InputsToParams(*this, Task);
  const std::vector<LostChoice> lost = ReloadChangedMasterData(*this);
  Global.ChangedGroups.reset();
  TComboBox& taskBox = Get<TComboBox>("ComboBox22");
  Get<TTabSheet>("TabSheet1").SetCaption(taskBox.Text());
  if (taskBox.ItemIndex() >= 0) Task = taskBox.ItemIndex();
  ParamsToInputs(*this, Task);
  ApplyTask(*this, Task);
  for (int v = 0; v < VARIANT_COUNT; ++v) UpdateVariantButtons(v);
  RecomputeAll(*this);
  UpdateDepreciationButtons();
  LoadLogos();
  WarnOfLostChoices(lost);
}

void TForm1::SaveToFile() {
  TSaveDialog& dialog = *SaveDialog1;
  dialog.InitialDir = Global.DataDir;
  dialog.Filter = kCalculationFilter;
  dialog.OverwritePrompt = true;
  if (!dialog.Execute()) return;
  SaveCalculation(*this, dialog.FileName);
}

void TForm1::LoadFromFile() {
  TOpenDialog& dialog = *OpenDialog1;
  dialog.InitialDir = Global.DataDir;
  dialog.Filter = kCalculationFilter;
  if (!dialog.Execute()) return;
  // The calculation on the screen is cleared only for a file that will replace it.
  IDFILE file;
  if (!CheckCalculationFile(dialog.FileName, file)) return;
  ResetAll();
  LoadCheckedCalculation(*this, file);
  for (int v = 0; v < VARIANT_COUNT; ++v) UpdateVariantButtons(v);
  RecomputeAll(*this);
  UpdateDepreciationButtons();
  UpdateVariantButtons(Get<TPageControl>("PageControl2").TabIndex());
  UpdateInputTabIcons();
}

void TForm1::OnClick(TObject* Sender) {
  if (auto* button = dynamic_cast<TSpeedButton*>(Sender)) {
    const int tag = button->Tag();
    // The variant of a variant table's button, by its Tag.
    auto variantOf = [tag](int a, int b, int c) { return tag == a ? 0 : tag == b ? 1 : tag == c ? 2 : -1; };
    if (tag == 1) Close();
    else if (tag == 39) PrintCurrent();
    else if (tag == 40) EditMasterData();
    else if (tag == 63) SaveToFile();
    else if (tag == 64) LoadFromFile();
    else if (tag == 67) ResetAll();
    else if (tag == 6) EditExchangeRate();
    else if (variantOf(5, 9, 12) >= 0) SwitchAmountMode(variantOf(5, 9, 12));
    else if (variantOf(17, 24, 31) >= 0) FillDownPaymentsByStep(variantOf(17, 24, 31));
    else if (variantOf(23, 25, 32) >= 0) CopyFirstBaseRate(variantOf(23, 25, 32));
    else if (tag >= 71 && tag <= 85) ShowVatDetail((tag - 71) / 5, (tag - 71) % 5);
    else if (variantOf(151, 152, 153) >= 0) ShowDepreciation(variantOf(151, 152, 153));
    else if (tag == 167 || tag == 168) OpenInsuranceCalculator(tag - 167);  // amount mode, rate mode
    else if (tag == 15) ApplyExtraPayment();
    else if (tag == 16) CloseExtraPanel();
    else if (ScheduleButtonAlternative(tag) >= 0) OpenSchedulePage(ScheduleButtonAlternative(tag));
    else OpenHelpPage(tag);
    return;
  }
  if (auto* box = dynamic_cast<TCheckBox*>(Sender)) {
    if (!InputRegistry) return;
    if (box->Tag() == 3) SubsidyClicked(*box);
    else if (box->Tag() == 4) UpdateInputTabIcon(4);
    return;
  }
  if (auto* list = dynamic_cast<TCheckListBox*>(Sender)) {
    if (list->Tag() == 1) UpdateInputTabIcon(3);
  }
}

void TForm1::SpeedButton66Click(TObject*) {
  auto about = std::make_unique<TAboutBox>(this);
  about->ShowModal();
}
