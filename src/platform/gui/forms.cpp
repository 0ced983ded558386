#include "platform/gui/forms.h"

#include "platform/gui/dialogs.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

namespace {

// The frame of a rounded form, painted above the form's controls: they fill
// the window to its edges and would cover a frame painted on the form itself.
class FrameOverlay : public QWidget {
 public:
  FrameOverlay(QWidget* form, QColor color, int width, int radius)
      : QWidget(form), color_(color), width_(width), radius_(radius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    Fit();
    show();
  }
  // Covers the form, but only along its edge.
  void Fit() {
    setGeometry(parentWidget()->rect());
    QPainterPath outer, inner;
    outer.addRoundedRect(QRectF(rect()), radius_, radius_);
    inner.addRoundedRect(QRectF(rect()).adjusted(width_, width_, -width_, -width_), radius_, radius_);
    setMask(QRegion(outer.toFillPolygon().toPolygon()) - QRegion(inner.toFillPolygon().toPolygon()));
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QPen pen(color_);
    pen.setWidth(width_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    const qreal half = width_ / 2.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius_, radius_);
  }

 private:
  QColor color_;
  int width_, radius_;
};

// The top-level widget of a form; hooks let the form paint and decide about
// closing.
class FormWidget : public QWidget {
 public:
  std::function<void(QPainter&)> paintHook;
  std::function<bool()> closeHook;  // false keeps the window open
  FrameOverlay* frame = nullptr;

