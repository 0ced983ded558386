#include "platform/report/page_model.h"

#include "report_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr double kMm = 1 / 25.4;

TEST(ReportParams, ReplacesEachReferenceOnceAndLeavesValuesAlone) {
  const QHash<String, String> params = {{"A", "1"}, {"B", "${A}"}, {"C", "$$"}};
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"${A} ks", "1 ks"},
      {"${B}", "${A}"},  // a value is not expanded again
      {"${C}", "$$"},
      {"${Z}|", "|"},  // unset: empty
      {"$${A}", "${A}"},
      {"cena $ 5", "cena $ 5"},
      {"${A", "${A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpandParams(QString::fromUtf8(c.text), params).toStdString(), c.expected) << c.text;
}

class ReportOfferModel : public ::testing::Test {
 protected:
  void SetUp() override {
    project.SetProjectFile(DataFile("offer.rav"));
    project.Open();
    project.SelectReport("Report1");
  }
  const PrintedPage& Run() {
    project.Execute(ReportOutput{});
    return project.LastPages()->Pages.at(0);
  }
  template <class T = TReportComponent>
  T* Find(const char* name) {
    return dynamic_cast<T*>(project.ProjMan()->FindComponent(QString("Page1.") + name));
  }
  TReportProject project;
  TableConnection rows{"OfferRows", project, {{"Cena", "100"}, {"Akontace", "20"}, {"Splátka", "7"}}};
};

TEST_F(ReportOfferModel, EachRowShowsWhatTheConnectionDeliveredForIt) {
  project.SetParam("KLIENT", "${CENA}");
  project.SetParam("CENA", "1 000 Kč");
  const PrintedPage& page = Run();
  EXPECT_EQ(rows.opened, 1);
  EXPECT_EQ(rows.requested, (std::vector<int>{0, 1, 2}));
  EXPECT_NE(FindText(page, "Klient: ${CENA}"), nullptr);
  EXPECT_NE(FindText(page, QString::fromUtf8("Pořizovací cena: 1 000 Kč")), nullptr);
  const PageItem* first = FindText(page, "Cena");
  const PageItem* second = FindText(page, "Akontace");
  const PageItem* third = FindText(page, QString::fromUtf8("Splátka"));
  ASSERT_TRUE(first && second && third);
  EXPECT_NE(FindText(page, "100"), nullptr);
  EXPECT_NE(FindText(page, "7"), nullptr);
  // Header 6 mm, rows 5 mm from the region's top at 100 mm.
  EXPECT_NEAR(first->Box.top(), 106 * kMm, 1e-9);
  EXPECT_NEAR(second->Box.top() - first->Box.top(), 5 * kMm, 1e-9);
  EXPECT_NEAR(third->Box.top() - second->Box.top(), 5 * kMm, 1e-9);
}

TEST_F(ReportOfferModel, ChangesShowInThePagesAndOpenRestoresTheDesign) {
  auto designed = [&]() {
    const PrintedPage& page = Run();
    const PageItem* client = FindText(page, "Klient: ");
    ASSERT_NE(client, nullptr);
    EXPECT_NEAR(client->Box.top(), 42 * kMm, 1e-9);
    EXPECT_TRUE(std::none_of(page.Items.begin(), page.Items.end(),
                             [](const PageItem& i) { return i.kind == PageItemKind::Picture; }));
    EXPECT_NE(FindText(page, QString::fromUtf8("Položka")), nullptr);
    EXPECT_NE(FindText(page, QString::fromUtf8("Děkujeme za Váš zájem.")), nullptr);
    EXPECT_NEAR(FindText(page, "Akontace")->Box.top() - FindText(page, "Cena")->Box.top(), 5 * kMm, 1e-9);
  };
  designed();

  Find("Section1")->SetTop(Find("Section1")->Top() + 1.0);
  Find("Region1")->SetLeft(0.5);
  Find("DataBand1")->SetHeight(0.5);
  Find("Closing")->Hide();
  Find<TReportText>("Title")->SetText("Jiný titulek");
  Find("DataText2")->Hide();
  Find("Rectangle2")->SetWidth(1.25);
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  Find<TReportBitmap>("Bitmap1")->SetImage(logo);
  {
    const PrintedPage& page = Run();
    auto picture = std::find_if(page.Items.begin(), page.Items.end(),
                                [](const PageItem& i) { return i.kind == PageItemKind::Picture; });
    ASSERT_NE(picture, page.Items.end());
    EXPECT_EQ(picture->Image.pixel(0, 0), logo.pixel(0, 0));
    EXPECT_NEAR(picture->Box.top(), 75 * kMm, 1e-9);
    EXPECT_NEAR(FindText(page, "Klient: ")->Box.top(), 42 * kMm + 1.0, 1e-9);
    EXPECT_NEAR(FindText(page, "Cena")->Box.left(), 0.5 + 1 * kMm, 1e-9);
    EXPECT_NEAR(FindText(page, "Akontace")->Box.top() - FindText(page, "Cena")->Box.top(), 0.5, 1e-9);
    EXPECT_EQ(FindText(page, QString::fromUtf8("Děkujeme za Váš zájem.")), nullptr);
    EXPECT_NE(FindText(page, QString::fromUtf8("Jiný titulek")), nullptr);
    EXPECT_EQ(FindText(page, "100"), nullptr);
    int wide = 0;
    for (const PageItem& i : page.Items) wide += i.kind == PageItemKind::Frame && i.Box.width() == 1.25;
    EXPECT_EQ(wide, 2);  // one per row: two rows of 0.5 in fit the region now
  }
  Find("Section1")->Hide();
  Find("Region1")->Hide();
  {
    const PrintedPage& page = Run();
    EXPECT_EQ(FindText(page, "Klient: "), nullptr);
    EXPECT_EQ(FindText(page, QString::fromUtf8("Položka")), nullptr);
    EXPECT_EQ(FindText(page, "Cena"), nullptr);
  }

  project.SetParam("KLIENT", "Nováková");
  project.Open();
  EXPECT_EQ(project.GetParam("KLIENT"), "");
  designed();
}

