// The one process-wide record of the program: folders, the current variant
// and alternative, the flags that quiet the change handlers, the side
// dialogs' exchange areas, the lock, the stamps, presets and print texts.
#pragma once

#include "platform/gui/strings.h"
#include "platform/gui/types.h"

#include <memory>

struct D_AGECOEF {
  int Years = 0;
  double Coefficient = 0.0;
};

constexpr int EDIT_FIELDS = 10;
constexpr int AGECOEF_COUNT = 19;

struct D_GLOBAL {
  String AppDir;
  String DataDir;
  String ParamFile;
  String HelpDir;
  double MonthsPerYear = 0.0;
  double DaysPerYear = 0.0;
  double DaysPerMonth = 0.0;
  int Variant = 0;
  int Alternative = 0;
  int RecomputeOnRateChange = 0;
  int ExtrasChanged = 0;
  String CollateralLines[4];
  int ReportKind = 0;
  int ScheduleKind = 0;
  int SuppressChange = 0;
  int ScheduleStatus = 0;
  // Why the last build of each schedule kind could not be shown; empty when
  // it was built. A schedule that could not be built is not printed either.
  String ScheduleFaults[2];
  String InsuranceLines[4];
  int SubsidyStep = 0;
  int AmountMode[3][3] = {};
  int ExtraCount = 0;
  double DepreciationResidual = 0.0;
  double VatDeferral[18] = {};
  int EditingLocked = 0;
  int KurzSwap = 0;
  double KurzRate = 0.0;
  String KurzText;
  String KurzFrom;
  String KurzTo;
  int EditResult = 0;
  String EditCaptions[EDIT_FIELDS];
  String EditValues[EDIT_FIELDS];
  int EditMaxLengths[EDIT_FIELDS] = {};
  String AgreementLines[7];
  int EditKind = 0;
  String EditCaption;
  String Logo2File;
  String Logo3File;
  String Pin;
  int PinSet = 0;
  String PrintDate;
  int DefaultTask = 0;
  int InsuranceCurrencyDiffers = 0;
  String StartDefaults[4];
  String ParamStamp;
  String FileStamp;
  String InsCalcPrice;
  double InsCalcVatRate = 0.0;
  String InsCalcCurrency;
  String InsCalcPojCurrency;
  String InsCalcPremium;
  int InsCalcResult = 0;
  int InsCalcBase = 0;
  int InsCalcVat = 0;
  int InsCalcUnit = 0;
  double InsCalcRate = 0.0;
  double InsCalcAge = 0.0;
  double InsCalcExtra = 0.0;
  double InsCalcKurz = 0.0;
  double InsCalcAmount = 0.0;
  double InsCalcSurcharge = 0.0;
  D_AGECOEF AgeCoefficients[AGECOEF_COUNT];
  int InsuranceSplit[3] = {};
  int InsuredFrom = 0;
  int InsuredTo = 0;
  int InsuredRange = 0;
  int InsuredCount = 0;
  int InsuredPeriods = 0;
  String InsuranceCurrency;
  double PrintRowHeights[3][3] = {};
  // Created by the main window just before the master-data editor opens and
  // freed after the changed groups were reloaded.
  std::unique_ptr<TStringList> ChangedGroups;
  int ParamsChanged = 0;
  int DetailVariant = 0;
  int DetailAlternative = 0;
  double ScheduleClientRate = 0.0;
  String EnteredText;
};

extern D_GLOBAL Global;

// Empties the record editor's exchange of fields; its result, caption and
// agreement lines stay.
void ClearEditExchange();
