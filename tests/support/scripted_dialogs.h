// A dialog service for tests: an ordered queue of expected dialogs, each with
// its answer. An unexpected dialog or an unmet expectation fails the test;
// nothing ever waits for a person.
#pragma once

#include "platform/gui/dialogs.h"
#include "platform/gui/forms.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ScriptedDialogs : public DialogService {
 public:
  // Installs itself as the dialog service; the destructor checks that every
  // expectation was met and restores the previous service.
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // A message dialog. Empty caption or text match anything; buttons 0 match any.
  ScriptedDialogs& ExpectMessage(DialogKind kind, const String& text, int answer, TMsgDlgType type = mtCustom,
                                 TMsgDlgButtons buttons = 0, const String& caption = String());
  // Any message kind whose text contains the given part.
  ScriptedDialogs& ExpectMessageContaining(const String& part, int answer = mrOk);
  // A modal form of the given class name: the driver acts on it and must close it
  // (set a modal result or close it); a form left open fails the test.
  ScriptedDialogs& ExpectModal(const String& className, std::function<void(TForm&)> driver);
  // A file dialog: the chosen file, or an empty text for Cancel.
  ScriptedDialogs& ExpectFileDialog(bool save, const String& chosen,
                                    std::function<void(const FileDialogRequest&)> check = nullptr);
  // A shell launch with the given file; answers with the code.
  ScriptedDialogs& ExpectLaunch(const String& file, int code = 42);

  int Message(const MessageRequest& request) override;
  int ShowModal(TForm& form) override;
  bool ChooseFile(FileDialogRequest& request) override;
  int Launch(const LaunchRequest& request) override;

  // Every dialog seen, in order, as "kind|caption|text".
  const std::vector<String>& Seen() const { return seen_; }
  std::vector<MessageRequest> Messages() const { return messages_; }
  std::vector<LaunchRequest> Launches() const { return launches_; }
  bool AllMet() const { return queue_.empty(); }
  // Lets any message through with its default button (OK / Yes / the first), recording it.
  void AllowAnyMessage(bool allow) { allowAny_ = allow; }

 private:
  enum class Kind { Message, Modal, File, Launch };
  struct Expectation {
    Kind kind;
    DialogKind messageKind = DialogKind::MessageDlg;
    bool anyMessageKind = false;
    bool containing = false;
    String caption, text;
    TMsgDlgType type = mtCustom;
    TMsgDlgButtons buttons = 0;
    int answer = mrOk;
    String className;
    std::function<void(TForm&)> driver;
    bool save = false;
    String chosen;
    std::function<void(const FileDialogRequest&)> check;
  };
  std::optional<Expectation> Next(Kind kind, const String& what);
  DialogService* previous_;
  std::deque<Expectation> queue_;
  std::vector<String> seen_;
  std::vector<MessageRequest> messages_;
  std::vector<LaunchRequest> launches_;
  bool allowAny_ = false;
};

String DescribeDialogKind(DialogKind k);
