#include "ui/desktop_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

CzechDesktop::CzechDesktop() {
  const QLocale czech(QLocale::Czech, QLocale::Czechia);
  QLocale::setDefault(czech);
  translated_ = translator_.load(czech, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                QCoreApplication::installTranslator(&translator_);
}

CzechDesktop::~CzechDesktop() {
  if (translated_) QCoreApplication::removeTranslator(&translator_);
  QLocale::setDefault(previous_);
}
