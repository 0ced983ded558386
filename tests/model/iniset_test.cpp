// The master-data editor over a copy of the program's "param.ini": sheets
// edited through the record editor, the save with its stamp and change
// report, failed saves, logos and the parameter lock.
#include "model/iniset.h"

#include "model/editpar.h"
#include "model/glob.h"
#include "model/lock.h"
#include "platform/gui/controls.h"
#include "platform/gui/grids.h"
#include "platform/gui/pages.h"

#include "monkey/event_clock.h"
#include "support/scripted_dialogs.h"
#include "support/file_bytes.h"
#include "support/user_input.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

void Click(TSpeedButton* b) {
  ASSERT_TRUE(b);
  QTest::mouseClick(b->Button(), Qt::LeftButton);
}

// Erases the field key by key, as number fields filter every key, then types.
void Retype(QWidget* w, const String& text) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    QTest::keyClick(w, Qt::Key_End);
    while (!line->text().isEmpty()) QTest::keyClick(w, Qt::Key_Backspace);
  } else {
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
  }
  QTest::keyClicks(w, text);
}

// A file size limit for the process, so that writes fail even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

class EditorTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    original_ = ReadBytes(ZEP_RESOURCES "/param.ini");
    WriteBytes(Path("param.ini"), original_);
    for (const char* logo : {"logo0.bmp", "logo1.bmp"})
      WriteBytes(Path(logo), ReadBytes(String(ZEP_RESOURCES "/") + logo));
    Global.ParamFile = Path("param.ini");
    Global.HelpDir = dir_.path() + "/hlp/";
    Global.AppDir = dir_.path() + "/";
    Global.ChangedGroups = std::make_unique<TStringList>();
    Global.ParamsChanged = 0;
  }
  void TearDown() override { Global.ChangedGroups.reset(); }

  String Path(const String& name) const { return dir_.filePath(name); }

  std::unique_ptr<TFINI> Open() {
    auto editor = std::make_unique<TFINI>(nullptr);
    editor->Show();
    QApplication::processEvents();
    return editor;
  }

  // The saved file's lines, decoded.
  QStringList Lines() const {
    QStringList lines = DecodeText(ReadBytes(Global.ParamFile)).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  String Line(const String& keyPart) const {
    for (const String& l : Lines())
      if (l.startsWith(keyPart + "#")) return l;
    return String();
  }
  QStringList Changed() const {
    QStringList out;
    for (int i = 0; i < Global.ChangedGroups->Count(); ++i) out << Global.ChangedGroups->Get(i);
    return out;
  }
  // Replaces or drops the line with that key part in the file on disk.
  void SetFileLine(const String& keyPart, const String& line) {
    QStringList lines = Lines();
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].startsWith(keyPart + "#")) {
        if (line.isEmpty()) lines.removeAt(i);
        else lines[i] = line;
      }
    TStringList list;
    for (const String& l : lines) list.Add(l);
    list.SaveToFile(Global.ParamFile);
  }

  static void ShowPage(TFINI& e, int page) {
    e.PageControl1->SetActivePageIndex(page);
    QApplication::processEvents();
  }
  static void SelectRow(TFINI& e, int kind, int row) {
    TStringGrid* grid = e.Grid(kind);
    QWidget* viewport = static_cast<QAbstractScrollArea*>(grid->Widget())->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, grid->CellRect(0, row).center());
    ASSERT_EQ(grid->Row(), row);
  }
  // The record editor retypes the visible fields (and the memo, when given) and accepts.
  void ExpectRecord(QStringList values, const String& memo = String()) {
    dialogs_.ExpectModal("TForm5", [values, memo](TForm& form) {
      auto& f = static_cast<TForm5&>(form);
      for (int i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(f.LabeledEdits[i]->Visible()) << i;
        Retype(f.LabeledEdits[i]->LineEdit(), values[i]);
      }
      if (!memo.isNull()) Retype(static_cast<QPlainTextEdit*>(f.Memo1->Widget()), memo);
      QTest::mouseClick(f.SpeedButton1->Button(), Qt::LeftButton);
    });
  }
  static TSpeedButton* ButtonByTag(TFINI& e, int tag) {
    for (int i = 0; i < e.ComponentCount(); ++i)
      if (auto* b = dynamic_cast<TSpeedButton*>(e.Components(i)); b && b->Tag() == tag) return b;
    return nullptr;
  }

  QTemporaryDir dir_;
  QByteArray original_;
  ScriptedDialogs dialogs_;
};

}  // namespace

