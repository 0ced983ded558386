#include "platform/gui/dialogs.h"

#include "platform/gui/forms.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

DesktopDialogs& Desktop() {
  static DesktopDialogs desktop;
  return desktop;
}

DialogService* g_service = nullptr;

struct ButtonInfo {
  TMsgDlgBtn button;
  const char* text;
  int result;
};
// Czech captions of the standard buttons, in the order dialogs show them.
const ButtonInfo kButtons[] = {
    {mbYes, "&Ano", mrYes},           {mbNo, "&Ne", mrNo},         {mbOK, "OK", mrOk},
    {mbCancel, "Zrušit", mrCancel},   {mbAbort, "&Přerušit", mrAbort}, {mbRetry, "&Opakovat", mrRetry},
    {mbIgnore, "&Ignorovat", mrIgnore}, {mbAll, "&Vše", mrAll},    {mbNoToAll, "N&e všem", mrNoToAll},
    {mbYesToAll, "Ano &všem", mrYesToAll}, {mbClose, "&Zavřít", mrClose},
};

QMessageBox::Icon IconOf(TMsgDlgType t) {
  switch (t) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

String DefaultCaption(TMsgDlgType t) {
  switch (t) {
    case mtWarning: return "Varování";
    case mtError: return "Chyba";
    case mtInformation: return "Informace";
    case mtConfirmation: return "Potvrzení";
    default: return Application()->Title();
  }
}

}  // namespace

DialogService& Dialogs() { return g_service ? *g_service : Desktop(); }
void SetDialogService(DialogService* service) { g_service = service; }

int DesktopDialogs::Message(const MessageRequest& r) {
  QMessageBox box;
  box.setIcon(IconOf(r.Type));
  box.setWindowTitle(r.Caption.isEmpty() ? DefaultCaption(r.Type) : r.Caption);
  box.setText(r.Text);
  QPushButton* first = nullptr;
  std::vector<std::pair<QPushButton*, int>> results;
  for (const ButtonInfo& b : kButtons) {
    if (!(r.Buttons & b.button)) continue;
    QPushButton* pb = box.addButton(QString::fromUtf8(b.text), QMessageBox::ActionRole);
    results.emplace_back(pb, b.result);
    if (!first) first = pb;
  }
  if (!first) {
    first = box.addButton("OK", QMessageBox::AcceptRole);
    results.emplace_back(first, mrOk);
  }
  box.setDefaultButton(first);
  box.exec();
  for (auto& [pb, result] : results)
    if (box.clickedButton() == pb) return result;
  return (r.Buttons & mbCancel) ? mrCancel : results.front().second;
}

int DesktopDialogs::ShowModal(TForm& form) { return form.RunModalLoop(); }

String QtFileFilter(const String& filter) {
  // "Description|*.a;*.A|Other|*.b" becomes "Description (*.a *.A);;Other (*.b)".
  const QStringList parts = filter.split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    QString desc = parts[i];
    const int paren = desc.indexOf('(');
    if (paren >= 0) desc = desc.left(paren).trimmed();
    out << desc + " (" + patterns + ")";
  }
  return out.join(";;");
}

bool DesktopDialogs::ChooseFile(FileDialogRequest& r) {
  QFileDialog dlg(QApplication::activeWindow(), r.Title, r.InitialDir, QtFileFilter(r.Filter));
  dlg.setAcceptMode(r.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(r.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!r.DefaultExt.isEmpty()) dlg.setDefaultSuffix(r.DefaultExt);
  if (!r.OverwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  if (!r.FileName.isEmpty()) dlg.selectFile(r.FileName);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  r.FileName = dlg.selectedFiles().first();
  return true;
}

namespace {

// The desktop's opener reports only once it has tried: one that ends at once
// with a failure found no program for the document. One still running after
// a moment has handed it on, and is left to end by itself.
bool OpenDocument(const String& path) {
  const String opener = QStandardPaths::findExecutable("xdg-open");
  if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  auto* p = new QProcess(QCoreApplication::instance());
  p->start(opener, {path});
  if (!p->waitForStarted()) {
    delete p;
    return false;
  }
  bool ended = false, opened = false;
  QEventLoop loop;
  QObject::connect(p, &QProcess::finished, p, [&, p](int code, QProcess::ExitStatus status) {
    ended = true;
    opened = status == QProcess::NormalExit && code == 0;
    loop.quit();
  });
  QTimer::singleShot(3000, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(p, &QProcess::finished, p, nullptr);
  QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
  if (!ended) return true;
  p->deleteLater();
  return opened;
}

}  // namespace

int DesktopDialogs::Launch(const LaunchRequest& r) {
  const QFileInfo info(r.File);
  if (r.File.isEmpty() || !info.exists()) return info.dir().exists() || r.File.isEmpty() ? 2 : 3;
  if (!info.isReadable()) return 5;
  if (r.Program) {
    // Programs start from an argument vector; nothing passes through a shell.
    if (!info.isFile() || !info.isExecutable()) return 5;
    QProcess* p = new QProcess;
    p->setProgram(info.absoluteFilePath());
    p->setArguments(QProcess::splitCommand(r.Parameters));
    if (!r.Wait) {
      const bool ok = p->startDetached();
      delete p;
      return ok ? 42 : 5;
    }
    p->start();
    if (!p->waitForStarted()) {
      delete p;
      return 5;
    }
    if (r.WaitState) r.WaitState(true);
    if (p->state() != QProcess::NotRunning) {
      QEventLoop loop;
      QObject::connect(p, &QProcess::finished, &loop, &QEventLoop::quit);
      loop.exec();
    }
    if (r.WaitState) r.WaitState(false);
    delete p;
    return 42;
  }
  return OpenDocument(info.absoluteFilePath()) ? 42 : 31;
}

int MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  MessageRequest r;
  r.Kind = DialogKind::MessageDlg;
  r.Text = msg;
  r.Type = type;
  r.Buttons = buttons;
  r.Caption = DefaultCaption(type);
  return Dialogs().Message(r);
}

void ShowMessage(const String& msg) {
  MessageRequest r;
  r.Kind = DialogKind::ShowMessage;
  r.Text = msg;
  r.Type = mtCustom;
  r.Buttons = mbOK;
  r.Caption = Application()->Title();
  Dialogs().Message(r);
}

bool TOpenDialog::Execute() {
  FileDialogRequest r;
  r.Save = IsSave();
  r.Title = Title;
  r.InitialDir = InitialDir;
  r.Filter = Filter;
  r.DefaultExt = DefaultExt;
  r.FileName = FileName;
  if (auto* s = dynamic_cast<TSaveDialog*>(this)) r.OverwritePrompt = s->OverwritePrompt;
  if (!Dialogs().ChooseFile(r)) return false;
  FileName = r.FileName;
  // A typed name without an extension gets the default one, as on the original desktop.
  if (r.Save && !DefaultExt.isEmpty() && QFileInfo(FileName).suffix().isEmpty()) FileName += "." + DefaultExt;
  return true;
}
