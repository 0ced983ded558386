#include "calc/annuity.h"

#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Interest(int inAdvance, double financed, double residual, double rate, double n, double perYear) {
  return n * CAnul(inAdvance, financed, residual, rate, n, perYear) - (financed - residual);
}

void ExpectError(ScriptedDialogs& dialogs, const char* text) {
  dialogs.ExpectMessage(DialogKind::MessageBox, String::fromUtf8(text), IDOK, mtError, mbOK, "Chyba");
}

TEST(CAnul, InstalmentsInArrearsAndInAdvance) {
  EXPECT_DOUBLE_EQ(CAnul(0, 90500, 9500, 0, 36, 12), 2250.0);
  EXPECT_DOUBLE_EQ(CAnul(1, 90500, 9500, 0, 36, 12), 2250.0);
  const double arrears = CAnul(0, 48000, 0, 12, 12, 12);
  EXPECT_NEAR(arrears, 4264.74, 0.005);
  EXPECT_NEAR(CAnul(1, 48000, 0, 12, 12, 12), 4222.52, 0.005);
  EXPECT_NEAR(CAnul(1, 48000, 0, 12, 12, 12), arrears / 1.01, 1e-9);
  // A residual value due after the last period: quarterly, 20 instalments.
  const double q = 1.02;
  const double expected = (100000 * std::pow(q, 20) - 20000) * (q - 1) / (std::pow(q, 20) - 1);
  EXPECT_NEAR(CAnul(0, 100000, 20000, 8, 20, 4), expected, 1e-9);
}

TEST(CAnul, TheFirstFailingGuardIsReported) {
  struct Case {
    double financed, residual, rate, n, perYear;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 5, 12, 12, "CAnull - financovaná hodnota je nulová nebo záporná"},
      {-1, -5, -5, 0, 0, "CAnull - financovaná hodnota je nulová nebo záporná"},
      {1000, -1, 5, 12, 12, "CAnul - zůstatková hodnota je záporná"},
      {1000, 1000, 5, 12, 12, "CAnul - financovaná hodnota je menší než zůstatková hodnota"},
      {1000, 2000, 5, 12, 12, "CAnul - financovaná hodnota je menší než zůstatková hodnota"},
      {1000, 0, -0.5, 12, 12, "CAnul - roční úroková sazba je záporná"},
      {1000, 0, 5, 0, 0, "CAnul - Počet splátek je nulový nebo záporný"},
      {1000, 0, 5, 12, 0, "CAnul - Počet period je nulový nebo záporný"},
  };
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    ExpectError(dialogs, c.text);
    EXPECT_EQ(CAnul(0, c.financed, c.residual, c.rate, c.n, c.perYear), -1.0) << c.text;
    EXPECT_TRUE(dialogs.AllMet()) << c.text;
  }
}

TEST(CAnul, ARateTooSmallToChangeThePeriodFactorIsAnError) {
  // q rounds to exactly 1: the quotient would be 0 / 0.
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(DialogKind::ShowMessage, "EZeroDivide\nCAnul - r^aN = 1", mrOk);
  EXPECT_EQ(CAnul(0, 1000, 0, 1e-300, 12, 12), -1.0);
  dialogs.ExpectMessage(DialogKind::ShowMessage, "EZeroDivide\nCAnul - r^(aN+1) = r ", mrOk);
  EXPECT_EQ(CAnul(1, 1000, 0, 1e-300, 12, 12), -1.0);
}

TEST(CFindUrs, TheSubsidisedCaseFindsItsTrueRate) {
  // 100000 financed, 36 monthly instalments in arrears, the interest of 7.0026 %.
  const double rate = CFindUrs(0, 11161.873884, 100000, 0, 10, 36, 12);
  EXPECT_NEAR(rate, 7.0026, 0.0001);
  EXPECT_NEAR(Interest(0, 100000, 0, rate, 36, 12), 11161.873884, 0.001);
}

TEST(CFindUrs, EveryRateMeetsTheTargetInterest) {
  struct Case {
    int inAdvance;
    double financed, residual, trueRate, start, n, perYear;
  };
  const Case cases[] = {
      {0, 100000, 0, 7.0026, 10, 36, 12},     {1, 100000, 0, 7.0026, 10, 36, 12},
      {0, 250000, 50000, 4.25, 6, 48, 12},    {1, 250000, 50000, 4.25, 6, 48, 12},
      {0, 80000, 8000, 12.5, 9, 20, 4},       {0, 500000, 0, 0.35, 3, 10, 2},
      {1, 1200000, 300000, 9.99, 2, 5, 1},    {0, 60000, 0, 25.0, 10, 60, 12},
      {0, 100000, 0, 10.0, 10, 36, 12},       {0, 100000, 0, 0.5, 0, 24, 12},
      {1, 45000, 10000, 41.5, 40, 24, 12},    {0, 100000, 10000, 3.0, 11.5, 72, 12},
  };
  for (const Case& c : cases) {
    const double target = Interest(c.inAdvance, c.financed, c.residual, c.trueRate, c.n, c.perYear);
    const double rate = CFindUrs(c.inAdvance, target, c.financed, c.residual, c.start, c.n, c.perYear);
    EXPECT_NEAR(Interest(c.inAdvance, c.financed, c.residual, rate, c.n, c.perYear), target, 0.001)
        << "true rate " << c.trueRate << " from " << c.start;
  }
}

TEST(CFindUrs, TargetsWithoutASearch) {
  ScriptedDialogs dialogs;
  EXPECT_EQ(CFindUrs(0, 0, 100000, 0, 8.5, 36, 12), 8.5);
  EXPECT_EQ(CFindUrs(0, -5, 100000, 0, 8.5, 36, 12), 8.5);
  // Target 0 with inputs CAnul would refuse: no CAnul call, so no message.
  EXPECT_EQ(CFindUrs(0, 0, 0, 0, 8.5, 0, 0), 8.5);
  ExpectError(dialogs, "CFindUrs - Cílové úrokové  záporné");
  EXPECT_EQ(CFindUrs(0, -0.0005, 100000, 0, 8.5, 36, 12), -1.0);
  EXPECT_TRUE(dialogs.AllMet());
}

TEST(CFindUrs, InputsThatCAnulRefusesAreReportedOnceAndEndTheSearch) {
  struct Case {
    double financed, residual, n, perYear;
    const char* text;
  };
  // A residual above the financed value makes every rate's "interest" positive,
  // which once walked down and halved ten thousand times, a box each time.
  const Case cases[] = {
      {1000, 2000, 12, 12, "CAnul - financovaná hodnota je menší než zůstatková hodnota"},
      {0, 0, 12, 12, "CAnull - financovaná hodnota je nulová nebo záporná"},
      {100000, 0, 0, 12, "CAnul - Počet splátek je nulový nebo záporný"},
      {100000, 0, 36, 0, "CAnul - Počet period je nulový nebo záporný"},
  };
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    ExpectError(dialogs, c.text);
    EXPECT_EQ(CFindUrs(0, 500, c.financed, c.residual, 5, c.n, c.perYear), -1.0) << c.text;
    EXPECT_TRUE(dialogs.AllMet()) << c.text;
  }
}

TEST(CFindUrs, ATargetBeyondFiftyPercentGivesTheStartRate) {
  const double target = Interest(0, 100000, 0, 60, 36, 12);
  EXPECT_EQ(CFindUrs(0, target, 100000, 0, 10, 36, 12), 10.0);
}

}  // namespace
