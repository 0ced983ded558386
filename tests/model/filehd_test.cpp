// Calculation files: the saved file's lines, a whole calculation saved and
// opened again, the master-data stamp question, damaged files, and the task
// shown after a load.
#include "ui/main_fixture.h"

#include "model/filehd.h"
#include "model/tasks.h"
#include "util/convf.h"
#include "util/idfile.h"

#include <QFile>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kOlderVersion =
    "Soubor byl uložen starší verzí programu \nS touto verzí programu není kompatibilní \nNelze jej načíst a "
    "zpracovat \n";
const char* const kOtherMasterData =
    "Po uložení tohoto souboru jste změnili nastavení\n parametrů !! Pokud jste změnili, nebo přesunuli\n"
    "parametry ovlivňující výpočet,tak to povede\nk odlišným výsledkům výpočtů !!\n\nPřesto načíst?";
const char* const kInvalidNumber = "NENÍ TO PLATNÝ ZÁPIS PRO ČÍSLO";

// The controls whose values the file carries as the controls show them.
const char* const kFileControls[] = {
    "Edit1",      "DateTimePicker1", "ComboBox1",  "CheckBox3",  "ComboBox28", "ComboBox2",     "Edit2",
    "ComboBox4",  "ComboBox3",       "CheckBox1",  "CheckBox2",  "Edit6",      "ComboBox5",     "Edit7",
    "ComboBox7",  "Edit8",           "ComboBox6",  "Edit9",      "Edit46",     "Edit10",        "ComboBox27",
    "Edit43",     "Edit11",          "Edit12",     "ComboBox10", "ComboBox11", "ComboBox12",    "ComboBox13",
    "ComboBox45", "ComboBox46",      "Edit101",    "Edit102",    "ComboBox43", "ComboBox31",    "ComboBox38",
    "ComboBox39", "CheckListBox1",   "ComboBox29", "ComboBox30", "CheckBox4",  "ComboBox44",    "Edit100",
    "DateTimePicker2", "Edit54",     "Edit76",     "Edit77",     "Edit94",     "Edit95",        "Edit96",
    "ComboBox40", "ComboBox41",      "ComboBox42",
};

// The lines of a calculation file by their key parts, in the order a file holds them.
std::vector<std::string> FileKeyOrder() {
  std::vector<std::string> keys = {"STP-1"};
  for (int i = 1; i <= 35; ++i) keys.push_back("COM-" + std::to_string(i));
  for (const char* k : {"COMNULSP", "COMVLZDR", "COMZR", "COMSP", "COMZAJ", "COMPOSK", "COMZPR", "COMPRTKUS",
                        "COMPRTLOG", "COMPRTSWAP", "COMPRTDAT"})
    keys.push_back(std::string(k) + "-1");
  for (const char* k : {"COMFL", "COMOL", "COMUV"})
    for (int i = 1; i <= 2; ++i) keys.push_back(std::string(k) + "-" + std::to_string(i));
  for (const char* k : {"FLCSPL", "FLURDPH", "FLSUBTASK"})
    for (int v = 1; v <= 3; ++v) keys.push_back(std::string(k) + std::to_string(v) + "-1");
  for (const char* k : {"X0TypC", "X0Dph", "X0Pp", "X0Saz", "X0Pst", "X0Pri", "X0Ku", "X1Zp", "X1Saz"})
    keys.push_back(std::string(k) + "-1");
  const char* const codes[3][2] = {{"1", "2"}, {"11", "12"}, {"21", "22"}};
  for (int t = 0; t < 3; ++t) {
    const std::string variant = "T" + std::to_string(t) + "V";
    for (int v = 0; v < 3; ++v) {
      keys.push_back(variant + "-" + std::to_string(v));
      for (int a = 0; a < 5; ++a) keys.push_back(variant + std::to_string(v) + "-" + std::to_string(a));
    }
    for (const char* code : codes[t])
      for (int v = 0; v < 3; ++v)
        for (const char* list : {"V", "R"}) keys.push_back("SP" + std::string(code) + list + std::to_string(v) + "-0");
  }
  return keys;
}

class CalculationFileTest : public MainWindowTest {
 protected:
  void SetUp() override {
    UseParamFile();
    Start();
  }

  void Click(const char* button) { QTest::mouseClick(C<TSpeedButton>(button).Button(), Qt::LeftButton); }

  void SaveThroughDialog(const QString& chosen) {
    ScriptedDialogs d;
    d.ExpectFileDialog(true, chosen);
    Click("SpeedButton63");
  }

