// The figures of a variant come from that variant's own inputs whichever
// variant tab is open, and the insured range counts instalments of the
// variant's period. Every case is typed into the second variant while the
// first variant holds 36 monthly instalments of its own.
//
// Expected columns were worked out apart from the program (a short script of
// the formulas below, its results written here):
//   A = (F q^n - R)(q - 1) / (q^n - 1)        in arrears,
//   A = (F q^n - R)(q - 1) / (q^(n+1) - q)    in advance,   q = 1 + rate / 100 / periods a year,
// rounded to 6 decimals; principal (F - R) / n; interest increase I = n A - (F - R).
// Price 1 000 000 CZK without VAT, VAT 21 %, insurance 12 000 a year (1 000 a
// month, 3 000 a quarter, 12 000 a year, no VAT on it), in advance unless said.
// The insured term N is the longer of the instalment count and the lease term
// in whole periods. Financial leasing with the VAT at once:
//   lease price L = F + I + zero instalment + (insured instalments of 1..N) x premium + buy-out 1,
//   deferral interest D = days x (1/360) x 0.21 L x 5 %, days = (VAT instalment - 1) x days a period,
//   "Celkové DPH" = 0.21 (L + D); the VAT instalment carries D + the VAT total
//   (+ the zero instalment for number 0, + the instalment total and less the premium when
//   that instalment is not insured).
// Split rows: the insured part shows instalment + premium, the other part the instalment alone.
#include "engine_fixture.h"

#include "model/records.h"

namespace {

class VariantFiguresTest : public EngineTest {
 protected:
  void SetUp() override { UseParamFile(); }