TEST_F(EditorTest, ClosingWithoutSavingLeavesEverythingAsItWas) {
  auto e = Open();
  EXPECT_EQ(e->Grid(3)->Cells(0, 2), "EUR");
  ShowPage(*e, 2);
  SelectRow(*e, 3, 2);
  Click(e->SheetButton(16));
  Click(e->SpeedButton1);
  EXPECT_FALSE(e->Visible());
  EXPECT_EQ(ReadBytes(Global.ParamFile), original_);
  EXPECT_EQ(ReadBytes(Path("logo0.bmp")), ReadBytes(ZEP_RESOURCES "/logo0.bmp"));
  EXPECT_EQ(Global.ParamsChanged, 0);
  EXPECT_EQ(Global.ChangedGroups->Count(), 0);
}

TEST_F(EditorTest, SavingUnchangedDataWritesTheFileBackInItsOrder) {
  SetFileLine("STP-1", "");
  QStringList lines = Lines();
  lines.prepend("XYZ-1#unknown;");
  lines.append("STP-1#7;");
  TStringList list;
  for (const String& l : lines) list.Add(l);
  list.SaveToFile(Global.ParamFile);

  auto e = Open();
  Click(e->SpeedButton78);
  EXPECT_FALSE(e->Visible());
  QByteArray expected = original_;
  expected.replace("STP-1#1;", "STP-1#7;");
  EXPECT_EQ(ReadBytes(Global.ParamFile), expected);  // the unknown line is gone, the stamp stays
  EXPECT_EQ(Global.ParamsChanged, 0);
  EXPECT_EQ(Changed(), QStringList());
}

// Hand-edited files whose lines stand in another order, a line whose key
// contains a group's key before the group's line: the save without an edit
// writes every line it read, in its own order.
TEST_F(EditorTest, SavingUnchangedDataOfAReorderedFileKeepsEveryLine) {
  const QStringList shipped = Lines();
  const auto moved = [&shipped](QStringList keys, QStringList added = {}) {
    QStringList lines = shipped + added, first;
    for (const String& key : keys)
      for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(key + "#")) first << lines.takeAt(i);
    return first + lines;
  };
  QStringList currencies;
  for (int n = 4; n <= 10; ++n) currencies << QString("MEN-%1#M%1;").arg(n);
  const struct Case {
    const char* name;
    QStringList lines;
  } cases[] = {
      {"VAT presets first", moved({"FLDPH-1", "OPLDPH-1", "UVDPH-1"})},
      {"agreement before provider", moved({"POSK-1-0"})},
      {"tenth currency first", moved({"MEN-10"}, currencies)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStringList file;
    for (const String& l : c.lines) file.Add(l);
    file.SaveToFile(Global.ParamFile);
    auto e = Open();
    Click(e->SpeedButton78);
    ASSERT_FALSE(e->Visible());
    QStringList saved = Lines(), read = c.lines;
    saved.sort();
    read.sort();
    EXPECT_EQ(saved.join('\n'), read.join('\n'));
    EXPECT_EQ(Global.ParamsChanged, 0);
  }
}

TEST_F(EditorTest, EditingARowOfEachKindOfSheet) {
  struct Case {
    int page, kind, editTag, row;
    QStringList values;
    String memo;
    String line;
  };
  const Case cases[] = {
      {0, 1, 4, 2, {"Skupina B", "48"}, String(), "ODPS-2#Skupina B;48;"},
      {2, 3, 14, 3, {"GBP"}, String(), "MEN-3#GBP;"},
      {3, 4, 19, 1, {"P1", "P1 text", "limit"}, String(), "POJF-1#P1;P1 text;limit;"},
      {8, 9, 44, 1, {"Fixni"}, "Popis splatek", "TYPS-1#Fixni;Popis splatek;"},
      {9, 10, 49, 1, {"Javor, a.s.", "Lipova 1", "120 00", "Praha", "123", "a@b.cz", "777"}, "Jedina veta.",
       "POSK-1#Javor, a.s.;Lipova 1;120 00;Praha;123;a@b.cz;777;"},
      {15, 16, 74, 2, {"2", "6", "12", "18"}, String(), "TODPR-2#2;6;12;18;"},
  };
  auto e = Open();
  for (const Case& c : cases) {
    ShowPage(*e, c.page);
    if (c.kind != 10 && c.kind != 16) SelectRow(*e, c.kind, c.row);
    else e->Grid(c.kind)->SetRow(c.row);
    ExpectRecord(c.values, c.memo);
    Click(e->SheetButton(c.editTag));
    EXPECT_EQ(e->Grid(c.kind)->Cells(0, c.row), c.values[0]);
  }
  Click(e->SpeedButton78);
  for (const Case& c : cases) EXPECT_EQ(Line(c.line.left(c.line.indexOf(QChar(35)))).toStdString(), c.line.toStdString());
  EXPECT_EQ(Line("POSK-1-0"), "POSK-1-0#Jedina veta.;");
  EXPECT_EQ(Line("POSK-1-5"), "POSK-1-5#;");
  EXPECT_EQ(Line("STP-1"), "STP-1#2;");
  EXPECT_EQ(Changed(), QStringList({"MEN", "ODPS", "POJF", "TYPS", "POSK"}));
  EXPECT_EQ(Global.ParamsChanged, 1);
}

