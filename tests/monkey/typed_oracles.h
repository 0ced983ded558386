// Checks of the exerciser that know the right answer from what the user did:
// the digits of a number edit are the digits its keys spelled, a period
// change keeps the repayment duration, and the master-data editor leaves
// every choice of the window standing.
#pragma once

#include "ui/main.h"

#include <QLineEdit>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RandomDialogs;

// How the number filter treats an edit's text after each key.
struct NumberFilterRule {
  // Decimals of each filter pass, in the order the handlers run them: a
  // count is filtered with two decimals on change and then as a whole number.
  std::vector<int> passes;
  // The program may rewrite the text to a bound (a clamped count).
  bool clamped = false;
  // A leasing residual, which the price conversion and the depreciation
  // write themselves.
  bool leasingResidual = false;
  // Alternative of a base-rate edit (its found rate may be shown), or -1.
  int baseRateVariant = -1, baseRateAlternative = -1;
};

// One number edit as its keys shape it: a plain line edit without any
// handler takes the same keys (so caret moves, selections and pastes act as
// on the real edit), and the filter's documented steps are applied to it
// after each key.
class TypedNumber {
 public:
  TypedNumber(QLineEdit* real, NumberFilterRule rule);
  QLineEdit* Real() const { return real_; }
  // The real edit still shows what it showed after the last key: nothing
  // but keys came between.
  bool Undisturbed() const;
  // Applies the key (as sent by `send` to a widget) to the model.
  void Apply(const std::function<void(QWidget*)>& send, const QString& name);
  // Takes the real edit's text, caret and selection as the model's.
  void Resync();
  // After the real edit took the key: empty when its digits are those of
  // the model, else what differs; noughts that end the decimals aside if asked.
  std::string Compare(bool trailingNoughts);
  const QString& Spelled() const { return spelled_; }
  // The text the edit showed when the keys of this stretch began.
  const QString& StartText() const { return startText_; }
  const NumberFilterRule& Rule() const { return rule_; }
  QString ModelText() const { return shadow_->text(); }
  bool HasSelection() const;

 private:
  void Remember();
  QLineEdit* real_;
  NumberFilterRule rule_;
  std::unique_ptr<QLineEdit> shadow_;
  QString lastText_;
  int lastCaret_ = 0, lastSelStart_ = -1, lastSelLength_ = 0;
  // The keys of this stretch, for the report.
  QString spelled_;
  QString startText_;
};

class TypedOracles {
 public:
  TypedOracles(TForm1& form, RandomDialogs& dialogs, std::function<void(const std::string&)> fail);
  ~TypedOracles();

  // Around every key the exerciser sends, and around a choice from a list.
  void BeforeKey(QWidget* target);
  void AfterKey(QWidget* target, const std::function<void(QWidget*)>& send, const QString& name);
  void BeforeChoice(TComboBox& box);
  void AfterChoice(TComboBox& box);
  // After every event of the main window.
  void AfterEvent();

  // The digit filter's limit of significant digits and its message.
  static constexpr int kMostDigits = 15;

 private:
  void ModalOpening(TForm& form);
  void ModalClosed(TForm& form);
  TEdit* EditOf(QWidget* w) const;
  bool Rule(TEdit& edit, NumberFilterRule& rule) const;
  bool ExemptRewrite(const TypedNumber& model) const;

  // Period changes.
  struct Periods {
    int index[VARIANT_COUNT];
    QString duration[VARIANT_COUNT];
    QString count[VARIANT_COUNT];
    int task;
  };
  Periods ReadPeriods() const;
  int PeriodVariant(QWidget* w) const;
  void CheckPeriodChange(int variant, const Periods& before, const char* how);

  // Master data: the text of every box of the window before the editor.
  struct BoxText {
    TComboBox* box;
    QString text;
    int index;
    QStringList items;
  };

  bool enabled_ = false;
  TForm1& form_;
  RandomDialogs& dialogs_;
  std::function<void(const std::string&)> fail_;
  std::unique_ptr<TypedNumber> typed_;
  size_t messagesBeforeKey_ = 0;
  Periods periodsBefore_{};
  int periodTarget_ = -1;
  std::vector<TForm*> modals_;
  std::vector<BoxText> boxesBeforeEditor_;
  bool editorClosed_ = false;
  size_t messagesAfterEditor_ = 0;
};
