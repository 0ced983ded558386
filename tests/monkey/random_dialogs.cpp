#include "monkey/random_dialogs.h"

#include "platform/gui/forms.h"

#include <QApplication>
#include "monkey/event_clock.h"
#include <QWidget>

namespace {

// Each button of a message with the modal result it gives.
const struct {
  TMsgDlgBtn button;
  int result;
} kButtons[] = {
    {mbYes, mrYes},     {mbNo, mrNo},         {mbOK, mrOk},           {mbCancel, mrCancel},
    {mbAbort, mrAbort}, {mbRetry, mrRetry},   {mbIgnore, mrIgnore},   {mbAll, mrAll},
    {mbNoToAll, mrNoToAll}, {mbYesToAll, mrYesToAll}, {mbClose, mrClose},
};

// The calculation files the save and open dialogs choose among.
const char* const kFiles[] = {"monkey1.dkv", "monkey2.dkv"};

}  // namespace

std::vector<std::string> RandomDialogs::TakeSeen() { return std::exchange(seen_, {}); }

qint64 RandomDialogs::TakeModalTime() { return std::exchange(modalTime_, 0); }

int RandomDialogs::Message(const MessageRequest& r) {
  seen_.push_back("message \"" + r.Text.left(60).toStdString() + "\"");
  MessageTexts.push_back(r.Text);
  std::vector<int> results;
  for (const auto& b : kButtons)
    if (r.Buttons & b.button) results.push_back(b.result);
  if (results.empty()) return mrOk;
  return results[size_t(Pick(int(results.size())))];
}

int RandomDialogs::ShowModal(TForm& form) {
  seen_.push_back("modal " + form.ClassName().toStdString());
  QWidget* active = QApplication::activeWindow();
  EventClock timer;
  if (ModalOpening) ModalOpening(form);
  form.BeginModal();
  QApplication::processEvents();
  ++depth_;
  if (DriveModal) DriveModal(form, depth_);
  --depth_;
  QApplication::processEvents();
  // A form the events left open is closed as the user closes a window.
  if (form.Widget()->isVisible() && form.ModalResult() == mrNone) form.Close();
  QApplication::processEvents();
  const int result = form.ModalResult() != mrNone ? form.ModalResult() : mrCancel;
  form.EndModal();
  // A desktop gives the activation back to the window below, which the
  // offscreen platform does not: the keys then reach its focus again.
  if (active && active->isVisible()) QApplication::setActiveWindow(active);
  if (ModalClosed) ModalClosed(form);
  modalTime_ += timer.elapsed();
  return result;
}

bool RandomDialogs::ChooseFile(FileDialogRequest& r) {
  seen_.push_back(std::string(r.Save ? "save" : "open") + " dialog");
  const int choice = Pick(4);
  if (choice == 3) return false;
  // A file that does not exist, sometimes, when opening.
  r.FileName = folder_ + "/" + (choice == 2 && !r.Save ? QString("missing.dkv") : QString(kFiles[choice % 2]));
  return true;
}

int RandomDialogs::Launch(const LaunchRequest& r) {
  seen_.push_back("launch " + r.File.toStdString());
  return 42;
}
