// Checks of the random run that know the right answer: a deal typed twice
// gives the same figures, a window's inputs typed into a fresh window give
// its figures, a saved calculation opens as it was, a shown schedule is the
// one of its column, and a printed figure is one the window shows.
#pragma once

#include "ui/main.h"

#include <QString>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

class DealOracles {
 public:
  // The folder holds the window's master data and takes the files the checks write.
  DealOracles(TForm1& form, std::mt19937& rng, const QString& folder, std::function<void(const std::string&)> note);
  ~DealOracles();

  // After each event of the random run: the schedule against its column, and
  // now and then a deal typed into two variants with the costly checks on it
  // (or on whatever the random events left on the window).
  void AfterEvent();
  const std::string& Failure() const { return failure_; }

 private:
  struct Input;
  using Deal = std::vector<Input>;

  void CheckScheduleAgainstColumn();
  // Prints the typed deal, when told, before the twins are compared.
  void TwinDeal(bool print);
  void Replay();
  void RoundTrip();
  void PrintAgainstWindow();

  Deal CommonDeal();
  Deal VariantDeal(int variant);
  QString Subject();
  void TypeDeal(TForm1& form, const Deal& deal, bool winding);
  void Fail(const std::string& what);
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Pick(100) < percent; }

  TForm1& form_;
  std::mt19937& rng_;
  QString folder_;
  std::function<void(const std::string&)> note_;
  std::string failure_;
  int files_ = 0;
  int sinceDeal_ = 0;  // random events since the last typed deal
};