  // A calculation in every task: the shown financial leasing through its
  // controls, the other two tasks as their records hold them when left.
  void FillCalculation() {
    TForm1& f = Form();
    GUIMAN& r = Registry();
    // The change handlers stay out of it: the test is about the file, not about what typing computes.
    Global.SuppressChange = 1;
    const std::pair<const char*, const char*> texts[] = {
        {"Predmet", "Traktor Žluťoučký kůň"}, {"PcMp", "1 500 000"}, {"Kurz", "25,125"}, {"ProvD", "1,5"},
        {"ProvZ", "0,5"}, {"Subv", "10 000"}, {"ProvPu", "4,25"}, {"ProvDE", "22 500,00"}, {"Popl", "5 000"},
        {"ZPoj", "12 000"}, {"SPoj", "3 400"}, {"PojB", "3"}, {"PojE", "30"}, {"Swap", "0,75"},
    };
    for (const auto& [key, text] : texts) r.SetText(key, INPUTGROUP_COMMON, text);
    const std::pair<const char*, int> items[] = {
        {"ComboBox1", 2},  {"ComboBox28", 3}, {"ComboBox2", 1},  {"ComboBox4", 1},  {"ComboBox3", 2},
        {"ComboBox5", 1},  {"ComboBox7", 1},  {"ComboBox6", 1},  {"ComboBox27", 2}, {"ComboBox10", 2},
        {"ComboBox11", 3}, {"ComboBox12", 1}, {"ComboBox13", 4}, {"ComboBox45", 1}, {"ComboBox46", 3},
        {"ComboBox43", 1}, {"ComboBox31", 2}, {"ComboBox38", 2}, {"ComboBox39", 1}, {"ComboBox29", 0},
        {"ComboBox30", 3}, {"ComboBox44", 1}, {"ComboBox8", 1},  {"ComboBox9", 2},  {"ComboBox41", 1},
        {"ComboBox17", 1}, {"ComboBox21", 2}, {"ComboBox14", 2}, {"ComboBox33", 4},
    };
    for (const auto& [box, item] : items) C<TComboBox>(box).SetItemIndex(item);
    C<TCheckBox>("CheckBox1").SetChecked(false);
    C<TCheckBox>("CheckBox2").SetChecked(true);
    C<TCheckBox>("CheckBox3").SetChecked(true);
    C<TCheckBox>("CheckBox4").SetChecked(true);
    for (int item : {0, 4, 11}) C<TCheckListBox>("CheckListBox1").SetChecked(item, true);
    C<TUpDown>("UpDown2").SetPosition(250);
    f.RateDirection = 0;
    C<TDateTimePicker>("DateTimePicker1").SetDate(EncodeDate(2026, 3, 14));
    C<TDateTimePicker>("DateTimePicker2").SetDate(EncodeDate(2026, 4, 1));
    const char* const counts[3] = {"36", "48", "60"};
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      r.SetText("NumSpl", v, counts[v]);
      r.SetText("Zh", v, v == 0 ? "100 000,00" : "0");
      r.SetText("CsplDph", v, v == 0 ? "3" : "0");
      r.SetText("UrOdlDph", v, "4,50");
      for (int a = 1; a <= ALTERNATIVE_COUNT; ++a) {
        r.SetText("Ak" + String::number(a), v, FormatNumber("%.2lf", 1, 5.0 * a + v));
        r.SetText("Vus" + String::number(a), v, FormatNumber("%.2lf", 1, 3.5 + 0.25 * a));
      }
      r.SetText("Kus1", v, "6,10");
    }
    C<TPanel>("Panel143").SetCaption("Abs");
    Global.AmountMode[TASK_FL][1] = 1;
    Global.SuppressChange = 0;

