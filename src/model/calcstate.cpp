#include "model/calcstate.h"

#include "util/objgui.h"

TCalcState::TCalcState()
    : Schedules(std::make_unique<SCHEDULE_BLOCK[]>(2 * TASK_COUNT)),
      ScheduleBackupBlock(std::make_unique<SCHEDULE_BLOCK[]>(1)) {}

TCalcState::~TCalcState() = default;

void TCalcState::ClearRecords() {
  for (auto& task : Alternatives)
    for (auto& variant : task)
      for (auto& a : variant) a = D_ALTERNATIVE();
  for (auto& task : Variants)
    for (auto& v : task) v = D_VARIANT();
  for (auto& task : AltInputs)
    for (auto& variant : task)
      for (auto& a : variant) a = D_ALTINPUT();
}

void ClearSchedule(SPLJ* rows, int count) {
  for (int i = 0; i < count; ++i) rows[i] = SPLJ();
}

void TCalcState::ClearSchedules() {
  for (int b = 0; b < 2 * TASK_COUNT; ++b)
    for (auto& variant : Schedules[b]) ClearSchedule(variant, SCHEDULE_ROWS);
  for (auto& variant : ScheduleBackup()) ClearSchedule(variant, SCHEDULE_ROWS);
}