TEST_F(EditorTest, InsertingStopsAtTheSheetsLimit) {
  auto e = Open();
  ShowPage(*e, 0);
  for (int n = 4; n <= 9; ++n) {
    ExpectRecord({"Nova " + String::number(n), "12"});
    Click(e->SheetButton(5));
    EXPECT_EQ(e->Grid(1)->Row(), n);  // the new row is selected
  }
  dialogs_.ExpectMessage(DialogKind::MessageDlg, "Nelze přidat další položku", mrOk, mtWarning, mbOK);
  Click(e->SheetButton(5));
  EXPECT_EQ(e->Grid(1)->RowCount(), 10);
  // A sheet without a limit takes more.
  ShowPage(*e, 2);
  ExpectRecord({"PLN"});
  Click(e->SheetButton(15));
  Click(e->SpeedButton78);
  EXPECT_EQ(Line("ODPS-9"), "ODPS-9#Nova 9;12;");
  EXPECT_EQ(Line("ODPS-10"), "");
  EXPECT_EQ(Line("MEN-4"), "MEN-4#PLN;");
  EXPECT_EQ(Changed(), QStringList({"MEN", "ODPS"}));
  EXPECT_TRUE(dialogs_.AllMet());
}

TEST_F(EditorTest, DeletingAndMovingRows) {
  auto e = Open();
  ShowPage(*e, 13);
  SelectRow(*e, 14, 2);
  Click(e->SheetButton(71));
  EXPECT_EQ(e->Grid(14)->Row(), 1);
  ShowPage(*e, 11);
  SelectRow(*e, 12, 1);
  Click(e->SheetButton(63));  // down
  EXPECT_EQ(e->Grid(12)->Row(), 2);
  Click(e->SheetButton(63));  // the moved row, selected again, goes on down
  Click(e->SpeedButton78);
  EXPECT_EQ(Line("REFS-2"), "REFS-2#PRIBOR 3M;3M PRIBOR;");
  EXPECT_EQ(Line("REFS-10"), "");
  EXPECT_EQ(Line("NMJ-1"), "NMJ-1#mth;");
  EXPECT_EQ(Line("NMJ-3"), "NMJ-3#km;");
  EXPECT_EQ(Line("STP-1"), "STP-1#2;");
  EXPECT_EQ(Changed(), QStringList({"NMJ", "REFS"}));
}

TEST_F(EditorTest, RowChangesOutsideTheReportRaiseOnlyTheStamp) {
  auto e = Open();
  ShowPage(*e, 12);
  SelectRow(*e, 13, 1);
  Click(e->SheetButton(67));  // up from the first row: nothing moves, yet it counts
  ShowPage(*e, 15);
  e->Grid(16)->SetRow(3);
  Click(e->SheetButton(80));
  Click(e->SpeedButton78);
  EXPECT_EQ(Line("TODPR-3"), "");
  EXPECT_EQ(Line("ZPRC-1"), "ZPRC-1#Ing. Jana Dvořáková;+420 222 000 121;jana.dvorakova@movra.example;");
  EXPECT_EQ(Line("STP-1"), "STP-1#2;");
  EXPECT_EQ(Changed(), QStringList());
}

TEST_F(EditorTest, DeletingEveryRowKeepsTheHeaderAndSavesNoLines) {
  {
    auto e = Open();
    for (auto [page, kind, deleteTag] : {std::tuple{2, 3, 16}, std::tuple{1, 2, 11}}) {
      ShowPage(*e, page);
      for (int i = 0; i < 4; ++i) {  // one more than the rows
        e->Grid(kind)->SetRow(1);
        Click(e->SheetButton(deleteTag));
      }
      EXPECT_EQ(e->Grid(kind)->FixedRows(), 1);
      EXPECT_EQ(e->Grid(kind)->Cells(0, 0), kind == 3 ? "Zkratka měny" : "Popis");
    }
    // Editing a sheet without rows does nothing; inserting fills its blank row.
    Click(e->SheetButton(9));
    ExpectRecord({"Nulova", "0"});
    Click(e->SheetButton(10));
    EXPECT_EQ(e->Grid(2)->RowCount(), 2);
    Click(e->SpeedButton78);
  }
  EXPECT_EQ(Line("MEN-1"), "");
  EXPECT_EQ(Line("DPH-1"), "DPH-1#Nulova;0;");
  EXPECT_EQ(Line("DPH-2"), "");
  EXPECT_EQ(Changed(), QStringList({"DPH", "MEN"}));

  // A group without lines shows one blank row, never a line that only contains its key.
  SetFileLine("DPH-1", "");
  auto e = Open();
  EXPECT_EQ(e->Grid(2)->RowCount(), 2);
  EXPECT_EQ(e->Grid(2)->Cells(0, 1), "");
  EXPECT_EQ(e->Grid(3)->Cells(0, 1), "");
  EXPECT_EQ(e->ComboBoxes[1]->Items().Count(), 0);
  Click(e->SpeedButton78);
  EXPECT_EQ(Line("DPH-1"), "DPH-1#;;");
  EXPECT_EQ(Line("FLDPH-1"), "FLDPH-1#-1;-1;-1;-1;");
}