    D_VARIANT& ol = f.Variants[TASK_OL][1];
    ol.NumSpl = 36;
    ol.Perioda = 1;
    ol.PrPo = 1;
    ol.Zh = 150000;
    ol.ProdH = 10000.5;
    ol.TypSpl = 2;
    ol.DphSpl = 1;
    ol.ProdHDph = 2;
    ol.RefSaz = 3;
    ol.AmountMode = Global.AmountMode[TASK_OL][1] = 1;
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a) f.AltInputs[TASK_OL][1][a] = {10.0 + a, 5.25, 6.5, 5.25};
    f.TaskVat[TASK_OL][0] = 2;
    f.TaskVat[TASK_OL][1] = 1;
    f.Variants[TASK_UV][2].NumSpl = 360;
    f.AltInputs[TASK_UV][2][0] = {20, 7.75, -1, 7.75};
    f.TaskVat[TASK_UV][1] = 2;

    const struct {
      int block, variant, row;
      double amount;
    } rows[] = {
        {0, 0, 3, 12000},   {0, 0, 7, 8000.5}, {1, 1, 1, 50000}, {1, 1, 2, 25000},
        {3, 1, 12, 30000},  {4, 0, 0, 1000},   {5, 2, 250, 99000}, {5, 2, 399, 1.25},
    };
    for (const auto& row : rows) {
      f.Schedules[row.block][row.variant][row.row].UserSet = 1;
      f.Schedules[row.block][row.variant][row.row].UserAmount = row.amount;
    }
    Global.InsCalcBase = 1;
    Global.InsCalcVat = 2;
    Global.InsCalcUnit = 3;
    Global.InsCalcRate = 4.25;
    Global.InsCalcAge = 2;
    Global.InsCalcExtra = 1.5;
    Global.InsCalcKurz = 25.5;
    Global.InsCalcAmount = 1234567.89;
    Global.InsCalcSurcharge = 0.75;
    // The task shown afresh, in the steps a load shows it with, so that the
    // grids before and after hold what the same inputs compute.
    InputsToParams(f, f.Task);
    ParamsToInputs(f, f.Task);
    ApplyTask(f, f.Task);
    RecomputeAll(f);
  }

  // Everything a calculation file keeps, and the results computed from it.
  std::vector<std::string> Snapshot() {
    TForm1& f = Form();
    std::vector<std::string> s;
    auto add = [&s](const std::string& name, const String& value) { s.push_back(name + "=" + value.toStdString()); };
    for (const char* name : kFileControls) add(name, ControlToText(f, &C<TControl>(name), "D"));
    add("UpDown2", String::number(C<TUpDown>("UpDown2").Position()));
    add("RateDirection", String::number(f.RateDirection));
    add("Task", String::number(f.Task));
    for (int t = 0; t < TASK_COUNT; ++t) {
      const std::string task = "task" + std::to_string(t);
      add(task + ".vat", String::number(f.TaskVat[t][0]) + "/" + String::number(f.TaskVat[t][1]));
      for (int v = 0; v < VARIANT_COUNT; ++v) {
        const D_VARIANT& p = f.Variants[t][v];
        const std::string variant = task + ".v" + std::to_string(v);
        String fields;
        for (double x : {p.NumSpl, p.Perioda, p.PrPo, p.Zh, p.ProdH, p.TypSpl, p.DphSpl, p.ProdHDph, p.RefSaz})
          fields += String::number(x) + ";";
        fields += String::number(p.AmountMode) + ";" + String::number(Global.AmountMode[t][v]);
        if (t == TASK_FL)
          fields += ";" + String::number(p.CsplDph) + ";" + String::number(p.UrOdlDph) + ";" + String::number(p.DphFl);
        add(variant, fields);
        for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
          const D_ALTINPUT& in = f.AltInputs[t][v][a];
          add(variant + ".a" + std::to_string(a), String::number(in.DownPayment) + ";" + String::number(in.BaseRate) +
                                                      ";" + String::number(in.ClientRate));
        }
      }
    }
    for (int block = 0; block < 6; ++block)
      for (int v = 0; v < VARIANT_COUNT; ++v)
        for (int row = 0; row < SCHEDULE_ROWS; ++row)
          if (f.Schedules[block][v][row].UserSet)
            add("row" + std::to_string(block) + "." + std::to_string(v) + "." + std::to_string(row),
                String::number(f.Schedules[block][v][row].UserAmount));
    add("inscalc", String::number(Global.InsCalcBase) + ";" + String::number(Global.InsCalcVat) + ";" +
                       String::number(Global.InsCalcUnit) + ";" + String::number(Global.InsCalcRate) + ";" +
                       String::number(Global.InsCalcAge) + ";" + String::number(Global.InsCalcExtra) + ";" +
                       String::number(Global.InsCalcKurz) + ";" + String::number(Global.InsCalcAmount, 'f', 2) +
                       ";" + String::number(Global.InsCalcSurcharge));
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      TStringGrid* g = f.VariantGrids[v];
      for (int row = 0; row < g->RowCount(); ++row)
        for (int col = 0; col < g->ColCount(); ++col)
          add("grid" + std::to_string(v) + "." + std::to_string(row) + "." + std::to_string(col), g->Cells(col, row));
    }
    return s;
  }

  // The entries that differ, by name, so a failure shows what was lost.
  static void ExpectSame(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]);
  }

  // Lines of a file as the program reads them.
  static QStringList ReadLines(const QString& path) {
    TStringList l;
    l.LoadFromFile(path);
    return l.ToQStringList();
  }
  static void WriteLines(const QString& path, const QStringList& lines) {
    TStringList l;
    for (const QString& s : lines) l.Add(s);
    l.SaveToFile(path);
  }
  // Replaces the line of that key part, or appends it.
  static void SetLine(QStringList& lines, const QString& keyPart, const QString& values) {
    for (QString& line : lines)
      if (line.startsWith(keyPart + "#")) {
        line = keyPart + "#" + values;
        return;
      }
    lines << keyPart + "#" + values;
  }
  static void RemoveLine(QStringList& lines, const QString& keyPart) {
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(keyPart + "#"); }),
                lines.end());
  }
  static QString LineOf(const QStringList& lines, const QString& keyPart) {
    for (const QString& line : lines)
      if (line.startsWith(keyPart + "#")) return line;
    return QString();
  }

  // Work in progress on the screen, which a refused file must leave alone.
  void TypeWorkInProgress() {
    Registry().SetText("Predmet", INPUTGROUP_COMMON, "Rozpracováno");
    Registry().SetText("NumSpl", 1, "24");
    Form().Schedules[1][1][4].UserSet = 1;
  }
  void ExpectWorkInProgress() {
    EXPECT_EQ(Registry().GetText("Predmet", INPUTGROUP_COMMON), "Rozpracováno");
    EXPECT_EQ(Registry().GetText("NumSpl", 1), "24");
    EXPECT_EQ(Form().Schedules[1][1][4].UserSet, 1);
  }
};

