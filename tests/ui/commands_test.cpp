// The main window's commands: help pages, the about box, the file dialogs of
// save and load, the master-data editor's round and the check boxes.
#include "main_fixture.h"
#include "support/user_input.h"

#include "model/iniset.h"
#include "model/tasks.h"
#include "ui/about.h"

#include <QFile>
#include <QRegularExpression>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QCheckBox>

namespace {

class CommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    UseParamFile();
    Start();
  }
  void Click(const char* button) { QTest::mouseClick(C<TSpeedButton>(button).Button(), Qt::LeftButton); }
  int AboutBoxesAlive() {
    int n = 0;
    for (int i = 0; i < Form().ComponentCount(); ++i) n += dynamic_cast<TAboutBox*>(Form().Components(i)) ? 1 : 0;
    return n;
  }
};

TEST_F(CommandsTest, EveryHelpButtonOpensItsPageWithoutWaiting) {
  const std::pair<const char*, const char*> pages[] = {
      {"SpeedButton65", "index.html"}, {"SpeedButton157", "mtoolb.html"}, {"SpeedButton158", "coma.html"},
      {"SpeedButton159", "comb.html"}, {"SpeedButton160", "comc.html"},   {"SpeedButton161", "comd.html"},
      {"SpeedButton162", "come.html"}, {"SpeedButton163", "var1.html"},   {"SpeedButton164", "var1.html"},
      {"SpeedButton165", "var1.html"}, {"SpeedButton166", "var1.html"},   {"SpeedButton169", "kala.html"},
      {"SpeedButton170", "comx.html"},
  };
  for (const auto& [button, page] : pages) {
    SCOPED_TRACE(button);
    ScriptedDialogs d;
    // A page that cannot be opened is reported with its path.
    d.ExpectLaunch(Global.HelpDir + page, 31);
    d.ExpectMessage(DialogKind::MessageDlg,
                    "Dokument nelze otevřít:\n" + Global.HelpDir + page +
                        "\nThere is no application associated with the given file name extension. This error will "
                        "also be returned if you attempt to print a file that is not printable.",
                    mrOk, mtError, mbOK);
    Click(button);
    EXPECT_TRUE(d.AllMet());
    ASSERT_EQ(d.Launches().size(), 1u);
    EXPECT_FALSE(d.Launches()[0].Wait);
    EXPECT_EQ(d.Launches()[0].ShowMode, 2);
  }
}

TEST_F(CommandsTest, TheAboutBoxShowsTitleAndVersionAndIsANewDialogEachTime) {
  for (int opening = 0; opening < 2; ++opening) {
    ScriptedDialogs d;
    // Closed once by its close box, once by Esc.
    d.ExpectModal("TAboutBox", [opening](TForm& box) {
      auto& about = static_cast<TAboutBox&>(box);
      EXPECT_EQ(about.Caption(), "About");
      EXPECT_EQ(about.Label1->Caption(), "ZEP - Dorvanit");
      EXPECT_EQ(about.Version->Caption(), ProductTitle());
      EXPECT_TRUE(about.Version->Caption().contains(ZEP_VERSION));
      EXPECT_FALSE(about.ProgramIcon->Picture().Empty());
      if (opening == 0) box.Close();
      else QTest::keyClick(box.Widget(), Qt::Key_Escape);
      EXPECT_TRUE(!box.Widget()->isVisible() || box.ModalResult() != mrNone);
    });
    Click("SpeedButton66");
    EXPECT_EQ(AboutBoxesAlive(), 0);
  }
  EXPECT_EQ(C<TSpeedButton>("SpeedButton86").Caption(), ProductTitle());
}