// A hand-edited choice beyond any item, even beyond a whole number, leaves
// its box without a choice; the next value still chooses its own.
TEST_F(EditorTest, StartupChoiceBeyondAWholeNumberLeavesItsBoxEmpty) {
  SetFileLine("FLDPH-1", "FLDPH-1#99999999999;1;0;1;");
  auto e = Open();
  EXPECT_EQ(e->ComboBoxes[1]->ItemIndex(), -1);
  EXPECT_EQ(e->ComboBoxes[2]->ItemIndex(), 1);
}

TEST_F(EditorTest, SettingsSheetsNeverRaiseTheStamp) {
  auto e = Open();
  EXPECT_EQ(e->ComboBoxes[1]->Items().Count(), 3);
  EXPECT_EQ(e->ComboBoxes[1]->ItemIndex(), 2);
  ShowPage(*e, 14);
  QTest::keyClick(e->ComboBoxes[22]->Combo(), Qt::Key_Down);
  QTest::keyClicks(e->Edit3->LineEdit(), "x5");
  ShowPage(*e, 17);
  Retype(e->Edit2->LineEdit(), "25");
  EXPECT_EQ(e->Edit2->Text(), "15.00");  // bounded by the highest rate
  e->UpDown1->ClickButton(btNext);
  QTest::keyClick(e->ComboBoxes[12]->Combo(), Qt::Key_Down);
  Click(e->SpeedButton78);
  EXPECT_EQ(Line("POSPUS-1").toStdString(), "POSPUS-1#1;1;0;1;4,00;5.00;");
  EXPECT_EQ(Line("DOT-1"), "DOT-1#16;");
  EXPECT_EQ(Line("STEP-1"), "STEP-1#1;");
  EXPECT_EQ(Line("DOT1-1"), "DOT1-1#15.00;");
  EXPECT_EQ(Line("STP-1"), "STP-1#1;");
  EXPECT_EQ(Changed(), QStringList({"STEP-1", "DOT-1"}));
}

TEST_F(EditorTest, TypedTextNeitherSplitsARecordNorHidesALaterLine) {
  {
    auto e = Open();
    ShowPage(*e, 3);
    SelectRow(*e, 4, 1);
    ExpectRecord({"viz STP-1", "KQ-1 a RIZI-1", "DPH-1;DOT-1#x"});
    Click(e->SheetButton(19));
    Click(e->SpeedButton78);
  }
  EXPECT_EQ(Line("POJF-1"), "POJF-1#viz STP-1;KQ-1 a RIZI-1;DPH-1,DOT-1 x;");
  auto e = Open();
  EXPECT_EQ(e->Grid(4)->Cells(2, 1), "DPH-1,DOT-1 x");
  EXPECT_EQ(e->Grid(6)->Cells(0, 1), "Havárie");
  EXPECT_EQ(e->Grid(2)->RowCount(), 4);
  EXPECT_EQ(e->Stamp, 2);
  EXPECT_EQ(e->UpDown1->Position(), 15);
  EXPECT_EQ(Global.PinSet, 0);
}

TEST_F(EditorTest, AFailedSaveKeepsTheEditorOpenAndTheFilesWhole) {
  const QByteArray logo0 = ReadBytes(Path("logo0.bmp"));
  const QByteArray logo1 = ReadBytes(Path("logo1.bmp"));
  auto e = Open();
  ShowPage(*e, 2);
  SelectRow(*e, 3, 1);
  Click(e->SheetButton(16));

  struct Case {
    rlim_t limit;
    const char* names;
  };
  // Too small for "param.ini"; big enough for it but not for a logo.
  for (const Case& c : {Case{1000, "param.ini"}, Case{20000, "logo0.bmp"}}) {
    FileSizeLimit limit(c.limit);
    dialogs_.ExpectMessageContaining(c.names);
    Click(e->SpeedButton78);
    EXPECT_TRUE(e->Visible()) << c.names;
    EXPECT_EQ(ReadBytes(Global.ParamFile), original_) << c.names;
    EXPECT_EQ(ReadBytes(Path("logo0.bmp")), logo0);
    EXPECT_EQ(ReadBytes(Path("logo1.bmp")), logo1);
    EXPECT_EQ(Global.ParamsChanged, 0);
    EXPECT_EQ(Global.ChangedGroups->Count(), 0);
  }
  EXPECT_TRUE(dialogs_.AllMet());
  Click(e->SpeedButton78);  // the stamp rises once however many saves failed
  EXPECT_FALSE(e->Visible());
  EXPECT_EQ(Line("STP-1"), "STP-1#2;");
  EXPECT_EQ(Changed(), QStringList({"MEN"}));
}