TEST_F(CalculationFileTest, AWholeCalculationSavesAndOpensAgainWithEveryInputAndResult) {
  FillCalculation();
  SaveThroughDialog(Path("offer"));
  const QString path = Path("offer.dkv");
  ASSERT_TRUE(QFile::exists(path));
  const std::vector<std::string> saved = Snapshot();

  // Another calculation in between, and other calculator values, which the file replaces.
  Click("SpeedButton67");
  Registry().SetText("Predmet", INPUTGROUP_COMMON, "Jiný");
  Global.InsCalcRate = 9;
  Global.InsCalcBase = 0;
  ASSERT_NE(Snapshot(), saved);
  {
    ScriptedDialogs d;
    d.ExpectFileDialog(false, path);
    Click("SpeedButton64");
  }
  ExpectSame(Snapshot(), saved);
  EXPECT_EQ(Form().Task, TASK_FL);
  EXPECT_EQ(C<TEdit>("Edit53").Text(), "2,50");
  EXPECT_EQ(C<TPanel>("Panel143").Caption(), "Abs");
  EXPECT_EQ(Registry().GetText("NumSpl", 2), "60");
  for (int t = 0; t < TASK_COUNT; ++t)
    for (int v = 0; v < VARIANT_COUNT; ++v)
      for (int a = 0; a < ALTERNATIVE_COUNT; ++a)
        EXPECT_EQ(Form().Alternatives[t][v][a].EnteredBaseRate, Form().AltInputs[t][v][a].BaseRate);
  EXPECT_EQ(Form().CalcEnabled, 1);
  EXPECT_EQ(Global.SuppressChange, 0);
}

TEST_F(CalculationFileTest, TheFileHoldsItsLinesInOrderInWindows1250WithCrLf) {
  FillCalculation();
  const QString path = Path("offer.dkv");
  ASSERT_EQ(SaveCalculation(Form(), path), 1);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), 161);
  EXPECT_EQ(bytes.count('\n'), 161);
  // "Ž" and "ů" as Windows-1250 bytes.
  EXPECT_TRUE(bytes.contains("COM-1#Traktor \x8Elu\x9Dou\xE8k\xFD k\xF9\xF2;\r\n"));

  const QStringList lines = ReadLines(path);
  std::vector<std::string> keys;
  for (const QString& line : lines) keys.push_back(line.left(line.indexOf('#')).toStdString());
  EXPECT_EQ(keys, FileKeyOrder());

  const std::pair<std::string, std::string> expected[] = {
      {"STP-1", "STP-1#1;"},
      {"COM-2", "COM-2#14.03.2026;"},
      {"COM-3", "COM-3#2;"},
      {"COM-4", "COM-4#1;"},
      {"COM-5", "COM-5#250;"},
      {"COM-8", "COM-8#1 500 000;"},
      {"COM-10", "COM-10#0;"},
      {"COM-12", "COM-12#0;"},
      {"COM-22", "COM-22#GGG;"},
      {"COMZAJ-1", "COMZAJ-1#100010000001;"},
      {"COMPRTDAT-1", "COMPRTDAT-1#01.04.2026;"},
      {"COMFL-1", "COMFL-1#1,00;"},
      {"COMFL-2", "COMFL-2#2,00;"},
      {"COMOL-1", "COMOL-1#1,00;"},
      {"COMOL-2", "COMOL-2#2,00;"},
      {"FLCSPL1-1", "FLCSPL1-1#3;"},
      {"FLSUBTASK2-1", "FLSUBTASK2-1#1;"},
      {"X0Pp-1", "X0Pp-1#3;"},
      {"X1Zp-1", "X1Zp-1#1 234 567,89;"},
      {"T0V-1", "T0V-1#48;2;1;0,00;-1,00;0;2;0;0;1;"},
      {"T0V1-4", "T0V1-4#26,00;4,75;" + FormatNumber("%.2lf", 1, Form().AltInputs[TASK_FL][1][4].ClientRate).toStdString() + ";"},
      {"T1V-1", "T1V-1#36;1;1;150 000,00;10 000,50;2;1;2;3;1;"},
      {"T1V1-4", "T1V1-4#14,00;5,25;6,50;"},
      {"T2V2-0", "T2V2-0#20,00;7,75;-1,00;"},
      {"SP1V0-0", "SP1V0-0#12 000,00;8 000,50;"},
      {"SP1R0-0", "SP1R0-0#3;7;"},
      {"SP1V1-0", "SP1V1-0#"},
      {"SP2R1-0", "SP2R1-0#1;2;"},
      {"SP12V1-0", "SP12V1-0#30 000,00;"},
      {"SP21R0-0", "SP21R0-0#0;"},
      // The rows of a thirty-year credit beyond row 200 are kept.
      {"SP22V2-0", "SP22V2-0#99 000,00;1,25;"},
      {"SP22R2-0", "SP22R2-0#250;399;"},
  };
  for (const auto& [key, line] : expected) EXPECT_EQ(LineOf(lines, QString::fromStdString(key)).toStdString(), line);
  // Saving again without a change writes the same file.
  ASSERT_EQ(SaveCalculation(Form(), Path("again.dkv")), 1);
  QFile again(Path("again.dkv"));
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), bytes);
}