TEST_F(CommandsTest, FileDialogsStartInTheDataFolderAndACancelChangesNothing) {
  Registry().SetText("Predmet", INPUTGROUP_COMMON, "Rozpracováno");
  auto check = [](bool save) {
    return [save](const FileDialogRequest& r) {
      EXPECT_EQ(r.InitialDir, Global.DataDir);
      EXPECT_EQ(r.Filter, "DKV files (*.dkv)|*.dkv;*.DKV");
      EXPECT_EQ(QtFileFilter(r.Filter), "DKV files (*.dkv *.DKV)");
      if (save) {
        EXPECT_EQ(r.DefaultExt, "dkv");
        EXPECT_TRUE(r.OverwritePrompt);
      }
    };
  };
  {
    ScriptedDialogs d;
    d.ExpectFileDialog(true, "", check(true));
    Click("SpeedButton63");
    d.ExpectFileDialog(false, "", check(false));
    Click("SpeedButton64");
  }
  EXPECT_TRUE(QDir(Global.DataDir).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(Registry().GetText("Predmet", INPUTGROUP_COMMON), "Rozpracováno");
  // A name given with the upper-case extension keeps it; one without gets ".dkv".
  for (const char* name : {"A.DKV", "b"}) {
    ScriptedDialogs d;
    d.ExpectFileDialog(true, Path(name));
    Click("SpeedButton63");
  }
  EXPECT_TRUE(QFile::exists(Path("A.DKV")));
  EXPECT_TRUE(QFile::exists(Path("b.dkv")));
  {
    ScriptedDialogs d;
    d.ExpectFileDialog(false, Path("A.DKV"));
    Click("SpeedButton64");
  }
  EXPECT_EQ(Registry().GetText("Predmet", INPUTGROUP_COMMON), "Rozpracováno");
}

TEST_F(CommandsTest, ParametryClosedWithoutSavingStillStoresAppliesAndRecomputes) {
  for (const char* logo : {"logo0.bmp", "logo1.bmp"})
    ASSERT_TRUE(QFile::copy(QString(ZEP_RESOURCES) + "/" + logo, Path(logo)));
  TForm1& f = Form();
  Registry().SetText("NumSpl", 0, "36");
  f.Variants[TASK_OL][0].NumSpl = 24;
  // The task box moved without its change handling; the editor's round takes it as the task.
  C<TComboBox>("ComboBox22").SetItemIndex(TASK_OL);
  C<TComboBox>("ComboBox44").SetItemIndex(1);
  {
    ScriptedDialogs d;
    d.ExpectModal("TFINI", [](TForm& editor) {
      EXPECT_NE(Global.ChangedGroups, nullptr);
      editor.Close();
    });
    Click("SpeedButton40");
  }
  EXPECT_EQ(Global.ChangedGroups, nullptr);
  EXPECT_EQ(f.Variants[TASK_FL][0].NumSpl, 36.0);
  EXPECT_EQ(f.Task, TASK_OL);
  EXPECT_EQ(C<TTabSheet>("TabSheet1").Caption(), "Operativní leasing");
  EXPECT_EQ(Registry().GetText("NumSpl", 0), "24");
  EXPECT_TRUE(C<TEdit>("Edit26").Visible());
  // The second layout puts the second logo on the left.
  EXPECT_EQ(Global.Logo2File, "logo1.bmp");
  EXPECT_EQ(Global.Logo3File, "logo0.bmp");
  TPicture logo1;
  logo1.LoadFromFile(Path("logo1.bmp"));
  EXPECT_EQ(C<TImage>("Image2").Picture().Image(), logo1.Image());
}

TEST_F(CommandsTest, ParametrySavedRefillsTheChangedBoxesAndKeepsTheirChoices) {
  TComboBox& rate1 = C<TComboBox>("ComboBox33");
  TComboBox& rate2 = C<TComboBox>("ComboBox34");
  for (auto [box, item] : {std::pair{&rate1, 2}, std::pair{&rate2, 1}}) {
    BringIntoView(*box);
    ChooseItem(*box, item);
  }
  const int count = rate1.Items().Count();
  const String renamed = "Fixní sazba (nová)";
  {
    ScriptedDialogs d;
    d.ExpectModal("TFINI", [&](TForm& form) {
      auto& editor = static_cast<TFINI&>(form);
      TStringGrid* refs = nullptr;
      for (int kind = 1; kind <= LIST_KINDS; ++kind)
        if (editor.Grid(kind) && editor.Grid(kind)->Cells(0, 1) == rate1.Items()[0]) refs = editor.Grid(kind);
      ASSERT_NE(refs, nullptr);
      refs->SetCell(0, 1, renamed);
      QTest::mouseClick(editor.Get<TSpeedButton>("SpeedButton78").Button(), Qt::LeftButton);
    });
    Click("SpeedButton40");
  }
  EXPECT_EQ(rate1.Items().Count(), count);
  EXPECT_EQ(rate1.Items()[0], renamed);
  EXPECT_EQ(rate2.Items()[0], renamed);
  EXPECT_EQ(rate1.ItemIndex(), 2);
  EXPECT_EQ(rate2.ItemIndex(), 1);
  TStringList saved;
  saved.LoadFromFile(Path("param.ini"));
  EXPECT_TRUE(saved.ToQStringList().filter(QRegularExpression("^REFS-1#" + QRegularExpression::escape(renamed) + ";")).size() == 1);
}

TEST_F(CommandsTest, SubsidyBoxShowsItsPanelAndTheInputTabsMarkWhatTheyHold) {
  QCheckBox* subsidy = C<TCheckBox>("CheckBox3").Box();
  QTest::mouseClick(subsidy, Qt::LeftButton, {}, QPoint(4, subsidy->height() / 2));
  EXPECT_TRUE(C<TCheckBox>("CheckBox3").Checked());
  EXPECT_TRUE(C<TPanel>("Panel211").Visible());
  QTest::mouseClick(subsidy, Qt::LeftButton, {}, QPoint(4, subsidy->height() / 2));
  EXPECT_FALSE(C<TPanel>("Panel211").Visible());

  TPageControl& tabs = C<TPageControl>("PageControl4");
  QCheckBox* print = C<TCheckBox>("CheckBox4").Box();
  QTest::mouseClick(print, Qt::LeftButton, {}, QPoint(4, print->height() / 2));
  EXPECT_EQ(tabs.Pages(4)->ImageIndex(), 1);
  QTest::mouseClick(print, Qt::LeftButton, {}, QPoint(4, print->height() / 2));
  EXPECT_EQ(tabs.Pages(4)->ImageIndex(), 0);

  auto* list = qobject_cast<QListWidget*>(C<TCheckListBox>("CheckListBox1").Widget());
  ASSERT_NE(list, nullptr);
  tabs.SetActivePageIndex(3);
  list->show();
  const QRect item = list->visualItemRect(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item.left() + 8, item.center().y()));
  EXPECT_TRUE(C<TCheckListBox>("CheckListBox1").Checked(2));
  EXPECT_EQ(tabs.Pages(3)->ImageIndex(), 1);
}