TEST_F(EditorTest, AMissingMasterDataFileAtSavingWritesNothing) {
  auto e = Open();
  QFile::remove(Global.ParamFile);
  QDir(dir_.path()).mkdir("param.ini");  // a folder where the file was
  QFile::remove(Path("logo0.bmp"));
  dialogs_.ExpectMessageContaining("file for save not exist");
  Click(e->SpeedButton78);
  EXPECT_TRUE(e->Visible());
  EXPECT_FALSE(QFile::exists(Path("logo0.bmp")));
  EXPECT_EQ(Global.ParamsChanged, 0);
}

TEST_F(EditorTest, LogosAreWrittenOnlyWhenThereIsAPictureOrNoFile) {
  WriteBytes(Path("logo0.bmp"), "not a bitmap");
  QFile::remove(Path("logo1.bmp"));
  dialogs_.ExpectMessageContaining("logo0.bmp");
  auto e = Open();
  Click(e->SpeedButton78);
  EXPECT_EQ(ReadBytes(Path("logo0.bmp")), QByteArray("not a bitmap"));
  QImage placeholder(Path("logo1.bmp"), "BMP");
  ASSERT_FALSE(placeholder.isNull());
  EXPECT_EQ(placeholder.size(), QSize(150, 75));
  EXPECT_EQ(placeholder.pixelColor(75, 37), QColor(192, 192, 192));

  // A chosen picture replaces the unreadable file at the next save.
  QImage red(20, 10, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(Path("chosen.bmp"), "BMP"));
  dialogs_.ExpectMessageContaining("logo0.bmp");
  auto again = Open();
  ShowPage(*again, 16);
  dialogs_.ExpectFileDialog(false, Path("chosen.bmp"), [&](const FileDialogRequest& r) {
    EXPECT_EQ(r.InitialDir, Global.AppDir);
    EXPECT_TRUE(r.Filter.contains("*.bmp"));
  });
  Click(ButtonByTag(*again, 6));
  Click(again->SpeedButton78);
  EXPECT_EQ(QImage(Path("logo0.bmp"), "BMP").size(), QSize(20, 10));
  EXPECT_TRUE(dialogs_.AllMet());
}

TEST_F(EditorTest, HelpButtonOpensTheHelpPage) {
  auto e = Open();
  dialogs_.ExpectLaunch(Global.HelpDir + "param.html");
  Click(e->SpeedButton2);
  EXPECT_TRUE(dialogs_.AllMet());
}

TEST_F(EditorTest, EverySheetIsReachableOnTabRowsThatFitTheWindow) {
  auto e = Open();
  const String shots = qEnvironmentVariable("ZEP_SHOT_DIR");
  QRect all;
  for (int i = 0; i < INI_SHEETS; ++i) {
    const QRect tab = e->PageControl1->TabRect(i);
    EXPECT_FALSE(tab.isEmpty()) << i;
    EXPECT_LE(tab.right(), e->PageControl1->Width()) << i;
    for (int j = 0; j < i; ++j) EXPECT_FALSE(tab.intersects(e->PageControl1->TabRect(j))) << i << " " << j;
    all |= tab;
    ShowPage(*e, i);
    EXPECT_EQ(e->PageControl1->ActivePageIndex(), i);
    if (!shots.isEmpty()) e->Widget()->grab().save(QDir(shots).filePath(QString("sheet%1.png").arg(i, 2, 10, QChar('0'))));
  }
  EXPECT_GT(all.height(), e->PageControl1->TabRect(0).height());  // more than one row
  EXPECT_LT(all.height(), 120);
}

// ---------------------------------------------------------------- the lock

TEST_F(EditorTest, WithoutALockLineTheEditorIsOpenAndTheSaveWritesTheNoLockValue) {
  SetFileLine("KQ-1-1", "");
  auto e = Open();
  EXPECT_TRUE(e->SpeedButton75->Visible());
  EXPECT_TRUE(e->SpeedButton78->Visible());
  EXPECT_FALSE(e->SpeedButton76->Visible());
  EXPECT_TRUE(e->Sheets[0]->Enabled());
  Click(e->SpeedButton78);
  EXPECT_EQ(Line("KQ-1-1"), "KQ-1-1#9486;");
}