  void ClickTab(int tab) {
    TPageControl& pc = *Form().PageControl2;
    BringIntoView(pc);
    ClickAt(pc.Widget(), pc.TabRect(tab).center());
    ASSERT_EQ(pc.TabIndex(), tab);
  }
  // Price and yearly insurance; the first variant: 36 monthly, 10 %, 6 %.
  void FillCommonAndFirstVariant(int task) {
    if (task != TASK_FL) Choose("ComboBox22", task);
    Type("Edit2", "1000000");
    Type("Edit11", "12000");
    Type("Edit13", "36");
    Type("Edit15", "10");
    Type("Edit20", "6");
  }
  void InsuredRange(int mode, const char* from, const char* to) {
    Choose("ComboBox46", mode);
    if (*from) Type("Edit101", from);
    if (*to) Type("Edit102", to);
  }
};

using R = EngineTest::Row;

struct Case {
  const char* name;
  int task, period;
  const char* count;
  const char* down;
  const char* rate;
  int inAdvance = 1;
  int vatMode = 0;            // financial leasing: 0 at once, 1 spread
  const char* vatInstalment = "";
  int group = 0;              // depreciation group: 0 lease term 36 months, 1 60 months
  int range = 0;
  const char* from = "";
  const char* to = "";
  const char* sellingPrice = "";  // operating leasing
  int creditCode = 0;         // credit: own resources of the price without / with VAT, VAT financed
  std::vector<R> rows;
};

const Case kCases[] = {
    // F = 900 000, A = 17 312.956594, I = 138 777.39564; 60 insured: L = 1 198 778.39564,
    // VAT 251 743.463084, with the zero instalment 351 743.46.
    {"FL monthly, VAT at once", TASK_FL, 0, "60", "10", "6", 1, 0, "", 0, 0, "", "", "", 0,
     {{"Nultá splátka", "CZK", "100 000,00"}, {"Celkové DPH", "CZK", "251 743,46"},
      {"Nultá splátka s celkovým DPH", "CZK", "351 743,46"}, {"Financovaná hodnota", "CZK", "900 000,00"},
      {"Splátka pořizovací ceny", "CZK", "15 000,00"}, {"Finanční služba", "CZK", "2 312,96"},
      {"Měsíční splátka", "CZK", "17 312,96"}, {"Pojistné", "CZK", "1 000,00"},
      {"Měsíční splátka celkem", "CZK", "18 312,96"}, {"Úrokové navýšení", "CZK", "138 777,40"}}},
    // 16 quarterly over a lease term of 60 months: N = 20 premiums of 3 000 (not 60).
    // A = 62 747.359652, I = 103 957.754432; L = 1 163 958.754432, VAT 244 431.338431.
    {"FL quarterly over a longer lease term", TASK_FL, 1, "16", "10", "6", 1, 0, "", 1, 0, "", "", "", 0,
     {{"Nultá splátka", "CZK", "100 000,00"}, {"Celkové DPH", "CZK", "244 431,34"},
      {"Nultá splátka s celkovým DPH", "CZK", "344 431,34"}, {"Financovaná hodnota", "CZK", "900 000,00"},
      {"Splátka pořizovací ceny", "CZK", "56 250,00"}, {"Finanční služba", "CZK", "6 497,36"},
      {"Čtvrtletní splátka", "CZK", "62 747,36"}, {"Pojistné", "CZK", "3 000,00"},
      {"Čtvrtletní splátka celkem", "CZK", "65 747,36"}, {"Úrokové navýšení", "CZK", "103 957,75"}}},
    // 20 quarterly insured from 5: 16 of N = 20 insured, captions name 0-4 and 5-20.
    // A = 51 646.465307, I = 132 929.30614; L = 1 180 930.30614; VAT instalment 2: 90 days,
    // D = 3 099.942054, VAT 248 646.352121; instalment 2 is not insured:
    // 3 099.94 + 248 646.35 + 54 646.47 - 3 000 = 303 392.76.
    {"FL quarterly, VAT with instalment 2, insured from 5", TASK_FL, 1, "20", "10", "6", 1, 0, "2", 0, 1, "5", "",
     "", 0,
     {{"Nultá splátka", "CZK", "100 000,00"}, {"Celkové DPH", "CZK", "248 646,35"},
      {"Financovaná hodnota", "CZK", "900 000,00"}, {"Splátka pořizovací ceny", "CZK", "45 000,00"},
      {"Finanční služba", "CZK", "6 646,47"}, {"Čtvrtletní splátka", "CZK", "51 646,47"},
      {"Pojistné", "CZK", "3 000,00"}, {"Čtvrtletní splátka č.0-4 celkem", "CZK", "51 646,47"},
      {"Čtvrtletní splátka č.5-20 celkem", "CZK", "54 646,47"}, {"Úrokové navýšení", "CZK", "132 929,31"},
      {"Splátka č. 2 s celkovým DPH ", "CZK", "303 392,76"}}},
    // VAT spread with the buy-out 1 as the residual: A = 51 646.422701, with VAT 62 492.171468,
    // principal 899 999 / 20. Insured from 30 lies beyond the 20 instalments: all insured, no split.
    {"FL quarterly, VAT spread, insured from beyond the term", TASK_FL, 1, "20", "10", "6", 1, 1, "", 0, 1, "30", "",
     "", 0,
     {{"Nultá splátka bez DPH", "CZK", "100 000,00"}, {"Nultá splátka včetně DPH", "CZK", "121 000,00"},
      {"Financovaná hodnota", "CZK", "900 000,00"}, {"Splátka pořizovací ceny", "CZK", "44 999,95"},
      {"Finanční služba", "CZK", "6 646,47"}, {"Čtvrtletní splátka bez DPH", "CZK", "51 646,42"},
      {"Čtvrtletní splátka včetně DPH", "CZK", "62 492,17"}, {"Pojistné", "CZK", "3 000,00"},
      {"Čtvrtletní splátka celkem", "CZK", "65 492,17"}, {"Úrokové navýšení", "CZK", "132 929,45"}}},
    // 5 yearly at 7 %, 20 % down: F = 800 000, A = 182 348.18276, I = 111 740.9138; insured up
    // to 2: L = 800 000 + 111 740.9138 + 200 000 + 2 x 12 000 + 1, VAT 238 505.801898.
    {"FL yearly, VAT at once, insured up to 2", TASK_FL, 3, "5", "20", "7", 1, 0, "", 0, 2, "", "2", "", 0,
     {{"Nultá splátka", "CZK", "200 000,00"}, {"Celkové DPH", "CZK", "238 505,80"},
      {"Nultá splátka s celkovým DPH", "CZK", "438 505,80"}, {"Financovaná hodnota", "CZK", "800 000,00"},
      {"Splátka pořizovací ceny", "CZK", "160 000,00"}, {"Finanční služba", "CZK", "22 348,18"},
      {"Roční splátka", "CZK", "182 348,18"}, {"Pojistné", "CZK", "12 000,00"},
      {"Roční splátka č.0-2 celkem", "CZK", "194 348,18"}, {"Roční splátka č.3-5 celkem", "CZK", "182 348,18"},
      {"Úrokové navýšení", "CZK", "111 740,91"}}},
    // In arrears: A = 27 379.743706, I = 85 670.773416; insured 13 to 24 (12 premiums):
    // L = 1 097 671.773416; VAT instalment 3 in arrears: 90 days, D = 2 881.388405,
    // VAT 231 116.163982; instalment 3 is not insured: 2 881.39 + 231 116.16 + 27 379.74.
    {"FL monthly in arrears, VAT with instalment 3, insured 13 to 24", TASK_FL, 0, "36", "10", "6", 0, 0, "3", 0, 3,
     "13", "24", "", 0,
     {{"Nultá splátka", "CZK", "100 000,00"}, {"Celkové DPH", "CZK", "231 116,16"},
      {"Financovaná hodnota", "CZK", "900 000,00"}, {"Splátka pořizovací ceny", "CZK", "25 000,00"},
      {"Finanční služba", "CZK", "2 379,74"}, {"Měsíční splátka", "CZK", "27 379,74"},
      {"Pojistné", "CZK", "1 000,00"}, {"Měsíční splátka č.13-24 celkem", "CZK", "28 379,74"},
      {"Měsíční ostatní celkem", "CZK", "27 379,74"}, {"Úrokové navýšení", "CZK", "85 670,77"},
      {"Splátka č. 3 s celkovým DPH ", "CZK", "261 377,30"}}},
    // 48 monthly at 5 %, 15 % down, VAT spread: F = 850 000, A = 19 493.657101, with VAT
    // 23 587.325092, I = 85 696.540848; insured up to 12.
    {"FL monthly, VAT spread, insured up to 12", TASK_FL, 0, "48", "15", "5", 1, 1, "", 0, 2, "", "12", "", 0,
     {{"Nultá splátka bez DPH", "CZK", "150 000,00"}, {"Nultá splátka včetně DPH", "CZK", "181 500,00"},
      {"Financovaná hodnota", "CZK", "850 000,00"}, {"Splátka pořizovací ceny", "CZK", "17 708,31"},
      {"Finanční služba", "CZK", "1 785,34"}, {"Měsíční splátka bez DPH", "CZK", "19 493,66"},
      {"Měsíční splátka včetně DPH", "CZK", "23 587,33"}, {"Pojistné", "CZK", "1 000,00"},
      {"Měsíční splátka č.0-12 celkem", "CZK", "24 587,33"}, {"Měsíční splátka č.13-48 celkem", "CZK", "23 587,33"},
      {"Úrokové navýšení", "CZK", "85 696,54"}}},
    // 4 yearly at 7 %, VAT spread: A = 248 322.50446, with VAT 300 470.230397.
    {"FL yearly, VAT spread", TASK_FL, 3, "4", "10", "7", 1, 1, "", 0, 0, "", "", "", 0,
     {{"Nultá splátka bez DPH", "CZK", "100 000,00"}, {"Nultá splátka včetně DPH", "CZK", "121 000,00"},
      {"Financovaná hodnota", "CZK", "900 000,00"}, {"Splátka pořizovací ceny", "CZK", "224 999,75"},
      {"Finanční služba", "CZK", "23 322,75"}, {"Roční splátka bez DPH", "CZK", "248 322,50"},
      {"Roční splátka včetně DPH", "CZK", "300 470,23"}, {"Pojistné", "CZK", "12 000,00"},
      {"Roční splátka celkem", "CZK", "312 470,23"}, {"Úrokové navýšení", "CZK", "93 291,02"}}},
    // Operating lease, selling price 300 000 as the residual: A = 19 654.888031, with VAT
    // 23 782.414518, I = 107 575.969116; mileage 12 000 km a year over 3 years.
    {"OL monthly", TASK_OL, 0, "36", "10", "6", 1, 0, "", 0, 0, "", "", "300000", 0,
     {{"Akontace", "CZK", "100 000,00"}, {"Financovaná hodnota", "CZK", "900 000,00"},
      {"Měsíční nájemné bez DPH", "CZK", "19 654,89"}, {"Měsíční nájemné včetně DPH", "CZK", "23 782,41"},
      {"Pojistné", "CZK", "1 000,00"}, {"Měsíční splátka celkem", "CZK", "24 782,41"},
      {"Finanční služba za dobu leas.", "CZK", "107 575,97"}, {"Nájezd", "km", "36 000,00"}}},
    // 12 quarterly, 20 % down, residual 200 000: A = 57 150.734723, with VAT 69 152.389015,
    // I = 85 808.816676; 3 years of 12 000 km.
    {"OL quarterly, insured from 5", TASK_OL, 1, "12", "20", "6", 1, 0, "", 0, 1, "5", "", "200000", 0,
     {{"Akontace", "CZK", "200 000,00"}, {"Financovaná hodnota", "CZK", "800 000,00"},
      {"Čtvrtletní nájemné bez DPH", "CZK", "57 150,73"}, {"Čtvrtletní nájemné včetně DPH", "CZK", "69 152,39"},
      {"Pojistné", "CZK", "3 000,00"}, {"Čtvrtletní splátka č.0-4 celkem", "CZK", "69 152,39"},
      {"Čtvrtletní splátka č.5-12 celkem", "CZK", "72 152,39"},
      {"Finanční služba za dobu leas.", "CZK", "85 808,82"}, {"Nájezd", "km", "36 000,00"}}},
    // 5 yearly at 8 %, residual 100 000: A = 192 930.707087, with VAT 233 446.155575,
    // I = 164 653.535435; 5 years of 12 000 km.
    {"OL yearly, insured 2 to 3", TASK_OL, 3, "5", "10", "8", 1, 0, "", 0, 3, "2", "3", "100000", 0,
     {{"Akontace", "CZK", "100 000,00"}, {"Financovaná hodnota", "CZK", "900 000,00"},
      {"Roční nájemné bez DPH", "CZK", "192 930,71"}, {"Roční nájemné včetně DPH", "CZK", "233 446,16"},
      {"Pojistné", "CZK", "12 000,00"}, {"Roční splátka č.2-3 celkem", "CZK", "245 446,16"},
      {"Roční ostatní celkem", "CZK", "233 446,16"}, {"Finanční služba za dobu leas.", "CZK", "164 653,54"},
      {"Nájezd", "km", "60 000,00"}}},
    // Credit, 10 % of the price without VAT, the price's VAT 210 000 from own resources:
    // F = 900 000, A = 17 312.956594.
    {"credit monthly", TASK_UV, 0, "60", "10", "6", 1, 0, "", 0, 0, "", "", "", 0,
     {{"Vlastní zdroje z PC bez DPH", "CZK", "100 000,00"}, {"Vlastní zdroje z DPH", "CZK", "210 000,00"},
      {"Vlastní zdroje celkem", "CZK", "310 000,00"}, {"Výše úvěru", "CZK", "900 000,00"},
      {"Úmor", "CZK", "15 000,00"}, {"Úrok", "CZK", "2 312,96"}, {"Měsíční splátka", "CZK", "17 312,96"},
      {"Pojistné", "CZK", "1 000,00"}, {"Měsíční splátka celkem", "CZK", "18 312,96"},
      {"Úrokové navýšení", "CZK", "138 777,40"}}},
    // 10 % of the price with VAT = 121 000, F = 1 000 000 - 121 000 = 879 000; 20 quarterly:
    // A = 50 441.381117, I = 129 827.62234; insured up to 8.
    {"credit quarterly, of the price with VAT, insured up to 8", TASK_UV, 1, "20", "10", "6", 1, 0, "", 0, 2, "", "8",
     "", 1,
     {{"Vlastní zdroje z PC včetně DPH", "CZK", "121 000,00"}, {"Vlastní zdroje z DPH", "CZK", "210 000,00"},
      {"Vlastní zdroje celkem", "CZK", "331 000,00"}, {"Výše úvěru", "CZK", "879 000,00"},
      {"Úmor", "CZK", "43 950,00"}, {"Úrok", "CZK", "6 491,38"}, {"Čtvrtletní splátka", "CZK", "50 441,38"},
      {"Pojistné", "CZK", "3 000,00"}, {"Čtvrtletní splátka č.0-8 celkem", "CZK", "53 441,38"},
      {"Čtvrtletní splátka č.9-20 celkem", "CZK", "50 441,38"}, {"Úrokové navýšení", "CZK", "129 827,62"}}},
    // VAT financed: F = 1 210 000 - 100 000 = 1 110 000, no VAT from own resources; 6 yearly
    // at 7 %: A = 217 638.633394, I = 195 831.800364; insured from 3.
    {"credit yearly, VAT financed, insured from 3", TASK_UV, 3, "6", "10", "7", 1, 0, "", 0, 1, "3", "", "", 2,
     {{"Vlastní zdroje z PC bez DPH", "CZK", "100 000,00"}, {"Vlastní zdroje z DPH", "CZK", "0,00"},
      {"Vlastní zdroje celkem", "CZK", "100 000,00"}, {"Výše úvěru", "CZK", "1 110 000,00"},
      {"Úmor", "CZK", "185 000,00"}, {"Úrok", "CZK", "32 638,63"}, {"Roční splátka", "CZK", "217 638,63"},
      {"Pojistné", "CZK", "12 000,00"}, {"Roční splátka č.0-2 celkem", "CZK", "217 638,63"},
      {"Roční splátka č.3-6 celkem", "CZK", "229 638,63"}, {"Úrokové navýšení", "CZK", "195 831,80"}}},
    // VAT financed, 20 % of the price with VAT = 242 000, F = 968 000; 48 monthly at 5 %:
    // A = 22 199.856773, I = 97 593.125104; insured 1 to 24.
    {"credit monthly, VAT financed of the price with VAT, insured 1 to 24", TASK_UV, 0, "48", "20", "5", 1, 0, "", 0,
     3, "1", "24", "", 3,
     {{"Vlastní zdroje z PC včetně DPH", "CZK", "242 000,00"}, {"Vlastní zdroje z DPH", "CZK", "0,00"},
      {"Vlastní zdroje celkem", "CZK", "242 000,00"}, {"Výše úvěru", "CZK", "968 000,00"},
      {"Úmor", "CZK", "20 166,67"}, {"Úrok", "CZK", "2 033,19"}, {"Měsíční splátka", "CZK", "22 199,86"},
      {"Pojistné", "CZK", "1 000,00"}, {"Měsíční splátka č.1-24 celkem", "CZK", "23 199,86"},
      {"Měsíční ostatní celkem", "CZK", "22 199,86"}, {"Úrokové navýšení", "CZK", "97 593,13"}}},
};

TEST_F(VariantFiguresTest, EveryTaskPeriodVatModeAndSplitInAVariantThatIsNotOpen) {
  ScriptedDialogs dialogs;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Start();
    if (c.group != 0) Choose("ComboBox1", c.group);
    FillCommonAndFirstVariant(c.task);
    if (c.task == TASK_OL) {
      Choose("ComboBox27", 0);  // km
      Type("Edit42", "12000");
    }
    if (c.task == TASK_UV) Choose("ComboBox31", c.creditCode);
    InsuredRange(c.range, c.from, c.to);

    ClickTab(1);
    Choose("ComboBox21", c.period);
    Choose("ComboBox20", c.inAdvance);
    if (c.task == TASK_FL) Choose("ComboBox41", c.vatMode);
    Type("Edit48", c.count);
    if (*c.vatInstalment) {
      Type("Edit76", c.vatInstalment);
      Type("Edit95", "5");
    }
    // Financial leasing: the buy-out of 1 that the lease price carries.
    if (c.task != TASK_UV) Type("Edit52", c.task == TASK_FL ? "1" : c.sellingPrice);
    Type("Edit56", c.down);
    Type("Edit61", c.rate);

    // Back on the first tab, a key in the first variant recomputes all three.
    ClickTab(0);
    Type("Edit20", "6");
    EXPECT_EQ(Column(1, 0), c.rows) << "while the first variant is open";
    const std::vector<R> first = Column(0, 0);
    ASSERT_GT(first.size(), 5u);
    ClickTab(1);
    Type("Edit61", c.rate);
    EXPECT_EQ(Column(1, 0), c.rows) << "while its own variant is open";
    EXPECT_EQ(Column(0, 0), first) << "the first variant recomputed while the second is open";
  }
}

