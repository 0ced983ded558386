// Worked examples of the engine: the VAT deferral, the tax residual of an
// operating lease, the price conversion, the insured range and the input
// helpers.
#include "engine_fixture.h"

#include "calc/comput.h"
#include "calc/inputs.h"
#include "platform/gui/graphics.h"

#include <QImage>
#include <QPainter>

namespace {

class EngineExamplesTest : public EngineTest {
 protected:
  void SetUp() override {
    UseParamFile();
    Start();
  }
  // Inputs written by the program, with the change handling quiet.
  void Quiet(const std::function<void()>& write) {
    Global.SuppressChange = 1;
    write();
    Global.SuppressChange = 0;
  }
};

TEST_F(EngineExamplesTest, VatDeferralOfTheWorkedExample) {
  TForm1& f = Form();
  GUIMAN& r = Registry();
  D_ALTERNATIVE& a = f.Alternatives[TASK_FL][0][0];
  a.Financed = 95000;
  a.ZeroInstalment = 19500;
  a.InstalmentVatRate = 0.21;
  a.DaysPerPeriod = 30;
  struct Case {
    int inAdvance;
    double days, interest, total, payment;
  };
  // Lease price 95 000 + 8 500 + 19 500 + 1 250 = 124 250, VAT 26 092.5; in arrears
  // 3 x 30 days of 5 % on it: 90 / 360 x 26 092.5 x 0.05 = 326.15625.
  const Case cases[] = {{0, 90, 326.15625, 26160.9928125, 26487.1490625},
                        {1, 60, 217.4375, 26138.161875, 26355.599375}};
  for (const Case& c : cases) {
    Quiet([&] {
      r.SetText("CsplDph", 0, "3");
      r.SetText("UrOdlDph", 0, "5");
      r.SetText("ProdH", 0, "1250");
      r.SetNumber("PrPo", 0, c.inAdvance, "%.0lf", 0);
    });
    Global.InsuranceCurrencyDiffers = 1;
    const double vat = CVatDeferral(f, 0, 0, 8500);
    const double* d = Global.VatDeferral;
    EXPECT_DOUBLE_EQ(d[7], 124250);
    EXPECT_DOUBLE_EQ(d[8], 26092.5);
    EXPECT_DOUBLE_EQ(d[9], c.days);
    EXPECT_DOUBLE_EQ(d[11], c.interest);
    EXPECT_DOUBLE_EQ(vat, c.total);
    EXPECT_DOUBLE_EQ(d[14], c.payment);
    EXPECT_EQ(d[3] + d[4] + d[5], 0.0);
    EXPECT_EQ(a.VatInstalmentNumber, 3);
    EXPECT_DOUBLE_EQ(a.VatInstalmentPayment, c.payment);
  }
}

TEST_F(EngineExamplesTest, TaxResidualOfAnOperatingLease) {
  TForm1& f = Form();
  struct Case {
    int group;
    const char* months;
    const char* residual;
  };
  // Handover 15.03.2024, price 100 000. Group 2 (11 % then 22.25 %), 36 months to
  // 01.03.2027: 11 000 + 22 250 + 22 250 + 11 125 = 66 625, residual 33 375.
  // 12 months end in 2025: 11 000 + 11 125. Group 1 (20 %, 40 %) writes off more
  // than the price: 0. No duration: 0.
  const Case cases[] = {
      {1, "36", "33 375,00"}, {1, "12", "77 875,00"}, {0, "36", "0,00"}, {1, "", "0,00"}};
  for (const Case& c : cases) {
    Quiet([&] {
      f.Task = TASK_OL;
      C<TComboBox>("ComboBox1").SetItemIndex(c.group);
      C<TDateTimePicker>("DateTimePicker1").SetDate(EncodeDate(2024, 3, 15));
      C<TEdit>("Edit4").SetText("100 000,00");
      C<TEdit>("Edit14").SetText(c.months);
      C<TEdit>("Edit26").SetText("");
      CLeaseDepreciation(f, 0);
    });
    EXPECT_EQ(C<TEdit>("Edit26").Text(), c.residual) << c.months;
  }
}

TEST_F(EngineExamplesTest, PriceConversion) {
  TForm1& f = Form();
  Quiet([&] {
    C<TComboBox>("ComboBox2").SetItemIndex(0);  // CZK
    C<TComboBox>("ComboBox3").SetItemIndex(1);  // EUR
    C<TComboBox>("ComboBox4").SetItemIndex(2);  // 21 %
    C<TEdit>("Edit6").SetText("25");
    C<TEdit>("Edit2").SetText("75 500");
    f.RateDirection = 0;
    EXPECT_EQ(CPrices(f), 3020);
  });
  // 75 500 / 25 = 3 020; with 21 % VAT 3 654.20.
  EXPECT_EQ(C<TEdit>("Edit4").Text(), "3 020,00");
  EXPECT_EQ(C<TEdit>("Edit5").Text(), "3 654,20");
  EXPECT_EQ(C<TEdit>("Edit3").Text(), "91 355,00");
  EXPECT_EQ(C<TPanel>("Panel29").Caption(), "1 EUR = 25 CZK");
  EXPECT_DOUBLE_EQ(f.Alternatives[TASK_UV][2][4].PriceVat, 634.2);
  Quiet([&] {
    C<TComboBox>("ComboBox3").SetItemIndex(0);
    CPrices(f);
  });
  EXPECT_EQ(C<TEdit>("Edit6").Text(), "1");
  EXPECT_EQ(C<TPanel>("Panel29").Caption(), "1 CZK = 1 CZK");
  EXPECT_EQ(f.RateDirection, 1);
}

TEST_F(EngineExamplesTest, InsuredRangeCountsAndCaptionsAgree) {
  TForm1& f = Form();
  GUIMAN& r = Registry();
  struct Case {
    int mode;
    const char *from, *to;
    int insured, split;
    const char *first, *second;
  };
  // 36 monthly instalments over a lease term of 36 months.
  const Case cases[] = {
      {0, "", "", 36, 0, "", ""},
      {1, "13", "", 24, 1, " splátka č.0-12 celkem", " splátka č.13-36 celkem"},
      {1, "36", "", 1, 0, "", ""},  // the last instalment alone: no split row
      {2, "", "12", 12, 2, " splátka č.0-12 celkem", " splátka č.13-36 celkem"},
      {2, "", "36", 36, 0, "", ""},
      {3, "13", "24", 12, 3, " splátka č.13-24 celkem", " ostatní celkem"},
      {3, "5", "50", 32, 3, " splátka č.5-36 celkem", " ostatní celkem"},
      {3, "5", "3", 36, 0, "", ""},
      {1, "40", "", 36, 0, "", ""},
  };
  for (const Case& c : cases) {
    Quiet([&] {
      r.SetText("NumSpl", 0, "36");
      r.SetText("DobaPr", 0, "36");
      C<TComboBox>("ComboBox46").SetItemIndex(c.mode);
      r.SetText("PojB", INPUTGROUP_COMMON, c.from);
      r.SetText("PojE", INPUTGROUP_COMMON, c.to);
    });
    f.InsuranceCaptions[0] = f.InsuranceCaptions[1] = "";
    CLoadInsuredRange(f, 0);
    int marked = 0;
    for (int n = 1; n <= 36; ++n) marked += int(CIsInsured(f, n));
    EXPECT_EQ(marked, c.insured) << c.mode << " " << c.from << " " << c.to;
    EXPECT_EQ(f.InsuredInstalments(0), c.insured) << c.mode << " " << c.from << " " << c.to;
    CInsuranceCaptions(f, 0);
    EXPECT_EQ(Global.InsuranceSplit[0], c.split) << c.mode << " " << c.from << " " << c.to;
    EXPECT_EQ(f.InsuranceCaptions[0], c.first);
    EXPECT_EQ(f.InsuranceCaptions[1], c.second);
  }
}

TEST_F(EngineExamplesTest, InputHelpers) {
  ScriptedDialogs dialogs;
  TEdit& e = C<TEdit>("Edit100");  // an edit without change handling
  struct Limit {
    const char* text;
    const char* after;
    int accepted;
    const char* warning;
  };
  const Limit limits[] = {
      {"1201", "120", 0, "Překročena maximální povolená hodnota! - 120,00"},
      {"-5", "7", 0, "Není povolena záporná hodnota! - "},
      {"", "7", 0, nullptr},
      {"x", "", 0, nullptr},
      {"99", "99", 1, nullptr},
  };
  for (const Limit& l : limits) {
    e.SetText(l.text);
    if (l.warning) dialogs.ExpectMessage(DialogKind::MessageDlg, l.warning, mrOk, mtWarning, mbOK);
    if (String(l.text) == "x") dialogs.ExpectMessageContaining("Chyba numerického řetězce");
    int accepted = -1;
    CheckInputLimit(&e, accepted, "7", "+", 120);
    EXPECT_EQ(e.Text(), l.after) << l.text;
    EXPECT_EQ(accepted, l.accepted) << l.text;
  }
  e.SetText("1234567,4");
  EXPECT_DOUBLE_EQ(ReformatInput(&e, 1, "%.0lf"), 1234567.4);
  EXPECT_EQ(e.Text(), "1 234 567");
  e.SetText("");
  ReformatInput(&e, 1, "%.0lf");
  EXPECT_EQ(e.Text(), "");

  QImage image(200, 50, QImage::Format_ARGB32);
  QPainter painter(&image);
  TCanvas canvas(&painter);
  const int t = canvas.TextWidth("1 234,00");
  const QRect cell(10, 0, 100, 17);
  EXPECT_EQ(TextAlignX(canvas, "1 234,00", 0, cell), 10);
  EXPECT_EQ(TextAlignX(canvas, "1 234,00", 1, cell), 10 + (100 - t) / 2);
  EXPECT_EQ(TextAlignX(canvas, "1 234,00", 2, cell), 10 + 100 - t - 5);
  EXPECT_TRUE(dialogs.AllMet());
}

}  // namespace
