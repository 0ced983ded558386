// The calculation state held by the main window: the current task, the
// master-data tables, the parameter records of every task, variant and
// alternative, the results, the schedules and the texts the grids fill.
#pragma once

#include "model/records.h"

#include <memory>

class GUIMAN;
class TStringGrid;
class TSpeedButton;

constexpr int MASTER_TEXT_ENTRIES = 20;
constexpr int REQUIRED_MARKS = 33;

struct TCalcState {
  TCalcState();
  ~TCalcState();
  TCalcState(const TCalcState&) = delete;
  TCalcState& operator=(const TCalcState&) = delete;

  std::unique_ptr<GUIMAN> InputRegistry;
  int Task = TASK_FL;
  double VatRates[10] = {};
  double GroupLeaseMonths[20] = {};
  String ProviderStreet[MASTER_TEXT_ENTRIES];
  String ProviderPostcode[MASTER_TEXT_ENTRIES];
  String ProviderTown[MASTER_TEXT_ENTRIES];
  String ProviderId[MASTER_TEXT_ENTRIES];
  String ProviderEmail[MASTER_TEXT_ENTRIES];
  String ProviderPhone[MASTER_TEXT_ENTRIES];
  String ProcessorEmail[MASTER_TEXT_ENTRIES];
  String ProcessorPhone[MASTER_TEXT_ENTRIES];
  String ProgrammeTexts[MASTER_TEXT_ENTRIES];
  String InstalmentTypeTexts[MASTER_TEXT_ENTRIES];
  String SRiskTexts[MASTER_TEXT_ENTRIES];
  String ZRiskTexts[MASTER_TEXT_ENTRIES];
  String InsurerTexts[MASTER_TEXT_ENTRIES];
  String InsurerLimits[MASTER_TEXT_ENTRIES];
  String DeductibleTexts[MASTER_TEXT_ENTRIES];
  String InsuranceTypeTexts[MASTER_TEXT_ENTRIES];
  String RefRateTexts[MASTER_TEXT_ENTRIES];
  int InputsReady = 0;
  int CalcEnabled = 0;
  int RateDirection = 0;
  D_ALTERNATIVE Alternatives[TASK_COUNT][VARIANT_COUNT][ALTERNATIVE_COUNT];
  double TaskVat[TASK_COUNT][2] = {};
  D_VARIANT Variants[TASK_COUNT][VARIANT_COUNT];
  D_ALTINPUT AltInputs[TASK_COUNT][VARIANT_COUNT][ALTERNATIVE_COUNT];
  TStringGrid* VariantGrids[VARIANT_COUNT] = {};
  TStringGrid* ScheduleGrids[2] = {};
  // Six blocks: 2 x task + 1 the user-set instalments, 2 x task + 0 the user-set principal.
  std::unique_ptr<SCHEDULE_BLOCK[]> Schedules;
  std::unique_ptr<SCHEDULE_BLOCK[]> ScheduleBackupBlock;
  SCHEDULE_BLOCK& ScheduleBackup() { return ScheduleBackupBlock[0]; }
  int ExtraFirst = 0;
  int TotalsRow = 0;
  TSpeedButton* RequiredMarks[REQUIRED_MARKS] = {};
  int VatDefaults[TASK_COUNT][4] = {};
  int TimingDefaults[TASK_COUNT] = {};
  double DepreciationRates[10][2] = {};
  SGR RowLabels[VARIANT_COUNT][RESULT_ROWS];
  String ResultTexts[ALTERNATIVE_COUNT][RESULT_ROWS];
  String HelpPath;
  String InsuranceCaptions[2];

  // The rows of one schedule kind of one task.
  SCHEDULE_BLOCK& ScheduleBlock(int task, int kind) { return Schedules[2 * task + (kind == SCHEDKIND_PAYMENTS ? 1 : 0)]; }

  void ClearRecords();    // alternatives, variants and alternative inputs of every task
  void ClearSchedules();  // all seven blocks
};

void ClearSchedule(SPLJ* rows, int count);
