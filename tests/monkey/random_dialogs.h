// The scripted responder answering at random: every message with one of its
// own buttons, every modal form driven by the exerciser for a few events and
// then closed, every file dialog with one of a few files or Cancel.
#pragma once

#include "support/scripted_dialogs.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

class RandomDialogs : public ScriptedDialogs {
 public:
  RandomDialogs(std::mt19937& rng, const QString& folder) : rng_(rng), folder_(folder) {}

  // Acts on an open modal form; set by the exerciser.
  std::function<void(TForm&, int depth)> DriveModal;
  // Told of every modal form before it is driven and after it closed.
  std::function<void(TForm&)> ModalOpening, ModalClosed;
  // The full text of every message so far, in order.
  std::vector<QString> MessageTexts;
  // The dialogs since the last call, for the event log.
  std::vector<std::string> TakeSeen();
  // Time spent inside driven modal forms since the last call, in ms; their
  // own events are timed one by one.
  qint64 TakeModalTime();

  int Message(const MessageRequest& request) override;
  int ShowModal(TForm& form) override;
  bool ChooseFile(FileDialogRequest& request) override;
  int Launch(const LaunchRequest& request) override;

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::mt19937& rng_;
  QString folder_;
  std::vector<std::string> seen_;
  qint64 modalTime_ = 0;
  int depth_ = 0;
};