TEST_F(CalculationFileTest, FreeTextsNeverSplitALineNorTakeAnotherLinesLookup) {
  const struct {
    const char* typed;
    const char* loaded;
  } cases[] = {
      {"A;B", "A,B"},
      {"A#B", "A B"},
      {"COM-10#1;", "COM-10 1,"},
      {"STP-1", "STP-1"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Registry().SetText("Predmet", INPUTGROUP_COMMON, c.typed);
    Form().RateDirection = 0;
    ASSERT_EQ(SaveCalculation(Form(), Path("subject.dkv")), 1);
    EXPECT_EQ(ReadLines(Path("subject.dkv")).size(), 161);
    Form().ResetAll();
    LoadCalculation(Form(), Path("subject.dkv"));
    EXPECT_EQ(Registry().GetText("Predmet", INPUTGROUP_COMMON), c.loaded);
    EXPECT_EQ(Form().RateDirection, 0);
    EXPECT_EQ(Global.FileStamp, "1");
  }
}

TEST_F(CalculationFileTest, AFileOfOtherMasterDataAsksAndNoKeepsTheCalculationOnTheScreen) {
  Registry().SetText("NumSpl", 0, "36");
  Registry().SetText("Predmet", INPUTGROUP_COMMON, "Ze souboru");
  ASSERT_EQ(SaveCalculation(Form(), Path("saved.dkv")), 1);
  QStringList lines = ReadLines(Path("saved.dkv"));
  const struct {
    const char* name;
    std::function<void(QStringList&)> edit;
  } stamps[] = {
      {"another stamp", [](QStringList& l) { SetLine(l, "STP-1", "7;"); }},
      {"no stamp", [](QStringList& l) { RemoveLine(l, "STP-1"); }},
  };
  for (const auto& stamp : stamps) {
    for (int answer : {mrNo, mrYes}) {
      SCOPED_TRACE(std::string(stamp.name) + (answer == mrYes ? " yes" : " no"));
      QStringList edited = lines;
      stamp.edit(edited);
      WriteLines(Path("other.dkv"), edited);
      Form().ResetAll();
      TypeWorkInProgress();
      {
        ScriptedDialogs d;
        d.ExpectFileDialog(false, Path("other.dkv"));
        d.ExpectMessage(DialogKind::MessageDlg, kOtherMasterData, answer, mtConfirmation, mbYes | mbNo);
        Click("SpeedButton64");
      }
      if (answer == mrNo) {
        ExpectWorkInProgress();
      } else {
        EXPECT_EQ(Registry().GetText("Predmet", INPUTGROUP_COMMON), "Ze souboru");
        EXPECT_EQ(Registry().GetText("NumSpl", 1), "");
      }
      EXPECT_EQ(Global.FileStamp, stamp.name == std::string("no stamp") ? "Error" : "7");
      EXPECT_EQ(Form().CalcEnabled, 1);
      EXPECT_EQ(Global.SuppressChange, 0);
    }
  }
  // Inputs typed after a declined file are handled as usual.
  Registry().SetText("NumSpl", 2, "12");
  RecomputeAll(Form());
  EXPECT_TRUE(Form().RequiredMarks[2]->Enabled());
}

// The stamp is compared with the master data as they are on disk at each
// load, also when they change in place to a stamp of the same length; master
// data without a stamp line stand for the stamp they were started with.
TEST_F(CalculationFileTest, TheStampQuestionFollowsMasterDataChangedBetweenTwoLoads) {
  Registry().SetText("Predmet", INPUTGROUP_COMMON, "Ze souboru");
  ASSERT_EQ(SaveCalculation(Form(), Path("saved.dkv")), 1);
  const QString stamp = LineOf(ReadLines(Path("saved.dkv")), "STP-1");
  ASSERT_EQ(stamp, "STP-1#1;");
  const QStringList master = ReadLines(Path("param.ini"));
  const struct {
    const char* stampLine;
    bool asks;
  } cases[] = {{"STP-1#1;", false}, {"STP-1#2;", true}, {"STP-1#1;", false}, {nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stampLine ? c.stampLine : "no stamp line");
    QStringList edited = master;
    if (c.stampLine) SetLine(edited, "STP-1", QString(c.stampLine).mid(6));
    else RemoveLine(edited, "STP-1");
    WriteLines(Path("param.ini"), edited);
    ScriptedDialogs d;
    d.ExpectFileDialog(false, Path("saved.dkv"));
    if (c.asks) d.ExpectMessage(DialogKind::MessageDlg, kOtherMasterData, mrYes, mtConfirmation, mbYes | mbNo);
    Click("SpeedButton64");
  }
}

TEST_F(CalculationFileTest, DamagedFilesLoadWhatTheyHoldOrAreRefusedWithTheirMessages) {
  Registry().SetText("Predmet", INPUTGROUP_COMMON, "Žluťoučký kůň úpěl ďábelské ódy");
  Registry().SetText("NumSpl", 0, "36");
  Registry().SetText("Vus2", 0, "4,00");
  C<TDateTimePicker>("DateTimePicker1").SetDate(EncodeDate(2026, 5, 20));
  C<TDateTimePicker>("DateTimePicker2").SetDate(EncodeDate(2026, 5, 21));
  ASSERT_EQ(SaveCalculation(Form(), Path("base.dkv")), 1);
  const QStringList base = ReadLines(Path("base.dkv"));
  const TDateTime today = Date();

  struct Expected {
    enum Kind { Exact, Containing } kind;
    String text;
    int answer;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
  };
  const Expected older{Expected::Exact, kOlderVersion, mrCancel, mtError, mbCancel};
  const Expected badNumber{Expected::Containing, kInvalidNumber, mrOk, mtCustom, 0};
  struct Case {
    const char* name;
    // Writes the file to open; none is written when it is empty.
    std::function<QByteArray(const QStringList&)> file;
    std::vector<Expected> messages;
    bool loads;
    std::function<void()> check;
  };
  auto lines = [](std::function<void(QStringList&)> edit) {
    return [edit](const QStringList& b) {
      QStringList l = b;
      edit(l);
      QByteArray bytes;
      for (const QString& s : l) bytes += EncodeWindows1250(s) + "\r\n";
      return bytes;
    };
  };
  // A file cut short loads what it holds and then names the parts it lacks.
  auto incomplete = [](std::initializer_list<const char*> tasksFrom, QStringList before = {}) {
    QStringList parts = before;
    for (const char* part : tasksFrom) parts << String::fromUtf8(part);
    return Expected{Expected::Exact,
                    "Soubor kalkulace byl neúplný, zřejmě nebyl uložen celý.\nNačteny byly údaje, které obsahoval. "
                    "Chybí:\n" + parts.join('\n') + "\nChybějící údaje mají výchozí hodnoty.",
                    mrOk, mtWarning, mbOK};
  };
  const std::initializer_list<const char*> laterTasks = {
      "Operativní leasing, varianta 1", "Operativní leasing, varianta 2", "Operativní leasing, varianta 3",
      "Operativní leasing, volitelné splátky a úmor", "Úvěr, varianta 1", "Úvěr, varianta 2", "Úvěr, varianta 3",
      "Úvěr, volitelné splátky a úmor"};
  const QStringList financialFrom2 = {"Finanční leasing, varianta 2", "Finanční leasing, varianta 3",
                                      "Finanční leasing, volitelné splátky a úmor"};
  TForm1& f = Form();
  GUIMAN& r = Registry();
  const Case cases[] = {
      {"missing file", nullptr,
       {{Expected::Exact, Path("damaged.dkv") + " - file for load not exist !", mrOk, mtError, mbOK}, older}, false,
       nullptr},
      {"cut before the version line", lines([](QStringList& l) { l = l.mid(0, 40); }), {older}, false, nullptr},
      {"no version line", lines([](QStringList& l) { RemoveLine(l, "COMPRTDAT-1"); }), {older}, false, nullptr},
      {"empty file", [](const QStringList&) { return QByteArray(); }, {older}, false, nullptr},
      {"cut after the first variant of financial leasing", lines([](QStringList& l) { l = l.mid(0, 80); }),
       {incomplete(laterTasks, financialFrom2)}, true,
       [&] {
         EXPECT_EQ(f.Task, TASK_FL);
         EXPECT_EQ(r.GetText("NumSpl", 0), "36");
         EXPECT_EQ(r.GetText("Vus2", 0), "4,00");
       }},
      {"cut inside the first variant line",
       [](const QStringList& b) {
         QByteArray bytes;
         for (const QString& s : b) bytes += EncodeWindows1250(s) + "\r\n";
         return bytes.left(bytes.indexOf("T0V-0#") + 10);
       },
       {incomplete(laterTasks, QStringList{"Finanční leasing, varianta 1"} + financialFrom2)}, true,
       [&] { EXPECT_EQ(f.Variants[TASK_FL][0].NumSpl, 0.0); }},
      // No line read as a number speaks for itself: the one message says it all.
      {"cut after the version line", lines([](QStringList& l) { l = l.mid(0, 47); }),
       {incomplete(laterTasks, QStringList{"DPH poplatku a pojištění", "odklad DPH finančního leasingu",
                                           "Finanční leasing, varianta 1"} +
                                   financialFrom2)},
       true,
       [&] {
         EXPECT_EQ(r.GetText("Predmet", INPUTGROUP_COMMON), "Žluťoučký kůň úpěl ďábelské ódy");
         EXPECT_EQ(f.Variants[TASK_FL][0].NumSpl, 0.0);
       }},
      {"letters in numbers",
       lines([](QStringList& l) {
         SetLine(l, "T0V-0", "3x6;0;0;-1,00;-1,00;0;0;0;0;0;");
         SetLine(l, "COM-3", "druhá;");
       }),
       {badNumber, badNumber}, true,
       [&] {
         EXPECT_EQ(f.Variants[TASK_FL][0].NumSpl, 0.0);
         EXPECT_EQ(C<TComboBox>("ComboBox1").ItemIndex(), 0);
       }},
      {"dates that do not read",
       lines([](QStringList& l) {
         SetLine(l, "COM-2", "31.02.2026;");
         SetLine(l, "COMPRTDAT-1", "nic;");
       }),
       {}, true,
       [&] {
         EXPECT_EQ(C<TDateTimePicker>("DateTimePicker1").Date(), today);
         EXPECT_EQ(C<TDateTimePicker>("DateTimePicker2").Date(), today);
       }},
      {"dates that read", nullptr, {}, true, nullptr},
      {"rows outside the schedule",
       lines([](QStringList& l) {
         SetLine(l, "SP1V0-0", "10,00;20,00;30,00;40,00;50,00;");
         SetLine(l, "SP1R0-0", "-1;400;5;399;99 999 999 999;");
       }),
       {}, true,
       [&] {
         int set = 0;
         for (const auto& variant : f.Schedules[0])
           for (const SPLJ& row : variant) set += row.UserSet;
         EXPECT_EQ(set, 2);
         EXPECT_EQ(f.Schedules[0][0][5].UserAmount, 30.0);
         EXPECT_EQ(f.Schedules[0][0][399].UserAmount, 40.0);
       }},
      {"a row named twice takes its later amount",
       lines([](QStringList& l) {
         SetLine(l, "SP2V2-0", "10,00;20,00;");
         SetLine(l, "SP2R2-0", "6;6;");
       }),
       {}, true, [&] { EXPECT_EQ(f.Schedules[1][2][6].UserAmount, 20.0); }},
      {"short variant, alternative and row lines",
       lines([](QStringList& l) {
         SetLine(l, "T0V-0", "36;0;0;-1,00;");
         SetLine(l, "T0V0-1", "15,00;");
         SetLine(l, "SP2V1-0", "10,00;20,00;");
         SetLine(l, "SP2R1-0", "4;");
       }),
       {}, true,
       [&] {
         EXPECT_EQ(f.Variants[TASK_FL][0].NumSpl, 0.0);
         EXPECT_EQ(f.AltInputs[TASK_FL][0][1].DownPayment, -1.0);
         EXPECT_EQ(f.Schedules[1][1][4].UserSet, 0);
       }},
      {"collateral longer than the list", lines([](QStringList& l) { SetLine(l, "COMZAJ-1", "1111111111111;"); }), {},
       true,
       [&] {
         for (int i = 0; i < 12; ++i) EXPECT_FALSE(C<TCheckListBox>("CheckListBox1").Checked(i)) << i;
       }},
      {"collateral shorter than the list", lines([](QStringList& l) { SetLine(l, "COMZAJ-1", "11111;"); }), {}, true,
       [&] {
         for (int i = 0; i < 12; ++i) EXPECT_EQ(C<TCheckListBox>("CheckListBox1").Checked(i), i < 5) << i;
       }},
      {"UTF-8 with LF",
       [](const QStringList& b) { return (b.join("\n") + "\n").toUtf8(); }, {}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(Path("damaged.dkv"));
    if (c.file) {
      QFile out(Path("damaged.dkv"));
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(c.file(base));
    } else if (c.loads) {
      QFile::copy(Path("base.dkv"), Path("damaged.dkv"));
    }
    Form().ResetAll();
    TypeWorkInProgress();
    {
      ScriptedDialogs d;
      d.ExpectFileDialog(false, Path("damaged.dkv"));
      for (const Expected& m : c.messages) {
        if (m.kind == Expected::Exact) d.ExpectMessage(DialogKind::MessageDlg, m.text, m.answer, m.type, m.buttons);
        else d.ExpectMessageContaining(m.text, m.answer);
      }
      Click("SpeedButton64");
    }
    if (!c.loads) {
      ExpectWorkInProgress();
    } else {
      EXPECT_EQ(r.GetText("NumSpl", 1), "");
      EXPECT_EQ(Form().Schedules[1][1][4].UserSet, 0);
      if (c.check) c.check();
      else {
        // The Czech letters come back whichever encoding the file used.
        EXPECT_EQ(r.GetText("Predmet", INPUTGROUP_COMMON), "Žluťoučký kůň úpěl ďábelské ódy");
        EXPECT_EQ(C<TDateTimePicker>("DateTimePicker1").Date(), EncodeDate(2026, 5, 20));
        EXPECT_EQ(C<TDateTimePicker>("DateTimePicker2").Date(), EncodeDate(2026, 5, 21));
      }
    }
    EXPECT_EQ(Form().CalcEnabled, 1);
    EXPECT_EQ(Global.SuppressChange, 0);
  }
}

TEST_F(CalculationFileTest, AMissingCalculatorLineKeepsTheCalculatorsValue) {
  Global.InsCalcRate = 3.5;
  Global.InsCalcUnit = 2;
  ASSERT_EQ(SaveCalculation(Form(), Path("calc.dkv")), 1);
  QStringList lines = ReadLines(Path("calc.dkv"));
  for (const char* key : {"X0TypC-1", "X0Dph-1", "X0Pp-1", "X0Saz-1", "X0Pst-1", "X0Pri-1", "X0Ku-1", "X1Zp-1", "X1Saz-1"})
    RemoveLine(lines, key);
  SetLine(lines, "X0Saz-1", "1,25;");
  WriteLines(Path("calc.dkv"), lines);
  Global.InsCalcRate = 9;
  Global.InsCalcUnit = 7;
  LoadCalculation(Form(), Path("calc.dkv"));
  EXPECT_EQ(Global.InsCalcRate, 1.25);
  EXPECT_EQ(Global.InsCalcUnit, 7);
}

TEST_F(CalculationFileTest, TheFirstTaskWithInstalmentsIsShown) {
  // Credit is the start-up task of this master data.
  QStringList param = ReadLines(Path("param.ini"));
  SetLine(param, "POSPUS-1", "1;1;0;2;4.00;5.00;");
  WriteLines(Path("param.ini"), param);
  Form().ResetAll();
  ASSERT_EQ(Global.DefaultTask, TASK_UV);
  ASSERT_EQ(SaveCalculation(Form(), Path("base.dkv")), 1);
  const QStringList base = ReadLines(Path("base.dkv"));
  const String empty = "0;0;0;-1,00;-1,00;0;0;0;0;0;";
  const struct {
    const char* fl;
    const char* ol;
    const char* uv;
    int shown;
  } cases[] = {
      {"0", "0", "0", TASK_UV},
      {"0", "36", "12", TASK_OL},
      {"12", "36", "12", TASK_FL},
      {"0", "0", "60", TASK_UV},
  };
  const char* const taskNames[3] = {"Finanční lesing", "Operativní leasing", "Úvěr"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fl) + "/" + c.ol + "/" + c.uv);
    QStringList lines = base;
    SetLine(lines, "T0V-2", String(c.fl) + empty.mid(1));
    SetLine(lines, "T1V-1", String(c.ol) + empty.mid(1));
    SetLine(lines, "T2V-0", String(c.uv) + empty.mid(1));
    WriteLines(Path("tasks.dkv"), lines);
    {
      ScriptedDialogs d;
      d.ExpectFileDialog(false, Path("tasks.dkv"));
      Click("SpeedButton64");
    }
    EXPECT_EQ(Form().Task, c.shown);
    EXPECT_EQ(C<TComboBox>("ComboBox22").ItemIndex(), c.shown);
    EXPECT_EQ(C<TTabSheet>("TabSheet1").Caption(), taskNames[c.shown]);
  }
}