// A longer lease term chosen last, through the depreciation group, while the
// first variant is open: 16 quarterly over 60 months count N = 20, so "from 5"
// insures 16 premiums: L = 900 000 + 103 957.754432 + 100 000 + 16 x 3 000 + 1,
// VAT 241 911.338431; the captions name 0-4 and 5-20.
TEST_F(VariantFiguresTest, ALeaseTermChosenLastRecountsTheOtherVariant) {
  ScriptedDialogs dialogs;
  Start();
  FillCommonAndFirstVariant(TASK_FL);
  InsuredRange(1, "5", "");
  ClickTab(1);
  Choose("ComboBox21", 1);
  Type("Edit48", "16");
  Type("Edit52", "1");
  Type("Edit56", "10");
  Type("Edit61", "6");
  ClickTab(0);
  Choose("ComboBox1", 1);
  const std::vector<R> rows = {
      {"Nultá splátka", "CZK", "100 000,00"}, {"Celkové DPH", "CZK", "241 911,34"},
      {"Nultá splátka s celkovým DPH", "CZK", "341 911,34"}, {"Financovaná hodnota", "CZK", "900 000,00"},
      {"Splátka pořizovací ceny", "CZK", "56 250,00"}, {"Finanční služba", "CZK", "6 497,36"},
      {"Čtvrtletní splátka", "CZK", "62 747,36"}, {"Pojistné", "CZK", "3 000,00"},
      {"Čtvrtletní splátka č.0-4 celkem", "CZK", "62 747,36"},
      {"Čtvrtletní splátka č.5-20 celkem", "CZK", "65 747,36"}, {"Úrokové navýšení", "CZK", "103 957,75"}};
  EXPECT_EQ(Column(1, 0), rows);
}

}  // namespace
