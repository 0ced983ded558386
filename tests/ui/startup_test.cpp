// The start-up of the main window, its input registry, the master data it
// loads, the task view and the full reset.
#include "main_fixture.h"

#include "model/pseting.h"
#include "model/tasks.h"
#include "support/file_bytes.h"
#include "util/idfile.h"

#include <QTest>
#include <QToolButton>

namespace {

using StartupTest = MainWindowTest;

TEST_F(StartupTest, WithoutMasterDataTheWarningEndsTheProgramWithCodeOne) {
  ScriptedDialogs d;
  d.ExpectMessage(DialogKind::MessageDlg, "Chybí soubor parametrů.\n Aplikace bude ukončena ", mrOk, mtWarning, mbOK);
  TForm1& f = Start();
  EXPECT_EQ(f.StartupExitCode(), 1);
  EXPECT_EQ(f.InputRegistry, nullptr);
  EXPECT_FALSE(QFile::exists(Path("param.ini")));
}

TEST_F(StartupTest, StartLeavesTheStartupTaskEveryAlternativeUncomputedAndTodaysDates) {
  UseParamFile({"DPH-1#Bez daně;0;", "DPH-2#Snížená sazba;12;", "DPH-3#Základní sazba;21;", "MEN-1#CZK;",
                "MEN-2#EUR;", "ODPS-1#Odpisová skupina 1;36;", "POSPUS-1#1;1;0;1;4.00;5.00;",
                "FLDPH-1#2;0;2;2;", "OPLDPH-1#2;0;2;2;", "UVDPH-1#0;0;0;", "KQ-1-1#9486;", "STP-1#7;"});
  TForm1& f = Start();
  EXPECT_EQ(f.StartupExitCode(), -1);
  EXPECT_EQ(f.Task, TASK_OL);
  EXPECT_EQ(C<TComboBox>("ComboBox22").ItemIndex(), TASK_OL);
  EXPECT_EQ(C<TTabSheet>("TabSheet1").Caption(), "Operativní leasing");
  for (TStringGrid* g : f.VariantGrids)
    for (int col = 2; col <= 6; ++col) EXPECT_EQ(g->Cells(col, 0), "Nepočitatelné");
  for (int flag : {f.Edit53Seen, f.ComboBox9Seen, f.ComboBox4Seen, f.ComboBox3Seen, f.ComboBox1Seen,
                   f.ComboBox45Seen, f.ComboBox46Seen, f.Edit101Seen, f.Edit102Seen})
    EXPECT_EQ(flag, 1);
  EXPECT_EQ(Global.PrintDate, FormatDateTime("dd.mm.yyyy", Date()));
  EXPECT_EQ(C<TEdit>("Edit45").Text(), DateToStr(Date()));
  EXPECT_EQ(Global.ParamStamp, "7");
  EXPECT_EQ(f.InputsReady, 1);
  EXPECT_EQ(f.CalcEnabled, 1);
  EXPECT_EQ(Global.SuppressChange, 0);
  // The calendar of the schedules: 12 months a year, 360 days a year, 30 days a month.
  EXPECT_EQ(Global.MonthsPerYear, 12.0);
  EXPECT_EQ(Global.DaysPerYear, 360.0);
  EXPECT_EQ(Global.DaysPerMonth, 30.0);
  // The preset rate shows as a typed rate, with the decimal mark of the user.
  EXPECT_EQ(Registry().GetText("ProvPu", INPUTGROUP_COMMON), "4,00");
  EXPECT_EQ(Registry().GetNumber("UrOdlDph", 2), 5.0);
  // Operating leasing: the lease term shows, the VAT instalment does not.
  EXPECT_TRUE(C<TEdit>("Edit26").Visible());
  EXPECT_FALSE(C<TEdit>("Edit54").Visible());
}

TEST_F(StartupTest, RegistryHoldsEveryKeyAtItsGroupLineAndColumn) {
  UseParamFile();
  TForm1& f = Start();
  GUIMAN& r = Registry();
  size_t total = 0;
  for (const auto& group : r.Entries) total += group.size();
  EXPECT_EQ(total, 135u);
  struct Case {
    int group, line, column;
    const char* control;
  };
  const Case cases[] = {
      {1, 2, 4, "Edit60"},   // the base rate of the fifth alternative of variant 2
      {1, 0, 0, "Edit48"},   // the first input registered in a variant group
      {2, 3, 2, "Edit91"},   // "Kus3" of variant 3
      {0, 1, 0, "Edit15"},
  };
  for (const Case& c : cases) {
    C<TEdit>(c.control).SetText("12");
    EXPECT_EQ(r.GetTextAt(c.group, c.line, c.column), "12") << c.control;
  }
  EXPECT_EQ(r.GetText("ProdHDph", 1), "Error");
  EXPECT_EQ(r.GetError(), 1);
  EXPECT_EQ(r.GetText("ProdHDph", 0), C<TComboBox>("ComboBox32").Text());
  EXPECT_EQ(f.RequiredMarks[17], &C<TSpeedButton>("SpeedButton61"));
  EXPECT_EQ(f.RequiredMarks[28], &C<TSpeedButton>("SpeedButton11"));
  EXPECT_EQ(f.VariantGrids[1], &C<TStringGrid>("StringGrid2"));
  // The optional inputs share the highlight colour whatever their class.
  EXPECT_EQ(C<TEdit>("Edit7").Color(), C<TEdit>("Edit2").Color());
  EXPECT_NE(C<TEdit>("Edit42").Color(), C<TEdit>("Edit2").Color());
}

TEST_F(StartupTest, MasterDataFillsBoxesAndTablesWithinTheirBounds) {
  QStringList lines;
  for (int n = 1; n <= 9; ++n) lines << QString("DPH-%1#Sazba %1;%2;").arg(n).arg(n * 2);
  for (int n = 1; n <= 25; ++n) lines << QString("SPU-%1#Spoluúčast %1;%1 %;").arg(n);
  lines << "MEN-1#CZK;" << "MEN-2#EUR;" << "KOEF-10#9;1,9;" << "POSPUS-1#1;" << "DOT-1#15;";
  UseParamFile(lines);
  TForm1& f = Start();
  EXPECT_EQ(C<TComboBox>("ComboBox4").Items().Count(), 8);
  EXPECT_EQ(f.VatRates[7], 16.0);
  EXPECT_EQ(f.VatRates[8], 0.0);
  EXPECT_EQ(C<TComboBox>("ComboBox13").Items().Count(), 20);
  EXPECT_EQ(f.DeductibleTexts[19], "20 %");
  // "KOEF-1" is found in the line of "KOEF-10".
  EXPECT_EQ(Global.AgeCoefficients[0].Years, 9);
  EXPECT_DOUBLE_EQ(Global.AgeCoefficients[0].Coefficient, 1.9);
  // A short start-up line: the task falls back to financial leasing.
  EXPECT_EQ(f.Task, TASK_FL);
  // The file had no stamp but subsidy settings: the stamp line is added once.
  EXPECT_EQ(Global.ParamStamp, "0");
  TStringList saved;
  saved.LoadFromFile(Path("param.ini"));
  EXPECT_EQ(saved[saved.Count() - 1], "STP-0#0;");
  const int count = saved.Count();
  f.ResetAll();
  saved.LoadFromFile(Path("param.ini"));
  EXPECT_EQ(saved.Count(), count);
  EXPECT_EQ(C<TUpDown>("UpDown2").Max(), 1500);
}

// A hand-edited file: the lines whose keys contain the keys of other lines
// moved before those lines ("FLDPH-1" holds "DPH-1", "POSK-1-0" holds
// "POSK-1", "MEN-10" holds "MEN-1"). The groups are read by their exact keys.
TEST_F(StartupTest, LinesWhoseKeysContainAGroupsKeysDoNotHideTheGroup) {
  UseParamFile();
  TStringList ini;
  ini.LoadFromFile(Path("param.ini"));
  QStringList lines = ini.ToQStringList(), first;
  for (const char* key : {"FLDPH-1#", "OPLDPH-1#", "UVDPH-1#", "POSK-1-0#"})
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].startsWith(key)) first << lines.takeAt(i);
  for (int n = 4; n <= 9; ++n) lines << QString("MEN-%1#M%1;").arg(n);
  first << "MEN-10#M10;";
  UseParamFile(first + lines);
  TForm1& f = Start();
  // "FLDPH-1#2;0;2;2;": fee 2, insurance 0, instalments 2, price 2 of
  // "Bez daně" 0 %, "Snížená sazba" 12 %, "Základní sazba" 21 %.
  EXPECT_EQ(C<TComboBox>("ComboBox4").Items().Count(), 3);
  EXPECT_EQ(C<TComboBox>("ComboBox8").Text(), "Základní sazba");
  EXPECT_EQ(C<TLabel>("Label74").Caption(), "21%");
  EXPECT_EQ(C<TComboBox>("ComboBox9").Text(), "Bez daně");
  EXPECT_EQ(C<TComboBox>("ComboBox15").Text(), "Základní sazba");
  EXPECT_EQ(C<TComboBox>("ComboBox32").Text(), "Základní sazba");
  EXPECT_DOUBLE_EQ(f.VatRates[2], 21.0);
  EXPECT_EQ(C<TComboBox>("ComboBox2").Items().ToQStringList().join(' '), "CZK EUR USD M4 M5 M6 M7 M8 M9 M10");
  EXPECT_EQ(C<TComboBox>("ComboBox29").Items().ToQStringList().join(' '), "Movra Leasing, a.s.");
  EXPECT_EQ(f.ProviderStreet[0], "Jasmínová 2715/18");
  EXPECT_EQ(f.ProviderPhone[0], "+420 222 000 111");
}

