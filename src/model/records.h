// The records of the calculation state: one alternative, one variant, the
// inputs of one alternative, one schedule row, one result-grid row.
#pragma once

#include "platform/gui/types.h"

enum TASK : int { TASK_FL = 0, TASK_OL = 1, TASK_UV = 2 };
enum REPKIND : int { REPKIND_OVERVIEW = 0, REPKIND_DETAIL = 1 };
enum SCHEDKIND : int { SCHEDKIND_PAYMENTS = 0, SCHEDKIND_PRINCIPAL = 1 };

constexpr int TASK_COUNT = 3;
constexpr int VARIANT_COUNT = 3;
constexpr int ALTERNATIVE_COUNT = 5;
constexpr int SCHEDULE_ROWS = 400;
constexpr int RESULT_ROWS = 12;

// Inputs, intermediate figures and results of one alternative. Every figure
// is recomputed from the inputs; nothing of it is saved.
struct D_ALTERNATIVE {
  double PriceNet = 0;
  double PriceGross = 0;
  double Instalments = 0;
  double PeriodsPerYear = 0;
  double DaysPerPeriod = 0;
  double InstalmentVatRate = 0;
  double BaseRate = 0;
  double ClientRate = 0;
  double DownPaymentInput = 0;
  double ZeroInstalment = 0;
  double ZeroInstalmentVat = 0;
  double Financed = 0;
  double PrincipalPart = 0;
  double InterestPart = 0;
  double Instalment = 0;
  double InstalmentVat = 0;
  double InstalmentTotal = 0;
  double InterestIncrease = 0;
  double InterestWithCommission = 0;
  double Residual = 0;
  double SellingPrice = 0;
  double Insurance = 0;
  double InsuranceVat = 0;
  double InsuranceVatRate = 0;
  double PriceCommission = 0;
  double FinancedCommission = 0;
  double CommissionTotal = 0;
  double Subvention = 0;
  double InAdvance = 0;
  double NetCommission = 0;
  double EnteredBaseRate = 0;
  double LeaseDownPayment = 0;
  double TotalMileage = 0;
  double SubsidyRate = 0;
  double SubsidyAmount = 0;
  double OwnResources = 0;
  double PriceVat = 0;
  double DownPaymentPercent = 0;
  int VatInstalmentNumber = 0;
  double VatInstalmentPayment = 0;
  // A base rate found for a subvention while the user was typing the rate;
  // shown when the input is left. Below 0 when there is none.
  double PendingBaseRate = -1;
  // The base-rate input shows a found rate, not the user's: the computation
  // reads EnteredBaseRate in its place.
  bool FoundRateShown = false;
};

// The parameters of one variant as stored when its task is left. Choice
// fields hold the item index of their box.
struct D_VARIANT {
  double NumSpl = 0;
  double Perioda = 0;
  double DobaSpl = 0;
  double PrPo = 0;
  double Zh = 0;
  double ProdH = 0;
  double TypSpl = 0;
  double DphSpl = 0;
  double ProdHDph = 0;
  double RefSaz = 0;
  double CsplDph = 0;
  double UrOdlDph = 0;
  double DphFl = 0;
  int AmountMode = 0;
};

// The inputs of one alternative; -1.0 when empty.
struct D_ALTINPUT {
  double DownPayment = 0;
  double BaseRate = 0;
  double ClientRate = 0;
  double BaseRateCopy = 0;
};

// One payment-schedule row.
struct SPLJ {
  int Number = 0;
  String DueDate;
  int UserSet = 0;
  int Days = 0;
  double Balance = 0;
  double Principal = 0;
  double Rate = 0;
  double RateFactor = 0;
  double Interest = 0;
  double Instalment = 0;
  double InstalmentVat = 0;
  double Insurance = 0;
  double Total = 0;
  double UserAmount = 0;
  double Subsidy = 0;
};

// The texts of one row of a variant grid.
struct SGR {
  String Label;
  String Unit;
  int UnitSet = 0;
};

using SCHEDULE_BLOCK = SPLJ[VARIANT_COUNT][SCHEDULE_ROWS];
