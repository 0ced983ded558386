// Forms and the application object.
#pragma once

#include "platform/gui/component.h"

class QEventLoop;

enum TModalResult : int {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
  mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TBorderStyle { bsSizeable, bsSingle, bsDialog, bsNone, bsToolWindow };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  String ClassName() const override { return "TForm"; }

  void SetCaption(const String& c) override;
  void SetVisible(bool v) override;
  void SetClientSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;
  void SetBorderStyle(TBorderStyle style);
  // Only the close box and minimise button of the title bar, as configured.
  void SetBorderIcons(bool systemMenu, bool minimize, bool maximize);
  void SetPosition(TPosition p) { position_ = p; }
  // Rounded corners: the window's shape, with an optional frame drawn inside it.
  void SetRoundedRegion(int radius, TColor frameColor = clNone, int frameWidth = 0);
  // Esc closes the form with mrCancel only where the dialog allows it.
  void SetEscapeCloses(bool e) { escapeCloses_ = e; }
  bool EscapeCloses() const { return escapeCloses_; }

  void Show();
  void Close();
  void BringToFront();
  // Runs the form modally through the dialog service; the result is its modal result.
  int ShowModal();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int r);
  bool InModal() const { return inModal_; }

  TControl* ActiveControl() const { return active_; }
  void SetActiveControl(TControl* c);  // fires OnExit of the old and OnEnter of the new one
  void ControlDestroyed(TControl* c);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnActivate;
  TNotifyEvent OnResize;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Derived forms call this at the end of their constructor, once their controls exist.
  void DoCreate() { Fire(OnCreate, this); }

  // Used by the dialog service: the plain modal loop and the scripted one.
  int RunModalLoop();
  void BeginModal();
  void EndModal();

 protected:
  bool HandleEvent(QObject* watched, QEvent* e) override;
  void ApplyColor() override;

 private:
  void UpdateMask();
  TControl* active_ = nullptr;
  int modalResult_ = mrNone;
  bool inModal_ = false;
  bool escapeCloses_ = false;
  bool closing_ = false;
  TPosition position_ = poDesigned;
  int regionRadius_ = 0;
  TColor frameColor_ = clNone;
  int frameWidth_ = 0;
  QEventLoop* loop_ = nullptr;
};

// The application object: title, main form, the message loop.
class TApplication {
 public:
  String Title() const { return title_; }
  void SetTitle(const String& t) { title_ = t; }
  TForm* MainForm() const { return mainForm_; }
  void SetMainForm(TForm* f) { mainForm_ = f; }
  void ProcessMessages();
  // Shows the main form and runs the loop; the result is the exit code. A
  // form that ends the program while it is first shown ends it at once.
  int Run();
  void Terminate(int exitCode = 0);
  bool Terminated() const { return terminated_; }
  // The standard exception box.
  void ShowException(const std::exception& e);
  // The application's message box: flags as MB_* below; the result is an ID* code.
  int MessageBox(const String& text, const String& caption, int flags);

 private:
  String title_ = "ZEP";
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  int exitCode_ = 0;
};

TApplication* Application();

// MessageBox flags and results.
enum : int {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
  MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