TEST_F(StartupTest, BoxesTheResetLeavesAloneStartOnTheirFirstItem) {
  UseParamFile();
  TForm1& f = Start();
  EXPECT_EQ(C<TLabel>("Label73").Caption(), "21%");  // "Základní sazba" of the price
  EXPECT_EQ(C<TLabel>("Label75").Caption(), C<TComboBox>("ComboBox9").ItemIndex() == 2 ? "21%" : "0%");
  for (const char* box : {"ComboBox27", "ComboBox29", "ComboBox30", "ComboBox43"}) {
    EXPECT_EQ(C<TComboBox>(box).ItemIndex(), 0) << box;
    EXPECT_FALSE(C<TComboBox>(box).Text().isEmpty()) << box;
  }
  EXPECT_FALSE(f.ProviderStreet[0].isEmpty());
}

TEST_F(StartupTest, StartupTaskOutsideTheTasksAndBadSettingsNeverIndexOutOfRange) {
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  UseParamFile({"POSPUS-1#7;9;x;5;", "STEP-1#2,5;", "DOT-1#abc;", "FLDPH-1#9;", "DPH-1#Bez daně;0;"});
  TForm1& f = Start();
  EXPECT_EQ(f.Task, TASK_FL);
  EXPECT_EQ(Global.DefaultTask, TASK_FL);
  EXPECT_EQ(C<TUpDown>("UpDown2").Increment(), 10);
  EXPECT_EQ(C<TUpDown>("UpDown2").Max(), 1500);
  EXPECT_EQ(C<TComboBox>("ComboBox8").ItemIndex(), -1);
}