TEST_F(CalculationFileTest, ASaveThatCannotBeWrittenIsReportedAndLeavesTheOldFile) {
  ASSERT_EQ(SaveCalculation(Form(), Path("kept.dkv")), 1);
  const QStringList before = ReadLines(Path("kept.dkv"));
  const QString missingFolder = Path("no/such/folder/offer.dkv");
  {
    ScriptedDialogs d;
    d.ExpectMessage(DialogKind::MessageDlg, missingFolder + " - file cannot be created !", mrOk, mtError, mbOK);
    EXPECT_EQ(SaveCalculation(Form(), missingFolder), 0);
  }
  EXPECT_FALSE(QFile::exists(missingFolder));
  // A folder in the way of the file: the rename fails, nothing is left half-written.
  QDir().mkpath(Path("blocked.dkv"));
  {
    ScriptedDialogs d;
    d.ExpectMessageContaining("file cannot be created !");
    EXPECT_EQ(SaveCalculation(Form(), Path("blocked.dkv")), 0);
  }
  EXPECT_TRUE(QFileInfo(Path("blocked.dkv")).isDir());
  EXPECT_EQ(ReadLines(Path("kept.dkv")), before);
}

TEST_F(CalculationFileTest, ASubjectThatWindows1250CannotHoldIsNamedBeforeSaving) {
  const String question =
      "Tyto údaje obsahují znaky, které nelze uložit v kódování souboru (Windows-1250):\nPředmět lesingu\n"
      "Tyto znaky by se uložily jako \"?\". Přesto uložit?";
  Registry().SetText("Predmet", INPUTGROUP_COMMON, "Привет");
  {
    ScriptedDialogs d;
    d.ExpectMessage(DialogKind::MessageDlg, question, mrNo, mtConfirmation, mbYes | mbNo);
    EXPECT_EQ(SaveCalculation(Form(), Path("subject.dkv")), 0);
    EXPECT_TRUE(d.AllMet());
  }
  EXPECT_FALSE(QFile::exists(Path("subject.dkv")));
  {
    ScriptedDialogs d;
    d.ExpectMessage(DialogKind::MessageDlg, question, mrYes, mtConfirmation, mbYes | mbNo);
    EXPECT_EQ(SaveCalculation(Form(), Path("subject.dkv")), 1);
    EXPECT_TRUE(d.AllMet());
  }
  EXPECT_EQ(ReadLines(Path("subject.dkv"))[1], "COM-1#??????;");
  // Czech texts fit: no question.
  Registry().SetText("Predmet", INPUTGROUP_COMMON, "Žluťoučký kůň");
  ScriptedDialogs d;
  EXPECT_EQ(SaveCalculation(Form(), Path("subject.dkv")), 1);
}

}  // namespace
