// Message dialogs, file dialogs, modal forms and shell launches all pass
// through one replaceable service. The default shows real Qt dialogs; tests
// install a scripted responder so that nothing ever waits for a person.
#pragma once

#include "platform/gui/types.h"

#include <functional>
#include <initializer_list>

class TForm;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned {
  mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3, mbAbort = 1u << 4,
  mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7, mbNoToAll = 1u << 8, mbYesToAll = 1u << 9,
  mbClose = 1u << 10
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// What a message looks like: the kind of call, its caption, text, icon and buttons.
enum class DialogKind { MessageDlg, ShowMessage, MessageBox, Exception };
struct MessageRequest {
  DialogKind Kind = DialogKind::MessageDlg;
  String Caption;
  String Text;
  TMsgDlgType Type = mtInformation;
  TMsgDlgButtons Buttons = mbOK;
};

struct FileDialogRequest {
  bool Save = false;
  String Title;
  String InitialDir;
  String Filter;      // "Description (*.a)|*.a;*.A|..."
  String DefaultExt;  // without the dot
  String FileName;    // in: proposed name; out: the chosen file
  bool OverwritePrompt = true;
};

// A document or program to open; the result follows the shell's convention:
// above 32 success, else an error code (2 not found, 3 path not found,
// 5 access denied, 31 no application for it).
struct LaunchRequest {
  String File;
  String Parameters;
  int ShowMode = 2;
  bool Wait = false;
  // A program is started; anything else is a document for the desktop's
  // opener, whatever its file mode says.
  bool Program = false;
  // Called with true when the wait for a started program begins, false when it ends.
  std::function<void(bool)> WaitState;
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  // Returns the modal result of the pressed button (mrOk, mrYes, ...).
  virtual int Message(const MessageRequest& request) = 0;
  // Runs an already created form modally; returns its modal result.
  virtual int ShowModal(TForm& form) = 0;
  // Returns true when the user chose a file (request.FileName then holds it).
  virtual bool ChooseFile(FileDialogRequest& request) = 0;
  virtual int Launch(const LaunchRequest& request) = 0;
};

// The real dialogs of the desktop.
class DesktopDialogs : public DialogService {
 public:
  int Message(const MessageRequest& request) override;
  int ShowModal(TForm& form) override;
  bool ChooseFile(FileDialogRequest& request) override;
  int Launch(const LaunchRequest& request) override;
};

DialogService& Dialogs();
// Installs a service (not owned); nullptr restores the desktop dialogs.
void SetDialogService(DialogService* service);

// The class library's dialog functions, all through Dialogs().
int MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
void ShowMessage(const String& msg);  // application title as caption, one OK button

// Open and save dialogs as components with their properties.
class TComponent;
class TOpenDialog {
 public:
  explicit TOpenDialog(TComponent* owner = nullptr) { (void)owner; }
  virtual ~TOpenDialog() = default;
  String InitialDir;
  String Filter;
  String DefaultExt;
  String FileName;
  String Title;
  int FilterIndex = 1;
  bool Execute();

 protected:
  virtual bool IsSave() const { return false; }
};

class TSaveDialog : public TOpenDialog {
 public:
  using TOpenDialog::TOpenDialog;
  bool OverwritePrompt = true;

 protected:
  bool IsSave() const override { return true; }
};

// Translates a "Description|pattern;pattern|..." filter into Qt's form.
String QtFileFilter(const String& filter);