// Subsidy settings from hand-edited files: a step outside 1 to 100 is no
// step, the highest rate stays within 0 to 100 %, and the preset within the
// highest; none of them overflows on the way.
TEST_F(StartupTest, SubsidySettingsStayWithinTheirRanges) {
  struct Case {
    const char *step, *highest, *preset;
    int increment, max, position;
  };
  const Case cases[] = {
      {"0", "21474837", "99999999999", 10, 10000, 10000},
      {"-5", "-3", "-7", 10, 0, 0},
      {"2147483647", "15", "2", 10, 1500, 200},
      {"101", "100", "250", 10, 10000, 10000},
      {"100", "16", "2,5", 100, 1600, 250},
      {"1", "15", "2", 1, 1500, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ScriptedDialogs d;
    UseParamFile({"DPH-1#Bez daně;0;", String("STEP-1#") + c.step + ";", String("DOT-1#") + c.highest + ";",
                  String("DOT1-1#") + c.preset + ";"});
    Global.SubsidyStep = 0;
    Start();
    EXPECT_EQ(C<TUpDown>("UpDown2").Increment(), c.increment);
    EXPECT_EQ(C<TUpDown>("UpDown2").Max(), c.max);
    EXPECT_EQ(C<TUpDown>("UpDown2").Position(), c.position);
    EXPECT_EQ(Global.SubsidyStep, c.increment == 10 ? 0 : c.increment);
  }
}

TEST_F(StartupTest, ReloadKeepsSelectionsWhereTheNewListIsLongEnough) {
  UseParamFile();
  TForm1& f = Start();
  C<TComboBox>("ComboBox33").SetItemIndex(2);
  C<TComboBox>("ComboBox34").SetItemIndex(1);
  IDFILE file;
  file.Lines.Add("REFS-1#A;");
  file.Lines.Add("REFS-2#B;");
  ReloadMasterGroup(f, file, "REFS");
  EXPECT_EQ(C<TComboBox>("ComboBox33").ItemIndex(), -1);
  EXPECT_EQ(C<TComboBox>("ComboBox34").ItemIndex(), 1);
  EXPECT_EQ(f.RefRateTexts[1], "");  // the lines hold no second value
}

TEST_F(StartupTest, TaskViewShowsWhatEachTaskNeeds) {
  UseParamFile();
  TForm1& f = Start();
  struct Case {
    const char* control;
    bool shown[3];
  };
  const Case cases[] = {
      {"ComboBox1", {true, true, false}},   {"Panel10", {false, false, true}},
      {"ComboBox28", {false, false, true}}, {"ComboBox43", {true, true, false}},
      {"ComboBox31", {false, false, true}}, {"Edit42", {false, true, false}},
      {"Edit25", {true, true, false}},      {"Edit26", {false, true, false}},
      {"Edit27", {true, true, false}},      {"ComboBox32", {false, false, false}},
      {"ComboBox40", {true, false, false}}, {"Edit54", {true, false, false}},
      {"Edit95", {false, false, false}},
  };
  for (int t : {TASK_UV, TASK_OL, TASK_FL}) {
    f.Task = t;  // as the task change sets it before the view follows
    ApplyTask(f, t);
    for (const Case& c : cases) EXPECT_EQ(C<TControl>(c.control).Visible(), c.shown[t]) << c.control << " task " << t;
    EXPECT_EQ(C<TPanel>("Panel11").Height(), t == TASK_UV ? 78 : 104);
    EXPECT_EQ(C<TEdit>("Edit26").ReadOnly(), t == TASK_OL);
  }
}

TEST_F(StartupTest, ParamsSurviveATaskSwitchAndBack) {
  UseParamFile();
  TForm1& f = Start();
  GUIMAN& r = Registry();
  r.SetText("NumSpl", 0, "36");
  r.SetText("ProdH", 1, "");
  r.SetText("Zh", 0, "");
  C<TPanel>("Panel143").SetCaption("Abs");
  InputsToParams(f, TASK_FL);
  ParamsToInputs(f, TASK_FL);
  EXPECT_EQ(r.GetText("NumSpl", 0), "36");
  EXPECT_EQ(r.GetText("ProdH", 1), "");
  EXPECT_EQ(r.GetText("Zh", 0), "0");
  EXPECT_EQ(r.GetText("Ak1", 0), "");
  EXPECT_EQ(Global.AmountMode[TASK_FL][1], 1);
  EXPECT_EQ(C<TPanel>("Panel143").Caption(), "Abs");
  EXPECT_FALSE(C<TEdit>("Edit65").Visible());
  EXPECT_EQ(CountActiveVariants(f, TASK_FL), 1);
  // Copying credit into leasing empties residual value and selling price to 0.
  f.Variants[TASK_UV][0].ProdH = 500;
  CopyTaskData(f, TASK_FL, TASK_UV);
  EXPECT_EQ(f.Variants[TASK_FL][0].ProdH, 0.0);
  EXPECT_EQ(f.Variants[TASK_FL][0].Zh, 0.0);
}

TEST_F(StartupTest, ResetRestoresDefaultsAndKeepsPrintDateAndLogoLayout) {
  UseParamFile();
  TForm1& f = Start();
  GUIMAN& r = Registry();
  r.SetText("Predmet", INPUTGROUP_COMMON, "Traktor");
  r.SetText("NumSpl", 2, "48");
  C<TComboBox>("ComboBox44").SetItemIndex(1);
  C<TDateTimePicker>("DateTimePicker2").SetDate(EncodeDate(2030, 1, 2));
  f.Schedules[1][0][5].UserSet = 1;
  C<TCheckListBox>("CheckListBox1").SetChecked(3, true);
  f.ResetAll();
  EXPECT_EQ(r.GetText("Predmet", INPUTGROUP_COMMON), "");
  EXPECT_EQ(r.GetText("NumSpl", 2), "");
  EXPECT_EQ(r.GetText("StepAk", 1), "5");
  EXPECT_EQ(C<TEdit>("Edit53").Text(), "2,00");
  EXPECT_EQ(f.Schedules[1][0][5].UserSet, 0);
  EXPECT_FALSE(C<TCheckListBox>("CheckListBox1").Checked(3));
  EXPECT_EQ(C<TComboBox>("ComboBox44").ItemIndex(), 1);
  EXPECT_EQ(C<TDateTimePicker>("DateTimePicker2").Date(), EncodeDate(2030, 1, 2));
  EXPECT_FALSE(C<TCheckBox>("CheckBox3").Checked());
  EXPECT_FALSE(C<TPanel>("Panel211").Visible());
}

TEST_F(StartupTest, KonecClosesTheWindow) {
  UseParamFile();
  TForm1& f = Start();
  QTest::mouseClick(C<TSpeedButton>("SpeedButton1").Button(), Qt::LeftButton);
  EXPECT_FALSE(f.Widget()->isVisible());
  EXPECT_EQ(f.InputRegistry, nullptr);
}

TEST_F(StartupTest, PeriodConversionAndInsuredInstalments) {
  UseParamFile();
  TForm1& f = Start();
  struct Conversion {
    int from, to;
    double count, result;
  };
  const Conversion conversions[] = {
      {0, 1, 36, 12}, {1, 0, 12, 36}, {0, 3, 100, 8}, {1, 0, 60, 120}, {0, 3, 20, 2}, {0, 3, 5, 0}, {0, 0, 150, 120},
  };
  for (const Conversion& c : conversions) EXPECT_EQ(f.ConvertInstalmentCount(c.from, c.to, c.count), c.result);
  GUIMAN& r = Registry();
  r.SetText("NumSpl", 0, "36");
  struct Insured {
    int mode;
    const char *from, *to;
    int count;
  };
  const Insured insured[] = {{0, "", "", 36}, {1, "13", "", 24}, {2, "", "12", 12}, {3, "13", "24", 12}, {3, "24", "13", 36},
                              {3, "5", "50", 32}, {2, "", "50", 36}};
  for (const Insured& c : insured) {
    C<TComboBox>("ComboBox46").SetItemIndex(c.mode);
    r.SetText("PojB", INPUTGROUP_COMMON, c.from);
    r.SetText("PojE", INPUTGROUP_COMMON, c.to);
    EXPECT_EQ(f.InsuredInstalments(0), c.count) << c.mode << " " << c.from << "-" << c.to;
  }
}

TEST_F(StartupTest, MasterDataEditedInUtf8OrGivenAStrayMarkLoadsItsTexts) {
  for (const HandEditedFile& c : HandEditedParamFiles()) {
    SCOPED_TRACE(c.what);
    WriteBytes(Path("param.ini"), c.bytes);
    TForm1& f = Start();
    ASSERT_EQ(f.StartupExitCode(), -1);
    // As the shipped file reads: its stamp on the first line, Czech in the lists.
    EXPECT_EQ(Global.ParamStamp, "1");
    EXPECT_EQ(C<TComboBox>("ComboBox11").Items().Get(0), String::fromUtf8("Havárie"));
    EXPECT_EQ(C<TComboBox>("ComboBox14").Items().Get(3), String::fromUtf8("Sezónní splátky"));
    EXPECT_EQ(f.ProviderStreet[0], String::fromUtf8("Jasmínová 2715/18"));
    EXPECT_EQ(ReadBytes(Path("param.ini")), c.bytes);
  }
}

TEST_F(StartupTest, MasterDataInAnEncodingItCannotReadEndsTheStartAndStaysAsItIs) {
  for (const char* encoding : {"UTF-16", "UTF-16LE", "UTF-32"}) {
    SCOPED_TRACE(encoding);
    const QByteArray bytes = ShippedParamsAs(encoding);
    WriteBytes(Path("param.ini"), bytes);
    ScriptedDialogs d;
    d.ExpectMessage(DialogKind::MessageDlg,
                    String::fromUtf8("Soubor \"param.ini\" je uložen v kódování ") + String(encoding).left(6) +
                        String::fromUtf8(", které program neumí přečíst.\n Aplikace bude ukončena "),
                    mrOk, mtWarning, mbOK);
    TForm1& f = Start();
    EXPECT_EQ(f.StartupExitCode(), 1);
    EXPECT_TRUE(d.AllMet());
    EXPECT_EQ(ReadBytes(Path("param.ini")), bytes);
  }
}

}  // namespace
