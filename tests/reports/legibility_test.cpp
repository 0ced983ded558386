// Every report printed with the longest texts its inputs accept: the 85
// characters of the subject, seven-digit prices, the longest master-data
// entries the boxes offer and every collateral ticked. No field of the page
// may draw its text below 7 pt, and no clipped field may lose any of it.
#include "report_window.h"

#include "model/records.h"
#include "platform/report/page_model.h"

#include <QListWidget>

namespace {

constexpr double kSmallestLegible = 7.0;

class LegibilityTest : public ReportWindowTest, public testing::WithParamInterface<int> {
 protected:
  // The item of a box whose own text, or whose entry of the master-data
  // table the report prints for it, is the longest.
  void ChooseLongest(const char* key, int group, const String* table = nullptr) {
    auto* box = dynamic_cast<TComboBox*>(Input(key, group));
    ASSERT_NE(box, nullptr) << key;
    int best = 0;
    for (int i = 0, longest = -1; i < box->Items().Count(); ++i) {
      const int length = int((table ? table[i] : box->Items()[i]).length());
      if (length > longest) longest = length, best = i;
    }
    Choose(key, group, best);
  }

  // The longest texts of the inputs common to the three tasks.
  void FillLongestTexts() {
    TForm1& f = Form();
    // The subject edit's own limit: 85 characters (typed without diacritics,
    // which the key simulation cannot send; they are no wider).
    Type("Predmet", INPUTGROUP_COMMON,
         "Nakladni automobil MAN TGX 18.510 4X2 BLS s hydraulickou rukou HIAB 288 a sklapeci nastavbou Meiller");
    ASSERT_EQ(Registry().GetText("Predmet", INPUTGROUP_COMMON).length(), 85);
    Type("PcMp", INPUTGROUP_COMMON, "9999999");
    Type("Popl", INPUTGROUP_COMMON, "9999999");
    Type("Swap", INPUTGROUP_COMMON, "12,50");
    Type("ZPoj", INPUTGROUP_COMMON, "999999");
    ChooseLongest("Posky", INPUTGROUP_COMMON);
    ChooseLongest("Zprc", INPUTGROUP_COMMON);
    ChooseLongest("C38", INPUTGROUP_COMMON, f.ZRiskTexts);
    ChooseLongest("C10", INPUTGROUP_COMMON, f.InsuranceTypeTexts);
    ChooseLongest("C12", INPUTGROUP_COMMON, f.InsurerTexts);
    ChooseLongest("C11", INPUTGROUP_COMMON, f.SRiskTexts);
    ChooseLongest("C13", INPUTGROUP_COMMON, f.DeductibleTexts);
    ChooseLongest("C39", INPUTGROUP_COMMON, f.InsurerTexts);
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      ChooseLongest("TypSpl", v, f.InstalmentTypeTexts);
      ChooseLongest("RefSaz", v, f.RefRateTexts);
    }
    // Every collateral ticked with the space bar, item by item.
    TCheckListBox& collateral = *f.CheckListBox1;
    auto* list = qobject_cast<QListWidget*>(collateral.Widget());
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < collateral.Items().Count(); ++i) {
      list->setCurrentRow(i);
      if (!collateral.Checked(i)) QTest::keyClick(list, Qt::Key_Space);
      ASSERT_TRUE(collateral.Checked(i)) << i;
    }
    Tick("FixSpl", true);
  }

  // Every variant with five computed alternatives, the first one opened on
  // the schedule page for the detail.
  void ComputeEveryAlternative() {
    for (int v = 0; v < VARIANT_COUNT; ++v) {
      Type("NumSpl", v, "60");
      for (int a = 0; a < ALTERNATIVE_COUNT; ++a) {
        Type(InputAt(v, 1, a), QString::number(10 + a));
        Type(InputAt(v, 2, a), QString::number(5 + a) + ",99");
      }
    }
    for (int a = 0; a < ALTERNATIVE_COUNT; ++a)
      ASSERT_FALSE(Form().StringGrid1->Cells(a + 2, 1).isEmpty()) << "alternative " << a + 1 << " not computed";
  }
  void OpenFirstAlternative() {
    QTest::mouseClick(Form().SpeedButton18->Button(), Qt::LeftButton);
    ASSERT_EQ(Global.ReportKind, REPKIND_DETAIL);
  }

  // The texts of every page drawn smaller than 7 pt, or cut off by their box.
  void ExpectLegible(TReportProject* p) {
    ASSERT_TRUE(p->LastPages());
    int texts = 0;
    for (const PrintedPage& page : p->LastPages()->Pages)
      for (const PageItem& i : page.Items) {
        if (i.kind != PageItemKind::Text || i.Text.trimmed().isEmpty()) continue;
        ++texts;
        PageItem shrinking = i;
        shrinking.Fit = ReportFit::Shrink;
        const double fitting = DrawnPointSize(shrinking);
        // A field never shrinks its text below 7 pt, nor a caption designed
        // smaller at all, and a field that does not shrink must hold its text.
        const double least = i.Fit == ReportFit::Shrink ? std::min(kSmallestLegible, i.Font.Size) : i.Font.Size;
        EXPECT_GE(fitting, least - 1e-9)
            << "\"" << i.Text.toStdString() << "\" of " << i.Box.width() * 25.4 << " mm drawn at " << fitting << " pt";
      }
    EXPECT_GT(texts, 50);
  }
};

TEST_P(LegibilityTest, EveryReportDrawsTheLongestTextsAtSevenPointsOrMore) {
  const int task = GetParam();
  TForm1& f = StartTask(task);
  ScriptedDialogs d;
  d.AllowAnyMessage(true);
  FillLongestTexts();
  if (task == TASK_UV) {
    Tick("DotYN", true);
    ChooseLongest("ProG", INPUTGROUP_COMMON, f.ProgrammeTexts);
  }
  ComputeEveryAlternative();
  d.AllowAnyMessage(false);
  TReportProject* const overviews[3] = {Module().RvProject1, Module().RvProject2, Module().RvProject3};
  TReportProject* const details[3] = {Module().RvProject4, Module().RvProject6, Module().RvProject5};
  PrintToPdf(d, "overview.pdf");
  {
    SCOPED_TRACE("overview");
    ExpectLegible(overviews[task]);
  }
  d.AllowAnyMessage(true);
  OpenFirstAlternative();
  d.AllowAnyMessage(false);
  PrintToPdf(d, "detail.pdf");
  SCOPED_TRACE("detail");
  ExpectLegible(details[task]);
}

INSTANTIATE_TEST_SUITE_P(EveryTask, LegibilityTest, testing::Values(TASK_FL, TASK_OL, TASK_UV));

}  // namespace
