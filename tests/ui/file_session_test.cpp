// Saving and opening calculations in one run of the program, as a
// salesperson does it: through the tool bar's buttons and their dialogs,
// with the master-data editor used in between.
//
// The credit of these tests: 100 000 CZK without VAT, own resources 20 %, F = 80 000,
// 60 monthly instalments in arrears at 8 %: A = 1 622.111543, interest
// 60 A - F = 17 326.692580. The subsidy is min(8 - 0.5, p) percent of the 8 %
// rate's interest: p / 8 x 17 326.692580.
#include "engine_fixture.h"

#include "model/editpar.h"
#include "model/iniset.h"
#include "support/file_bytes.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>

#include <QTest>
#include <QToolButton>

namespace {

const char* const kOtherMasterData =
    "Po uložení tohoto souboru jste změnili nastavení\n parametrů !! Pokud jste změnili, nebo přesunuli\n"
    "parametry ovlivňující výpočet,tak to povede\nk odlišným výsledkům výpočtů !!\n\nPřesto načíst?";

class FileSessionTest : public EngineTest {
 protected:
  // Any message not expected fails the test.
  ScriptedDialogs dialogs_;

  // The program's master data with some lines replaced.
  void UseParamLines(const std::vector<std::pair<QString, QString>>& replaced) {
    UseParamFile();
    TStringList ini;
    ini.LoadFromFile(Path("param.ini"));
    for (const auto& [key, line] : replaced)
      for (int i = 0; i < ini.Count(); ++i)
        if (ini.Get(i).startsWith(key + "#")) ini.Put(i, line);
    ini.SaveToFile(Path("param.ini"));
  }
  void TypeCredit() {
    Choose("ComboBox22", TASK_UV);
    Type("Edit2", "100000");
    Choose("ComboBox16", 0);
    Type("Edit13", "60");
    Type("Edit15", "20");
    Type("Edit20", "8");
    QCheckBox* subsidy = C<TCheckBox>("CheckBox3").Box();
    QTest::mouseClick(subsidy, Qt::LeftButton, {}, QPoint(4, subsidy->height() / 2));
  }
  void ClickSubsidyUp(int times) {
    QToolButton* next = C<TUpDown>("UpDown2").Widget()->findChild<QToolButton*>("next");
    ASSERT_NE(next, nullptr);
    for (int i = 0; i < times; ++i) QTest::mouseClick(next, Qt::LeftButton);
  }
  void Save(const QString& name) {
    ScriptedDialogs d;
    d.ExpectFileDialog(true, Path(name));
    Click("SpeedButton63");
  }
  // Opens the file; the stamp question, when expected, is answered Yes.
  void Open(const QString& name, bool stampQuestion) {
    ScriptedDialogs d;
    d.ExpectFileDialog(false, Path(name));
    if (stampQuestion) d.ExpectMessage(DialogKind::MessageDlg, kOtherMasterData, mrYes, mtConfirmation, mbYes | mbNo);
    Click("SpeedButton64");
  }
  // The subsidy row's label and figure in the first alternative.
  Row SubsidyRow() {
    for (const Row& row : Column(0, 0))
      if (row.label.rfind("Podpora PGRLF", 0) == 0) return row;
    return {};
  }
  static QStringList Lines(const QString& path) {
    TStringList l;
    l.LoadFromFile(path);
    return l.ToQStringList();
  }
};

TEST_F(FileSessionTest, ASubsidyInHundredthsOfAPercentSavesAndOpensUnchanged) {
  UseParamLines({{"STEP-1", "STEP-1#1;"}});
  Start();
  TypeCredit();
  ClickSubsidyUp(54);  // from the preset 2,00 % in steps of 0,01
  // 2.54 / 8 x 17 326.692580 = 5 501.224894.
  const Row expected{"Podpora PGRLF 2,54%", "CZK", "5 501,22"};
  EXPECT_EQ(C<TEdit>("Edit53").Text(), "2,54");
  EXPECT_EQ(SubsidyRow(), expected);
  Save("subsidy");
  EXPECT_TRUE(Lines(Path("subsidy.dkv")).contains("COM-5#254;"));
  Click("SpeedButton67");
  EXPECT_EQ(C<TEdit>("Edit53").Text(), "2,00");
  Open("subsidy.dkv", false);
  EXPECT_EQ(Form().Task, TASK_UV);
  EXPECT_EQ(C<TUpDown>("UpDown2").Position(), 254);
  EXPECT_EQ(C<TEdit>("Edit53").Text(), "2,54");
  EXPECT_EQ(SubsidyRow(), expected);
}

TEST_F(FileSessionTest, ALoadedSubsidyAboveTheMaximumIsShownAndComputedAsTheMaximum) {
  // The maximum is 5 %: a file's 6,40 % is taken as 5 %, 5 / 8 x 17 326.692580 = 10 829.182863.
  UseParamLines({{"DOT-1", "DOT-1#5;"}});
  Start();
  TypeCredit();
  Save("high");
  TStringList file;
  file.LoadFromFile(Path("high.dkv"));
  for (int i = 0; i < file.Count(); ++i)
    if (file.Get(i).startsWith("COM-5#")) file.Put(i, "COM-5#640;");
  file.SaveToFile(Path("high.dkv"));
  Open("high.dkv", false);
  EXPECT_EQ(C<TUpDown>("UpDown2").Position(), 500);
  EXPECT_EQ(C<TEdit>("Edit53").Text(), "5,00");
  EXPECT_EQ(SubsidyRow(), (Row{"Podpora PGRLF 5,00%", "CZK", "10 829,18"}));
}

// Typed or pasted, a number keeps at most 15 significant digits; a file's
// number with more is not taken either. The load names the fields that keep
// their defaults, and nothing computes from the digits.
TEST_F(FileSessionTest, AFilesNumberWithMoreDigitsThanCanBeTypedIsRefusedByName) {
  UseParamFile();
  Start();
  TypeCredit();
  Save("long");
  TStringList file;
  file.LoadFromFile(Path("long.dkv"));
  int rewritten = 0;
  for (int i = 0; i < file.Count(); ++i) {
    if (file.Get(i).startsWith("COM-8#")) file.Put(i, "COM-8#12345678901234567890123;"), ++rewritten;
    // The first alternative of the credit's first variant: down payment, base rate, client rate.
    if (file.Get(i).startsWith("T2V0-1#")) file.Put(i, "T2V0-1#20,00;9,0000000000000000001;0,00;"), ++rewritten;
  }
  ASSERT_EQ(rewritten, 2);
  file.SaveToFile(Path("long.dkv"));
  {
    ScriptedDialogs d;
    d.ExpectFileDialog(false, Path("long.dkv"));
    d.ExpectMessage(DialogKind::MessageDlg,
                    "Soubor kalkulace obsahoval čísla s více než 15 platnými číslicemi, která nelze zadat.\n"
                    "Nenačteny byly údaje:\nPořízení cena bez DPH\nÚvěr, varianta 1\n"
                    "Tyto údaje mají výchozí hodnoty.",
                    mrOk, mtWarning, mbOK);
    Click("SpeedButton64");
    EXPECT_TRUE(d.AllMet());
  }
  EXPECT_EQ(Form().Task, TASK_UV);
  EXPECT_EQ(C<TEdit>("Edit2").Text(), "");
  EXPECT_EQ(C<TEdit>("Edit4").Text(), "");
  EXPECT_EQ(C<TEdit>("Edit13").Text(), "60");  // what the file holds within the limits is loaded
  EXPECT_FALSE(C<TEdit>("Edit20").Text().startsWith("9")) << "the file's base rate was taken";
  for (int a = 0; a < ALTERNATIVE_COUNT; ++a) EXPECT_TRUE(Cell(0, a, 3).isEmpty()) << a;
}

TEST_F(FileSessionTest, APresetSubsidyStartsAtItsNearestHundredth) {
  // 2,55 and 1,15 have no exact binary form: x 100 they fall just short of 255 and 115.
  const struct {
    const char* preset;
    int position;
    const char* shown;
  } cases[] = {{"2.55", 255, "2,55"}, {"1.15", 115, "1,15"}, {"2", 200, "2,00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    UseParamLines({{"DOT1-1", QString("DOT1-1#%1;").arg(c.preset)}});
    Start();
    EXPECT_EQ(C<TUpDown>("UpDown2").Position(), c.position);
    EXPECT_EQ(C<TEdit>("Edit53").Text(), c.shown);
    QFile::remove(Path("param.ini"));
  }
}

// The master data preset the commission's interest rate (value 5 of
// POSPUS-1) and the deferred VAT's interest rate of every variant (value 6)
// with a decimal point; the window shows them as a typed rate, with two
// decimals and the user's decimal mark, before and after a save, a reset and
// an open, and the opened calculation saves to the same bytes.
TEST_F(FileSessionTest, RatesPresetByTheMasterDataShowAndSaveAsTypedRates) {
  UseParamLines({{"POSPUS-1", "POSPUS-1#1;1;0;0;4.5;6.25;"}});
  Start();
  auto expectShown = [this](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(C<TEdit>("Edit46").Text(), "4,50");
    for (const char* e : {"Edit94", "Edit95", "Edit96"}) EXPECT_EQ(C<TEdit>(e).Text(), "6,25") << e;
  };
  expectShown("at start");
  Save("presets");
  const QStringList lines = Lines(Path("presets.dkv"));
  for (const char* line : {"COM-21#4,50;", "FLURDPH1-1#6,25;", "FLURDPH2-1#6,25;", "FLURDPH3-1#6,25;"})
    EXPECT_TRUE(lines.contains(line)) << line;
  Type("Edit46", "3");
  Click("SpeedButton67");
  expectShown("after the reset");
  Open("presets.dkv", false);
  expectShown("opened");
  const QByteArray saved = ReadBytes(Path("presets.dkv"));
  Save("presets");
  EXPECT_EQ(ReadBytes(Path("presets.dkv")), saved);
}

// A premium in another currency than the instalments cannot be added to
// them: the variant grid then has no "Měsíční splátka celkem" row. Without a
// price nothing is computed, and the row must still follow the two boxes
// after a reset and after an open, which set them without a user's choice.
TEST_F(FileSessionTest, TheInstalmentTotalRowFollowsTheCurrenciesAfterAResetAndAnOpen) {
  UseParamFile();
  Start();
  Choose("ComboBox22", TASK_FL);
  auto hasTotalRow = [this] {
    for (const Row& row : Column(0, 0))
      if (row.label == "Měsíční splátka celkem") return true;
    return false;
  };
  ASSERT_TRUE(hasTotalRow());
  ASSERT_NE(C<TComboBox>("ComboBox45").Combo()->itemText(1), C<TComboBox>("ComboBox3").Text());
  Choose("ComboBox45", 1);
  EXPECT_FALSE(hasTotalRow()) << "premium in another currency";
  Save("currency");
  Click("SpeedButton67");
  EXPECT_TRUE(hasTotalRow()) << "after the reset";
  Open("currency.dkv", false);
  EXPECT_EQ(C<TComboBox>("ComboBox45").ItemIndex(), 1);
  EXPECT_FALSE(hasTotalRow()) << "opened";
  Choose("ComboBox45", 0);
  EXPECT_TRUE(hasTotalRow()) << "the premium back in the instalments' currency";
  Open("currency.dkv", false);
  EXPECT_FALSE(hasTotalRow()) << "opened without a reset of the row's state";
}

// An emptied VAT instalment is the zero instalment: the file keeps the empty
// text, and the opened calculation shows the 0 it computes with, with the
// same rows and figures and without a question about the number.
TEST_F(FileSessionTest, AnEmptiedVatInstalmentOpensAsTheZeroInstalment) {
  UseParamFile();
  Start();
  Choose("ComboBox22", TASK_FL);
  Type("Edit2", "100000");
  Type("Edit13", "36");
  Type("Edit15", "20");
  Type("Edit20", "8");
  TypeAndLeave("Edit54", "2");
  TypeAndLeave("Edit54", "");
  const std::vector<Row> shown = Column(0, 0);
  ASSERT_EQ(shown.at(2).label, "Nultá splátka s celkovým DPH");
  Save("vat");
  EXPECT_TRUE(Lines(Path("vat.dkv")).contains("FLCSPL1-1#;"));
  Click("SpeedButton67");
  Open("vat.dkv", false);
  EXPECT_EQ(C<TEdit>("Edit54").Text(), "0");
  EXPECT_EQ(Column(0, 0), shown);
}

TEST_F(FileSessionTest, AFileSavedBeforeAMasterDataSaveAsksWhenOpenedAfterIt) {
  UseParamFile();
  Start();
  TypeCredit();
  Save("before");
  {
    // The third currency renamed through the record editor and saved: the
    // editor raises the stamp of "param.ini".
    ScriptedDialogs d;
    d.ExpectModal("TFINI", [&d](TForm& form) {
      auto& editor = static_cast<TFINI&>(form);
      editor.PageControl1->SetActivePageIndex(2);
      TStringGrid* currencies = editor.Grid(3);
      QWidget* viewport = static_cast<QAbstractScrollArea*>(currencies->Widget())->viewport();
      QTest::mouseClick(viewport, Qt::LeftButton, {}, currencies->CellRect(0, 3).center());
      d.ExpectModal("TForm5", [](TForm& record) {
        QLineEdit* name = static_cast<TForm5&>(record).LabeledEdits[0]->LineEdit();
        QTest::keyClick(name, Qt::Key_End);
        while (!name->text().isEmpty()) QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, "GBP");
        QTest::mouseClick(static_cast<TForm5&>(record).SpeedButton1->Button(), Qt::LeftButton);
      });
      QTest::mouseClick(editor.SheetButton(14)->Button(), Qt::LeftButton);
      QTest::mouseClick(editor.SpeedButton78->Button(), Qt::LeftButton);
    });
    Click("SpeedButton40");
  }
  ASSERT_TRUE(Lines(Path("param.ini")).contains("STP-1#2;"));
  Open("before.dkv", true);
  EXPECT_EQ(C<TEdit>("Edit13").Text(), "60");
  // Saved now, the file carries the new stamp and opens without the question.
  Save("after");
  EXPECT_TRUE(Lines(Path("after.dkv")).contains("STP-1#2;"));
  Open("after.dkv", false);
  EXPECT_EQ(C<TEdit>("Edit13").Text(), "60");
}

TEST_F(FileSessionTest, AnOpenedFilePrintsTheDateAndLogosItShows) {
  UseParamFile();
  for (const char* logo : {"logo0.bmp", "logo1.bmp"})
    ASSERT_TRUE(QFile::copy(QString(ZEP_RESOURCES) + "/" + logo, Path(logo)));
  Start();
  TypeCredit();
  Save("today");
  // The file's print date and the second layout, written as the program writes them.
  TStringList file;
  file.LoadFromFile(Path("today.dkv"));
  for (int i = 0; i < file.Count(); ++i) {
    if (file.Get(i).startsWith("COMPRTDAT-1#")) file.Put(i, "COMPRTDAT-1#15.06.2026;");
    if (file.Get(i).startsWith("COMPRTLOG-1#")) file.Put(i, "COMPRTLOG-1#1;");
  }
  file.SaveToFile(Path("today.dkv"));
  Open("today.dkv", false);
  EXPECT_EQ(C<TDateTimePicker>("DateTimePicker2").Date(), EncodeDate(2026, 6, 15));
  EXPECT_EQ(Global.PrintDate, "15.06.2026");
  EXPECT_EQ(C<TComboBox>("ComboBox44").ItemIndex(), 1);
  EXPECT_EQ(Global.Logo2File, "logo1.bmp");
  TPicture logo1;
  logo1.LoadFromFile(Path("logo1.bmp"));
  EXPECT_EQ(C<TImage>("Image2").Picture().Image(), logo1.Image());
}

// The subjects are typed key by key. The Windows-1250 bytes of most of them
// are valid UTF-8 as well ("VÝŠKA" holds DD 8A, which UTF-8 reads as U+074A).
const char* const kSubjects[] = {"VÝŠKA 12 m", "ÚŽ", "ČŠŤ", "čšť", "ĎÁBEL Ťuk", "Žluťoučký kůň – „ÚŽ“ § 5"};

TEST_F(FileSessionTest, ASubjectComesBackAsTypedAndSavesAgainUnasked) {
  UseParamFile();
  Start();
  TypeCredit();
  for (const char* subject : kSubjects) {
    SCOPED_TRACE(subject);
    QLineEdit* edit = C<TEdit>("Edit1").LineEdit();
    edit->clear();
    TypeKeys(edit, String::fromUtf8(subject));
    Save("subject");
    const QByteArray saved = ReadBytes(Path("subject.dkv"));
    // Where the subject's bytes are UTF-8, the whole file is: the shape that misled the reading.
    if (EncodeWindows1250(String::fromUtf8(subject)).isValidUtf8()) EXPECT_TRUE(saved.isValidUtf8());
    Type("Edit1", "jiny");
    Open("subject.dkv", false);
    EXPECT_EQ(C<TEdit>("Edit1").Text(), String::fromUtf8(subject));
    // Saved again, no character is questioned and the file is the same.
    Save("subject");
    EXPECT_EQ(ReadBytes(Path("subject.dkv")), saved);
  }
}

TEST_F(FileSessionTest, AFileEditedInUtf8OrGivenAStrayMarkOpensAsWritten) {
  UseParamFile();
  Start();
  TypeCredit();
  const String subject = String::fromUtf8(kSubjects[0]) + String::fromUtf8(" Žluťoučký kůň");
  QLineEdit* edit = C<TEdit>("Edit1").LineEdit();
  edit->clear();
  TypeKeys(edit, subject);
  Save("saved");
  const QByteArray windows1250 = ReadBytes(Path("saved.dkv"));
  const QByteArray utf8 = String(subject).toUtf8();
  const QByteArray subjectBytes = EncodeWindows1250(subject);
  ASSERT_TRUE(windows1250.contains(subjectBytes));
  QByteArray inUtf8 = windows1250;
  inUtf8.replace(subjectBytes, utf8);
  const QByteArray bom = "\xEF\xBB\xBF";
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {{"UTF-8", inUtf8}, {"UTF-8 with a mark", bom + inUtf8}, {"Windows-1250 with a mark", bom + windows1250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(Path("edited.dkv"), c.bytes);
    Type("Edit1", "jiny");
    Open("edited.dkv", false);
    EXPECT_EQ(C<TEdit>("Edit1").Text(), subject);
    EXPECT_EQ(C<TEdit>("Edit13").Text(), "60");
  }
}

TEST_F(FileSessionTest, AUtf16FileIsRefusedForItsEncodingAndLeftAsItIs) {
  UseParamFile();
  Start();
  TypeCredit();
  Save("saved");
  const String text = DecodeText(ReadBytes(Path("saved.dkv")));
  for (const bool mark : {true, false}) {
    SCOPED_TRACE(mark);
    QByteArray utf16 = mark ? QByteArray("\xFF\xFE") : QByteArray();
    for (QChar c : text) utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + char(c.unicode() >> 8);
    WriteBytes(Path("wide.dkv"), utf16);
    {
      ScriptedDialogs d;
      d.ExpectFileDialog(false, Path("wide.dkv"));
      d.ExpectMessage(DialogKind::MessageDlg,
                      "Soubor \"" + Path("wide.dkv") +
                          String::fromUtf8("\" je uložen v kódování UTF-16, které program neumí přečíst. \n"
                                           "Nelze jej načíst a zpracovat \n"),
                      mrCancel, mtError, mbCancel);
      Click("SpeedButton64");
      EXPECT_TRUE(d.AllMet());
    }
    // Nothing loaded and nothing cleared: the calculation on the screen stays.
    EXPECT_EQ(C<TEdit>("Edit13").Text(), "60");
    EXPECT_EQ(ReadBytes(Path("wide.dkv")), utf16);
  }
}

}  // namespace
