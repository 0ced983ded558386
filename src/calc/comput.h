// The computation of alternatives and variants: prices and periods, the
// down payment, commissions and subsidy, the input checks, the computation
// of one alternative, the VAT deferral of financial leasing and the insured
// range of the insurance premium.
#pragma once

class TForm1;

// Prices, currencies and periods.
int CPrices(TForm1& form);
// The insurance currency and whether it differs from the repayment currency,
// as the two boxes hold them. The result rows follow it; whoever sets the
// boxes without their change events (a load) refreshes it here,
// since the prices, which also do, are not computed without a price.
void CInsuranceCurrency(TForm1& form);
int CPeriods(TForm1& form, int variant);
void CLeaseDepreciation(TForm1& form, int variant);

// Down payment, commissions and subsidy of one alternative.
int CDownPayment(TForm1& form, int task, int variant, int alternative);
void CCommissions(TForm1& form, int alternative, int variant);
double CSubsidy(TForm1& form, int variant, int alternative, double clientRate);

// Input checks and the preparation of one alternative.
int CCheckInputs(TForm1& form, int task, int variant, int alternative);
int CPrepare(TForm1& form, int task, int alternative, int variant);

// The computation of one alternative and of the variants.
void CAlternative(TForm1& form, int task, int alternative, int variant);
// What the schedules leave at the end of the term: the selling price in
// operating leasing and in financial leasing with the VAT spread over the
// instalments, nothing otherwise. Every alternative of a variant holds it
// alike, whichever of them was computed last.
double CResidual(int task, int vatMode, double sellingPrice);
void CVariant(TForm1& form, int variant);
void CRefreshVariants(TForm1& form);
// Shows the base rate that a subvention search found while the user was
// typing the alternative's base rate; nothing when there is none.
void CShowFoundBaseRate(TForm1& form, int variant, int alternative);
// Shows the typed rate again in place of a found one.
void CShowEnteredBaseRate(TForm1& form, int variant, int alternative);
// The user's own base rate of the alternative, the input of every computation.
void CEnterBaseRate(TForm1& form, int variant, int alternative, double rate);

// Financial leasing with the VAT paid at once: the deferral figures of one
// alternative into Global.VatDeferral; the result is the VAT total.
double CVatDeferral(TForm1& form, int variant, int alternative, double interestIncrease);

// The insured range of the insurance premium, in instalments of the
// variant's period: the term is the longer of the instalment count and the
// lease term in periods.
int CInsuredTerm(TForm1& form, int variant);
void CLoadInsuredRange(TForm1& form, int variant);
double CIsInsured(TForm1& form, int instalment);
// The insured-range test for a given range: 1.0 when instalment n is insured.
double InsuredByRange(int range, int from, int to, int count, int n);
void CInsuranceCaptions(TForm1& form, int variant);