TEST_F(ReportOfferModel, ClippingRegionStopsAtItsHeight) {
  TableConnection many{"ManyRows", project, NumberedRows(20, 2)};
  dynamic_cast<TReportBand*>(Find("DataBand1"))->Connection = "ManyRows";
  const PrintedPage& page = Run();
  ASSERT_EQ(project.LastPages()->Pages.size(), 1u);
  // 40 mm less the 6 mm header leaves room for six whole 5 mm rows.
  for (int r = 0; r < 6; ++r) EXPECT_NE(FindText(page, QString("r%1c0").arg(r)), nullptr) << r;
  EXPECT_EQ(FindText(page, "r6c0"), nullptr);
  const double bottom = 140 * kMm;
  for (const PageItem& i : page.Items) {
    if (i.Box.top() >= 100 * kMm && i.Box.top() < 150 * kMm) {
      EXPECT_LE(i.Box.bottom(), bottom + 1e-9);
    }
  }
}

TEST_F(ReportOfferModel, ABandReadingAnUnknownConnectionFailsWithItsLine) {
  dynamic_cast<TReportBand*>(Find("DataBand1"))->Connection = "Nowhere";
  try {
    Run();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains("offer.rav:25")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("Nowhere"));
  }
}

TEST(ReportScheduleModel, FourHundredRowsContinueOverPagesWithTheirHeader) {
  TReportProject project;
  project.SetProjectFile(DataFile("schedule.rav"));
  project.Open();
  project.SetParam("KONEC", "31.12.2040");
  TableConnection rows{"ScheduleRows", project, NumberedRows(400, 5)};
  project.Execute(ReportOutput{});
  const PageModel& model = *project.LastPages();

  // First page: 200 mm less the 8 mm header = 38 rows; then 260 mm pages of 50 rows.
  ASSERT_EQ(model.Pages.size(), 9u);
  std::vector<int> seen;
  for (size_t p = 0; p < model.Pages.size(); ++p) {
    const PrintedPage& page = model.Pages[p];
    const double top = p == 0 ? 40 * kMm : 15 * kMm;
    const double bottom = top + (p == 0 ? 200 : 260) * kMm;
    const PageItem* header = FindText(page, "Datum splátky");
    ASSERT_NE(header, nullptr) << "page " << p + 1;
    EXPECT_NEAR(header->Box.top(), top, 1e-9);
    EXPECT_EQ(FindText(page, QString::fromUtf8("Splátkový kalendář")) != nullptr, p == 0);
    for (const PageItem& i : page.Items) {
      EXPECT_LE(i.Box.bottom(), bottom + 1e-9) << "page " << p + 1;
      if (i.kind == PageItemKind::Text && i.Text.startsWith('r') && i.Text.endsWith("c0")) {
        seen.push_back(i.Text.mid(1, i.Text.size() - 3).toInt());
      }
    }
  }
  ASSERT_EQ(seen.size(), 400u);
  for (int r = 0; r < 400; ++r) EXPECT_EQ(seen[size_t(r)], r);
  // 38 + 7 * 50 = 388 rows before the last page, which ends with the footer.
  EXPECT_EQ(TextsOf(model.Pages[8]).count(QString("r399c4")), 1);
  EXPECT_NE(FindText(model.Pages[8], QString::fromUtf8("Konec kalendáře: 31.12.2040")), nullptr);
  EXPECT_EQ(FindText(model.Pages[7], QString::fromUtf8("Konec kalendáře: 31.12.2040")), nullptr);
}