TEST_F(CommandsTest, SmazatVseClearsTheMarksOfEveryInputTab) {
  auto type = [this](const char* edit, const QString& text) { QTest::keyClicks(C<TEdit>(edit).LineEdit(), text); };
  type("Edit2", "250000");  // the price
  type("Edit7", "2");       // a commission
  type("Edit11", "1200");   // an insurance premium
  auto* list = qobject_cast<QListWidget*>(C<TCheckListBox>("CheckListBox1").Widget());
  ASSERT_NE(list, nullptr);
  TPageControl& tabs = C<TPageControl>("PageControl4");
  tabs.SetActivePageIndex(3);
  list->show();
  const QRect item = list->visualItemRect(list->item(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item.left() + 8, item.center().y()));
  QCheckBox* print = C<TCheckBox>("CheckBox4").Box();
  QTest::mouseClick(print, Qt::LeftButton, {}, QPoint(4, print->height() / 2));
  for (int page = 0; page < 5; ++page) ASSERT_EQ(tabs.Pages(page)->ImageIndex(), 1) << "page " << page;

  Click("SpeedButton67");
  // No page is opened after the reset: every tab tells at once that its page is empty.
  for (int page = 0; page < 5; ++page) EXPECT_EQ(tabs.Pages(page)->ImageIndex(), 0) << "page " << page;
}

}  // namespace
