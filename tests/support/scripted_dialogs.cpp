#include "scripted_dialogs.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Whichever service is installed while a scripted one lives.
DialogService* CurrentService() { return &Dialogs(); }

int DefaultAnswer(TMsgDlgButtons buttons) {
  if (buttons & mbOK) return mrOk;
  if (buttons & mbYes) return mrYes;
  return mrCancel;
}

}  // namespace

String DescribeDialogKind(DialogKind k) {
  switch (k) {
    case DialogKind::MessageDlg: return "MessageDlg";
    case DialogKind::ShowMessage: return "ShowMessage";
    case DialogKind::MessageBox: return "MessageBox";
    case DialogKind::Exception: return "Exception";
  }
  return "?";
}

ScriptedDialogs::ScriptedDialogs() : previous_(CurrentService()) { SetDialogService(this); }

ScriptedDialogs::~ScriptedDialogs() {
  for (const Expectation& e : queue_)
    ADD_FAILURE() << "expected dialog never appeared: " << (e.kind == Kind::Modal ? e.className : e.text).toStdString()
                  << (e.kind == Kind::File ? " (file dialog)" : "") << (e.kind == Kind::Launch ? " (launch)" : "");
  SetDialogService(previous_);
}

ScriptedDialogs& ScriptedDialogs::ExpectMessage(DialogKind kind, const String& text, int answer, TMsgDlgType type,
                                                TMsgDlgButtons buttons, const String& caption) {
  Expectation e{Kind::Message};
  e.messageKind = kind;
  e.text = text;
  e.answer = answer;
  e.type = type;
  e.buttons = buttons;
  e.caption = caption;
  queue_.push_back(e);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectMessageContaining(const String& part, int answer) {
  Expectation e{Kind::Message};
  e.anyMessageKind = true;
  e.containing = true;
  e.text = part;
  e.answer = answer;
  queue_.push_back(e);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectModal(const String& className, std::function<void(TForm&)> driver) {
  Expectation e{Kind::Modal};
  e.className = className;
  e.driver = std::move(driver);
  queue_.push_back(e);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectFileDialog(bool save, const String& chosen,
                                                   std::function<void(const FileDialogRequest&)> check) {
  Expectation e{Kind::File};
  e.save = save;
  e.chosen = chosen;
  e.check = std::move(check);
  queue_.push_back(e);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectLaunch(const String& file, int code) {
  Expectation e{Kind::Launch};
  e.text = file;
  e.answer = code;
  queue_.push_back(e);
  return *this;
}

std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::Next(Kind kind, const String& what) {
  if (queue_.empty() || queue_.front().kind != kind) {
    if (!(kind == Kind::Message && allowAny_))
      ADD_FAILURE() << "unexpected dialog: " << what.toStdString()
                    << (queue_.empty() ? String(" (none expected)") : " (expected: " + queue_.front().text + queue_.front().className + ")").toStdString();
    return std::nullopt;
  }
  Expectation e = queue_.front();
  queue_.pop_front();
  return e;
}

int ScriptedDialogs::Message(const MessageRequest& r) {
  const String what = DescribeDialogKind(r.Kind) + "|" + r.Caption + "|" + r.Text;
  seen_.push_back(what);
  messages_.push_back(r);
  auto e = Next(Kind::Message, what);
  if (!e) return DefaultAnswer(r.Buttons);
  if (!e->anyMessageKind) EXPECT_EQ(DescribeDialogKind(e->messageKind).toStdString(), DescribeDialogKind(r.Kind).toStdString()) << what.toStdString();
  if (e->containing) EXPECT_TRUE(r.Text.contains(e->text)) << "dialog text: " << r.Text.toStdString() << "\nexpected part: " << e->text.toStdString();
  else if (!e->text.isEmpty()) EXPECT_EQ(e->text.toStdString(), r.Text.toStdString());
  if (!e->caption.isEmpty()) EXPECT_EQ(e->caption.toStdString(), r.Caption.toStdString());
  if (e->type != mtCustom) EXPECT_EQ(int(e->type), int(r.Type)) << what.toStdString();
  if (e->buttons != 0) EXPECT_EQ(e->buttons, r.Buttons) << what.toStdString();
  return e->answer;
}

int ScriptedDialogs::ShowModal(TForm& form) {
  const String what = "modal " + form.ClassName();
  seen_.push_back(what);
  auto e = Next(Kind::Modal, what);
  if (!e) return mrCancel;
  EXPECT_EQ(e->className.toStdString(), form.ClassName().toStdString());
  form.BeginModal();
  QApplication::processEvents();
  if (e->driver) e->driver(form);
  QApplication::processEvents();
  const bool closed = !form.Widget()->isVisible() || form.ModalResult() != mrNone;
  EXPECT_TRUE(closed) << "the driver left the form " << form.ClassName().toStdString() << " open";
  const int result = closed ? form.ModalResult() : mrCancel;
  form.EndModal();
  return result;
}

bool ScriptedDialogs::ChooseFile(FileDialogRequest& r) {
  const String what = String(r.Save ? "save" : "open") + " file dialog in " + r.InitialDir;
  seen_.push_back(what);
  auto e = Next(Kind::File, what);
  if (!e) return false;
  EXPECT_EQ(e->save, r.Save);
  if (e->check) e->check(r);
  if (e->chosen.isEmpty()) return false;
  r.FileName = e->chosen;
  return true;
}

int ScriptedDialogs::Launch(const LaunchRequest& r) {
  const String what = "launch " + r.File;
  seen_.push_back(what);
  launches_.push_back(r);
  auto e = Next(Kind::Launch, what);
  if (!e) return 2;
  if (!e->text.isEmpty()) EXPECT_EQ(e->text.toStdString(), r.File.toStdString());
  if (r.Wait && r.WaitState) {
    r.WaitState(true);
    r.WaitState(false);
  }
  return e->answer;
}