TEST_F(EditorTest, CreatingAPinSavesAtOnceAndLocksTheNextOpening) {
  {
    auto e = Open();
    ShowPage(*e, 13);
    SelectRow(*e, 14, 1);
    Click(e->SheetButton(71));  // a row change before the PIN
    dialogs_.ExpectModal("TForm4", [this](TForm& form) {
      auto& f = static_cast<TForm4&>(form);
      EXPECT_EQ(f.Label1->Caption(), "Vytvořte přístupový klíč");
      EXPECT_TRUE(f.SpeedButton2->Visible());
      EXPECT_FALSE(f.SpeedButton3->Visible());
      QTest::keyClicks(f.Edit1->LineEdit(), "1a2");
      EXPECT_EQ(f.Edit1->Text(), "12");
      EXPECT_EQ(f.Label1->Caption(), "Neplatný PIN");
      dialogs_.ExpectMessage(DialogKind::MessageBox, "PIN musí mít čtyři číslice", IDOK, mtError, 0, "Chyba");
      Click(f.SpeedButton2);
      EXPECT_TRUE(f.Widget()->isVisible());
      QTest::keyClicks(f.Edit1->LineEdit(), "345");
      EXPECT_EQ(f.Edit1->Text(), "1234");
      EXPECT_EQ(f.Label1->Caption(), "PIN OK");
      EXPECT_EQ(f.Edit1->LineEdit()->echoMode(), QLineEdit::Password);
      Click(f.SpeedButton2);
    });
    Click(e->SpeedButton75);
    EXPECT_TRUE(e->Visible());
    EXPECT_FALSE(e->SpeedButton75->Visible());
    EXPECT_FALSE(e->SpeedButton76->Visible());
    EXPECT_TRUE(e->Sheets[0]->Enabled());
    const String lock = Line("KQ-1-1").section('#', 1).chopped(1);
    EXPECT_TRUE(PinMatches("1234", lock));
    EXPECT_FALSE(lock.contains("1234"));
    EXPECT_EQ(Line("REFS-10"), "");  // the change made so far is saved
    EXPECT_EQ(Line("STP-1"), "STP-1#1;");
    Click(e->SpeedButton78);
    EXPECT_EQ(Line("STP-1"), "STP-1#1;");  // no row changed after the PIN
  }

  auto e = Open();
  EXPECT_EQ(Global.EditingLocked, 1);
  EXPECT_FALSE(e->Sheets[0]->Enabled());
  EXPECT_FALSE(e->Sheets[18]->Enabled());
  EXPECT_FALSE(e->SpeedButton78->Visible());
  EXPECT_FALSE(e->SpeedButton75->Visible());
  EXPECT_TRUE(e->SpeedButton76->Visible());
  const QByteArray locked = ReadBytes(Global.ParamFile);

  // A wrong PIN, then the close box: still locked.
  dialogs_.ExpectModal("TForm4", [](TForm& form) {
    auto& f = static_cast<TForm4&>(form);
    EXPECT_FALSE(f.SpeedButton2->Visible());
    QTest::keyClicks(f.Edit1->LineEdit(), "999");
    EXPECT_EQ(f.Label1->Caption(), "Zadajte PIN");
    QTest::keyClicks(f.Edit1->LineEdit(), "9");
    EXPECT_EQ(f.Label1->Caption(), "Neplatný PIN");
    EXPECT_FALSE(f.SpeedButton1->Visible());
    f.Close();
  });
  Click(e->SpeedButton76);
  EXPECT_FALSE(e->Sheets[0]->Enabled());

  // The right PIN; a changed text keeps the buttons but does not unlock until it matches again.
  dialogs_.ExpectModal("TForm4", [](TForm& form) {
    auto& f = static_cast<TForm4&>(form);
    QTest::keyClicks(f.Edit1->LineEdit(), "1234");
    EXPECT_EQ(f.Label1->Caption(), "PIN OK");
    EXPECT_TRUE(f.SpeedButton1->Visible());
    EXPECT_TRUE(f.SpeedButton3->Visible());
    QTest::keyClick(f.Edit1->LineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(f.Edit1->LineEdit(), "5");
    EXPECT_EQ(f.Label1->Caption(), "Neplatný PIN");
    EXPECT_TRUE(f.SpeedButton1->Visible());
    Click(f.SpeedButton1);
    EXPECT_TRUE(f.Widget()->isVisible());
    QTest::keyClick(f.Edit1->LineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(f.Edit1->LineEdit(), "4");
    Click(f.SpeedButton1);
  });
  Click(e->SpeedButton76);
  EXPECT_TRUE(e->Sheets[0]->Enabled());
  EXPECT_TRUE(e->SpeedButton78->Visible());
  EXPECT_FALSE(e->SpeedButton75->Visible());
  EXPECT_FALSE(e->SpeedButton76->Visible());
  EXPECT_EQ(ReadBytes(Global.ParamFile), locked);  // unlocking saves nothing
  EXPECT_TRUE(dialogs_.AllMet());
}

TEST_F(EditorTest, RemovingTheLockSavesTheNoLockValue) {
  SetFileLine("KQ-1-1", "KQ-1-1#" + MakePinVerifier("0007") + ";");
  auto e = Open();
  ShowPage(*e, 2);
  dialogs_.ExpectModal("TForm4", [](TForm& form) {
    auto& f = static_cast<TForm4&>(form);
    QTest::keyClicks(f.Edit1->LineEdit(), "0007");
    Click(f.SpeedButton3);
  });
  Click(e->SpeedButton76);
  EXPECT_EQ(Line("KQ-1-1"), "KQ-1-1#9486;");
  EXPECT_EQ(Line("STP-1"), "STP-1#1;");
  EXPECT_TRUE(e->SpeedButton75->Visible());
  EXPECT_TRUE(e->Sheets[2]->Enabled());
  EXPECT_EQ(Global.PinSet, 0);
}

TEST_F(EditorTest, FourPlainDigitsOfAnOlderFileLockAndBecomeAVerifier) {
  SetFileLine("KQ-1-1", "KQ-1#4321;");
  auto e = Open();
  EXPECT_EQ(Global.EditingLocked, 1);
  dialogs_.ExpectModal("TForm4", [](TForm& form) {
    auto& f = static_cast<TForm4&>(form);
    QTest::keyClicks(f.Edit1->LineEdit(), "4321");
    Click(f.SpeedButton1);
  });
  Click(e->SpeedButton76);
  EXPECT_TRUE(e->Sheets[0]->Enabled());
  Click(e->SpeedButton78);
  const String lock = Line("KQ-1-1").section('#', 1).chopped(1);
  EXPECT_NE(lock, "4321");
  EXPECT_TRUE(PinMatches("4321", lock));
  EXPECT_EQ(Line("KQ-1"), "");
}

// Checking a typed PIN against its verifier derives a key slowly on purpose;
// keys that leave the four digits as they were (the box takes no fifth
// character) and the unlock button must not derive it again: before, each of
// the five keys below cost as much as the check itself, a second and more
// under the sanitizers.
TEST_F(EditorTest, KeysThatLeaveTheTypedPinAsItWasDoNotCheckItAgain) {
  SetFileLine("KQ-1-1", "KQ-1-1#" + MakePinVerifier("0007") + ";");
  auto e = Open();
  dialogs_.ExpectModal("TForm4", [](TForm& form) {
    auto& f = static_cast<TForm4&>(form);
    EventClock first;
    QTest::keyClicks(f.Edit1->LineEdit(), "0007");
    const qint64 check = first.elapsed();
    EXPECT_EQ(f.Label1->Caption(), "PIN OK");
    EventClock more;
    QTest::keyClicks(f.Edit1->LineEdit(), "12a45");
    EXPECT_EQ(f.Edit1->Text(), "0007");
    EXPECT_EQ(f.Label1->Caption(), "PIN OK");
    Click(f.SpeedButton1);
    EXPECT_LT(more.elapsed(), check / 2) << "one check took " << check << " ms";
  });
  Click(e->SpeedButton76);
  EXPECT_TRUE(e->Sheets[0]->Enabled());
  EXPECT_EQ(Global.EditingLocked, 0);
}

TEST_F(EditorTest, AStampAtTheLargestNumberStartsAgainAtZero) {
  SetFileLine("STP-1", "STP-1#2147483647;");
  auto e = Open();
  ShowPage(*e, 12);
  SelectRow(*e, 13, 1);
  Click(e->SheetButton(67));  // a row change raises the stamp
  Click(e->SpeedButton78);
  EXPECT_EQ(Line("STP-1"), "STP-1#0;");
}

TEST_F(EditorTest, TextsThatWindows1250CannotHoldAreNamedBeforeSaving) {
  const String question =
      "Tyto údaje obsahují znaky, které nelze uložit v kódování souboru (Windows-1250):\n"
      "Pojišťovny a limity plnění, Pojišťovna, řádek 1\nPojišťovny a limity plnění, Plnění, řádek 1\n"
      "Tyto znaky by se uložily jako \"?\". Přesto uložit?";
  auto e = Open();
  ShowPage(*e, 3);
  SelectRow(*e, 4, 1);
  // Pasted, as such texts usually arrive.
  dialogs_.ExpectModal("TForm5", [](TForm& form) {
    auto& f = static_cast<TForm5&>(form);
    const char* const texts[] = {"Лайм", "Pojišťovna Lajm", "до 5 млн"};
    for (int i = 0; i < 3; ++i) {
      QApplication::clipboard()->setText(String::fromUtf8(texts[i]));
      QTest::keyClick(f.LabeledEdits[i]->LineEdit(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(f.LabeledEdits[i]->LineEdit(), Qt::Key_V, Qt::ControlModifier);
    }
    QTest::mouseClick(f.SpeedButton1->Button(), Qt::LeftButton);
  });
  Click(e->SheetButton(19));
  // No: nothing is written and the editor stays open for the texts to be mended.
  dialogs_.ExpectMessage(DialogKind::MessageDlg, question, mrNo, mtConfirmation, mbYes | mbNo);
  Click(e->SpeedButton78);
  EXPECT_TRUE(dialogs_.AllMet());
  EXPECT_EQ(ReadBytes(Global.ParamFile), original_);
  EXPECT_TRUE(e->Visible());
  // Yes: saved, the characters as "?".
  dialogs_.ExpectMessage(DialogKind::MessageDlg, question, mrYes, mtConfirmation, mbYes | mbNo);
  Click(e->SpeedButton78);
  EXPECT_TRUE(dialogs_.AllMet());
  EXPECT_EQ(Line("POJF-1"), "POJF-1#????;Pojišťovna Lajm;?? 5 ???;");
}

TEST_F(EditorTest, AMasterDataTextWhoseBytesAreAlsoUtf8ComesBackAsTyped) {
  // The Windows-1250 bytes of each are valid UTF-8 too: "ÚŽ" is DA 8E, U+068E
  // in UTF-8. In master data without other accents the whole saved file is.
  WriteBytes(Global.ParamFile, ShippedParamsAs("ASCII//TRANSLIT"));
  for (const char* typed : {"VÝŠKA 12 m", "ÚŽ", "čšť", "ŘŠ 5"}) {
    SCOPED_TRACE(typed);
    const String text = String::fromUtf8(typed);
    auto e = Open();
    ShowPage(*e, 8);
    SelectRow(*e, 9, 1);
    dialogs_.ExpectModal("TForm5", [text](TForm& form) {
      auto& f = static_cast<TForm5&>(form);
      QLineEdit* name = f.LabeledEdits[0]->LineEdit();
      Retype(name, "");
      TypeKeys(name, text);
      QTest::mouseClick(f.SpeedButton1->Button(), Qt::LeftButton);
    });
    Click(e->SheetButton(44));
    Click(e->SpeedButton78);
    ASSERT_FALSE(e->Visible());
    EXPECT_TRUE(ReadBytes(Global.ParamFile).contains("\r\nTYPS-1#" + EncodeWindows1250(text) + ";"));
    EXPECT_TRUE(ReadBytes(Global.ParamFile).isValidUtf8());
    // Opened again it shows the text, and its unchanged save asks nothing and writes the same.
    const QByteArray saved = ReadBytes(Global.ParamFile);
    e = Open();
    EXPECT_EQ(e->Grid(9)->Cells(0, 1), text);
    Click(e->SpeedButton78);
    EXPECT_TRUE(dialogs_.AllMet());
    EXPECT_EQ(ReadBytes(Global.ParamFile), saved);
  }
}

TEST_F(EditorTest, HandEditedUtf8MasterDataSavesBackAsTheProgramWritesIt) {
  // Its unchanged save gives the shipped file, byte for byte.
  for (const HandEditedFile& c : HandEditedParamFiles()) {
    SCOPED_TRACE(c.what);
    WriteBytes(Global.ParamFile, c.bytes);
    auto e = Open();
    EXPECT_EQ(e->Grid(9)->Cells(0, 4), String::fromUtf8("Sezónní splátky"));
    Click(e->SpeedButton78);
    EXPECT_TRUE(dialogs_.AllMet());
    EXPECT_EQ(ReadBytes(Global.ParamFile), original_);
  }
}

TEST_F(EditorTest, MasterDataInAnEncodingItCannotReadIsNeitherShownNorSavedOver) {
  for (const char* encoding : {"UTF-16", "UTF-16BE", "UTF-32"}) {
    SCOPED_TRACE(encoding);
    const QByteArray bytes = ShippedParamsAs(encoding);
    WriteBytes(Global.ParamFile, bytes);
    dialogs_.ExpectMessage(DialogKind::MessageDlg,
                           "Soubor \"" + Global.ParamFile + String::fromUtf8("\" je uložen v kódování ") +
                               String(encoding).left(6) +
                               String::fromUtf8(", které program neumí přečíst.\nParametry nelze upravovat."),
                           mrOk, mtError, mbOK);
    auto e = Open();
    EXPECT_TRUE(dialogs_.AllMet());
    EXPECT_FALSE(e->Visible());
    e.reset();
    EXPECT_EQ(ReadBytes(Global.ParamFile), bytes);
    EXPECT_EQ(Global.ParamsChanged, 0);
  }
}