 protected:
  bool event(QEvent* e) override {
    // Controls added later stay under the frame.
    if (frame && e->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(e)->child() != frame) frame->raise();
    if (frame && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) frame->Fit();
    return QWidget::event(e);
  }
  void paintEvent(QPaintEvent*) override {
    if (!paintHook) return;
    QPainter p(this);
    paintHook(p);
  }
  void closeEvent(QCloseEvent* e) override {
    if (closeHook && !closeHook()) e->ignore();
    else e->accept();
  }
};

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner, new FormWidget) {
  auto* w = static_cast<FormWidget*>(Widget());
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  SetVisible(false);
  w->paintHook = [this](QPainter&) { Fire(OnPaint, this); };
  w->closeHook = [this]() {
    bool canClose = true;
    Fire(OnCloseQuery, this, canClose);
    TCloseAction action = caHide;
    if (canClose) Fire(OnClose, this, action);
    if (!canClose || action == caNone) {
      if (inModal_) modalResult_ = mrNone;
      return false;
    }
    if (inModal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
    TControl::SetVisible(false);
    if (loop_) loop_->quit();
    if (Application()->MainForm() == this && !inModal_) QApplication::exit(0);
    return true;
  };
}

TForm::~TForm() {
  DestroyComponents();
  if (Application()->MainForm() == this) Application()->SetMainForm(nullptr);
  if (loop_) loop_->quit();
}

void TForm::SetCaption(const String& c) {
  TWinControl::SetCaption(c);
  Widget()->setWindowTitle(c);
}

void TForm::SetClientSize(int width, int height) {
  Widget()->resize(width, height);
  if (Widget()->minimumSize() == Widget()->maximumSize() && Widget()->minimumWidth() > 0)
    Widget()->setFixedSize(width, height);
  UpdateMask();
}

int TForm::ClientWidth() const { return Widget()->width(); }
int TForm::ClientHeight() const { return Widget()->height(); }

void TForm::SetBorderStyle(TBorderStyle style) {
  if (style == bsSingle || style == bsDialog || style == bsToolWindow) Widget()->setFixedSize(Widget()->size());
  else Widget()->setMinimumSize(0, 0), Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (style == bsNone) Widget()->setWindowFlag(Qt::FramelessWindowHint, true);
}

void TForm::SetBorderIcons(bool systemMenu, bool minimize, bool maximize) {
  Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (systemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (minimize) f |= Qt::WindowMinimizeButtonHint;
  if (maximize) f |= Qt::WindowMaximizeButtonHint;
  Widget()->setWindowFlags(f);
}

void TForm::SetRoundedRegion(int radius, TColor frameColor, int frameWidth) {
  regionRadius_ = radius;
  frameColor_ = frameColor;
  frameWidth_ = frameWidth;
  auto* w = static_cast<FormWidget*>(Widget());
  delete w->frame;
  w->frame = nullptr;
  if (frameWidth_ > 0 && frameColor_ != clNone) w->frame = new FrameOverlay(w, ToQColor(frameColor_), frameWidth_, radius);
  UpdateMask();
  Widget()->update();
}

void TForm::UpdateMask() {
  if (regionRadius_ <= 0) return;
  QPainterPath path;
  path.addRoundedRect(QRectF(Widget()->rect()), regionRadius_, regionRadius_);
  Widget()->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void TForm::ApplyColor() {
  QPalette p = Widget()->palette();
  p.setColor(QPalette::Window, ToQColor(Color() == clDefault ? clBtnFace : Color()));
  Widget()->setPalette(p);
  Widget()->setAutoFillBackground(true);
}

void TForm::Show() {
  if (position_ == poScreenCenter || position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
    QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    if (position_ != poScreenCenter && Application()->MainForm() && Application()->MainForm() != this)
      area = Application()->MainForm()->Widget()->frameGeometry();
    if (area.isValid()) Widget()->move(area.center() - Widget()->rect().center());
  }
  TControl::SetVisible(true);
  Widget()->show();
  Widget()->raise();
  Widget()->activateWindow();
}

void TForm::SetVisible(bool v) {
  if (v) {
    Show();
    return;
  }
  TControl::SetVisible(false);
  Widget()->hide();
}

void TForm::Close() { Widget()->close(); }
void TForm::BringToFront() { Widget()->raise(); }

int TForm::ShowModal() { return Dialogs().ShowModal(*this); }

void TForm::SetModalResult(int r) {
  modalResult_ = r;
  if (inModal_ && r != mrNone) Close();
}

void TForm::BeginModal() {
  modalResult_ = mrNone;
  inModal_ = true;
  Widget()->setWindowModality(Qt::ApplicationModal);
  Show();
}

void TForm::EndModal() {
  if (Widget()->isVisible()) {
    TControl::SetVisible(false);
    Widget()->hide();
  }
  inModal_ = false;
  Widget()->setWindowModality(Qt::NonModal);
}

int TForm::RunModalLoop() {
  BeginModal();
  QEventLoop loop;
  loop_ = &loop;
  if (modalResult_ == mrNone && Widget()->isVisible()) loop.exec();
  loop_ = nullptr;
  EndModal();
  return modalResult_;
}

void TForm::SetActiveControl(TControl* c) {
  if (c == active_) return;
  TControl* old = active_;
  active_ = c;
  if (old) old->DoExit();
  if (c && active_ == c) c->DoEnter();
}

void TForm::ControlDestroyed(TControl* c) {
  if (active_ == c) active_ = nullptr;
}

bool TForm::HandleEvent(QObject* watched, QEvent* e) {
  if (watched == Widget()) {
    switch (e->type()) {
      case QEvent::Show:
        // A window restored from the task bar is shown again by the desktop:
        // that is no new show of the form.
        if (!e->spontaneous()) Fire(OnShow, this);
        break;
      case QEvent::Resize:
        UpdateMask();
        Fire(OnResize, this);
        break;
      case QEvent::WindowActivate:
        Fire(OnActivate, this);
        break;
      case QEvent::KeyPress:
        if (escapeCloses_ && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
          SetModalResult(mrCancel);
          if (!inModal_) Close();
          return true;
        }
        break;
      default:
        break;
    }
    if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) return false;
  }
  return TWinControl::HandleEvent(watched, e);
}

TApplication* Application() {
  static TApplication app;
  return &app;
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

int TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  if (terminated_) return exitCode_;
  return QApplication::exec();
}

void TApplication::Terminate(int exitCode) {
  terminated_ = true;
  exitCode_ = exitCode;
  QApplication::exit(exitCode);
}

void TApplication::ShowException(const std::exception& e) {
  MessageRequest r;
  r.Kind = DialogKind::Exception;
  r.Caption = title_;
  r.Text = String::fromUtf8(e.what());
  if (auto* ex = dynamic_cast<const Exception*>(&e)) r.Text = ex->Message();
  r.Type = mtError;
  r.Buttons = mbOK;
  Dialogs().Message(r);
}

int TApplication::MessageBox(const String& text, const String& caption, int flags) {
  MessageRequest r;
  r.Kind = DialogKind::MessageBox;
  r.Caption = caption;
  r.Text = text;
  switch (flags & 0xF0) {
    case MB_ICONERROR: r.Type = mtError; break;
    case MB_ICONQUESTION: r.Type = mtConfirmation; break;
    case MB_ICONWARNING: r.Type = mtWarning; break;
    case MB_ICONINFORMATION: r.Type = mtInformation; break;
    default: r.Type = mtCustom; break;
  }
  switch (flags & 0x0F) {
    case MB_OKCANCEL: r.Buttons = mbOK | mbCancel; break;
    case MB_YESNOCANCEL: r.Buttons = mbYes | mbNo | mbCancel; break;
    case MB_YESNO: r.Buttons = mbYes | mbNo; break;
    default: r.Buttons = mbOK; break;
  }
  // The modal results share their numbers with the message box's ID codes.
  return Dialogs().Message(r);
}

void HandleEventException(const std::exception& e) { Application()->ShowException(e); }

void HandleUnknownEventException() { Application()->ShowException(Exception("Unknown exception")); }