TEST(ReportScheduleModel, AFooterThatDoesNotFitMovesToANewPageWithoutHeader) {
  TReportProject project;
  project.SetProjectFile(DataFile("schedule.rav"));
  project.Open();
  // 38 rows fill the first page exactly; the 20 mm footer has no room left.
  TableConnection rows{"ScheduleRows", project, NumberedRows(38, 5)};
  project.Execute(ReportOutput{});
  const PageModel& model = *project.LastPages();
  ASSERT_EQ(model.Pages.size(), 2u);
  EXPECT_NE(FindText(model.Pages[0], "r37c0"), nullptr);
  EXPECT_EQ(FindText(model.Pages[1], "Datum splátky"), nullptr);
  const PageItem* footer = FindText(model.Pages[1], QString::fromUtf8("Konec kalendáře: "));
  ASSERT_NE(footer, nullptr);
  EXPECT_NEAR(footer->Box.top(), 15 * kMm + 5 * kMm, 1e-9);
}

// Ink of a page picture within a column range: the topmost and bottommost
// rows holding a dark pixel, or -1.
std::pair<int, int> InkRows(const QImage& image, int x0, int x1) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = x0; x < x1; ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

TEST(ReportPainting, ALongTextStaysInItsBoxAndShrinksWhereAsked) {
  QTemporaryDir dir;
  const String path = dir.filePath("fit.rav");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("zep-layout 1\n"
          "font big family=\"DejaVu Sans\" size=20\n"
          "report Report1 {\n"
          "  page Page1 width=4 height=2 {\n"
          "    text Clipped left=0.5 top=0.25 width=1 height=0.5 font=big text=\"WWWWWWWWWW\"\n"
          "    text Shrunk left=0.5 top=1.0 width=1 height=0.5 font=big fit=shrink text=\"WWWWWWWWWW\"\n"
          "  }\n"
          "}\n");
  f.close();
  TReportProject project;
  project.SetProjectFile(path);
  project.Open();
  project.Execute(ReportOutput{});
  const QImage image = RenderPage(project.LastPages()->Pages.at(0), 100);
  ASSERT_EQ(image.width(), 384);
  // Nothing right of the boxes (x from 1.5 in = 144 px on) is drawn.
  EXPECT_EQ(InkRows(image, 146, image.width()).first, -1);
  auto clipped = InkRows(image.copy(0, 0, image.width(), 96), 48, 144);
  auto shrunk = InkRows(image.copy(0, 96, image.width(), 96), 48, 144);
  ASSERT_GE(clipped.first, 0);
  ASSERT_GE(shrunk.first, 0);
  // Ten W at 20 pt are about 2.7 in wide: shrunk into 1 in, the glyphs are far lower.
  EXPECT_LT(shrunk.second - shrunk.first, (clipped.second - clipped.first) / 2);
}

TEST(ReportPainting, AShrunkCentredTitleKeepsClearOfBothEdges) {
  // A bold title a little too wide for its box: the width of hinted glyphs at
  // screen resolution does not scale exactly with the size.
  QTemporaryDir dir;
  const String path = dir.filePath("title.rav");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("zep-layout 1\n"
          "font title family=\"DejaVu Sans\" size=16 bold=yes\n"
          "report Report1 {\n"
          "  page Page1 width=5 height=1 {\n"
          "    text Title left=0.5 top=0.25 width=98mm height=7mm font=title align=center fit=shrink "
          "text=\"Splátkový kalendář finančního leasingu\"\n"
          "  }\n"
          "}\n");
  f.close();
  TReportProject project;
  project.SetProjectFile(path);
  project.Open();
  project.Execute(ReportOutput{});
  const QImage image = RenderPage(project.LastPages()->Pages.at(0), 100);
  const int left = 48, right = 48 + int(98 / 25.4 * 96);
  ASSERT_GE(InkRows(image, left, right).first, 0);
  EXPECT_EQ(InkRows(image, left, left + 2).first, -1);
  EXPECT_EQ(InkRows(image, right - 2, right).first, -1);
}

}  // namespace
