// The desktop's own texts in Czech, like everything else the salesperson
// reads: Qt's file dialogs and standard buttons through Qt's Czech
// translations, the calendar's month and day names through the Czech locale.
// Dates keep the program's own format; numbers keep the program's own rules.
#pragma once

#include <QLocale>
#include <QTranslator>

class CzechDesktop {
 public:
  // Takes effect for the windows created after it.
  CzechDesktop();
  ~CzechDesktop();
  CzechDesktop(const CzechDesktop&) = delete;
  CzechDesktop& operator=(const CzechDesktop&) = delete;

  // False when Qt's Czech translations are not installed: the dialogs then
  // stay in English, the calendar is Czech all the same.
  bool Translated() const { return translated_; }

 private:
  QTranslator translator_;
  QLocale previous_;
  bool translated_ = false;
};
