// A started main window in a folder of its own, holding a copy of the
// program's master data (or a file the test writes).
#pragma once

#include "model/glob.h"
#include "support/scripted_dialogs.h"
#include "ui/main.h"
#include "util/objgui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class MainWindowTest : public testing::Test {
 protected:
  MainWindowTest() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
  ~MainWindowTest() override {
    form_.reset();
    QDir::setCurrent(previous_);
  }

  // The program's own master data, or the given lines (UTF-8 here, written as the program writes files).
  void UseParamFile(const QStringList& lines = {}) {
    if (lines.isEmpty()) {
      ASSERT_TRUE(QFile::copy(QString(ZEP_RESOURCES) + "/param.ini", dir_.filePath("param.ini")));
      return;
    }
    TStringList l;
    for (const QString& s : lines) l.Add(s);
    l.SaveToFile(dir_.filePath("param.ini"));
  }

  TForm1& Start() {
    form_ = std::make_unique<TForm1>(nullptr);
    form_->Show();
    return *form_;
  }
  // The program's master data, the window started, active and on screen:
  // what mouse clicks on its controls need.
  void StartOnScreen() {
    UseParamFile();
    Start();
    QApplication::setActiveWindow(form_->Widget());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
  }

  TForm1& Form() { return *form_; }
  GUIMAN& Registry() { return *form_->InputRegistry; }
  template <class T>
  T& C(const char* name) {
    return form_->Get<T>(name);
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  QString previous_;
  std::unique_ptr<TForm1> form_;
};
