// Forms: their life-cycle events, modal runs through the dialog seam, Esc.
#include "platform/gui/controls.h"
#include "platform/gui/forms.h"

#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A small dialog as the program's side dialogs are built: controls in code,
// a button that sets the modal result.
class TSmallDialog : public TForm {
 public:
  explicit TSmallDialog(TComponent* owner) : TForm(owner) {
    SetClientSize(200, 100);
    Accept = new TSpeedButton(this);
    Accept->SetName("Accept");
    Accept->SetParent(this);
    Accept->SetBounds(10, 10, 80, 25);
    Accept->SetCaption("Akceptovat");
    Accept->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    OnShow = [this](TObject*) { ++shows; };
    OnClose = [this](TObject*, TCloseAction&) { ++closes; };
    DoCreate();
  }
  String ClassName() const override { return "TSmallDialog"; }
  TSpeedButton* Accept;
  int shows = 0;
  int closes = 0;
};

TEST(FormsTest, OnShowRunsOnceAndOnCloseOnEveryWayOfClosing) {
  TSmallDialog f(nullptr);
  f.Show();
  QApplication::processEvents();
  EXPECT_EQ(f.shows, 1);
  f.Widget()->setWindowState(Qt::WindowMinimized);
  QApplication::processEvents();
  f.Widget()->setWindowState(Qt::WindowNoState);
  QApplication::processEvents();
  EXPECT_EQ(f.shows, 1);
  f.Close();
  EXPECT_EQ(f.closes, 1);
  EXPECT_FALSE(f.Visible());
  f.Show();
  f.Widget()->close();  // the close box
  EXPECT_EQ(f.closes, 2);
}

TEST(FormsTest, OnCloseCanRefuseTheClose) {
  TSmallDialog f(nullptr);
  f.OnClose = [](TObject*, TCloseAction& a) { a = caNone; };
  f.Show();
  f.Close();
  EXPECT_TRUE(f.Widget()->isVisible());
}

TEST(FormsTest, ShowModalRunsTheDriverWhichClosesWithARealClick) {
  ScriptedDialogs dialogs;
  dialogs.ExpectModal("TSmallDialog", [](TForm& form) {
    auto& d = static_cast<TSmallDialog&>(form);
    EXPECT_EQ(d.shows, 1);
    QTest::mouseClick(d.Accept->Button(), Qt::LeftButton);
  });
  TSmallDialog f(nullptr);
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(f.closes, 1);
  EXPECT_FALSE(f.Widget()->isVisible());
}

void ShowModalWithIdleDriver() {
  TSmallDialog f(nullptr);
  ScriptedDialogs dialogs;
  dialogs.ExpectModal("TSmallDialog", [](TForm&) {});
  f.ShowModal();
}

TEST(FormsTest, ADriverThatLeavesTheFormOpenFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(ShowModalWithIdleDriver(), "left the form");
}

TEST(FormsTest, EscClosesOnlyWhereTheDialogAllowsIt) {
  for (bool allowed : {false, true}) {
    ScriptedDialogs dialogs;
    int result = -1;
    dialogs.ExpectModal("TSmallDialog", [&](TForm& form) {
      QTest::keyClick(form.Widget(), Qt::Key_Escape);
      if (!allowed) {
        EXPECT_TRUE(form.Widget()->isVisible());
        form.SetModalResult(mrOk);
      }
    });
    TSmallDialog f(nullptr);
    f.SetEscapeCloses(allowed);
    result = f.ShowModal();
    EXPECT_EQ(result, allowed ? mrCancel : mrOk);
  }
}

TEST(FormsTest, RealModalLoopEndsWithTheModalResult) {
  TSmallDialog f(nullptr);
  QTimer::singleShot(10, [&]() { QTest::mouseClick(f.Accept->Button(), Qt::LeftButton); });
  EXPECT_EQ(f.RunModalLoop(), mrOk);
  EXPECT_EQ(f.shows, 1);
}

TEST(FormsTest, RoundedRegionMasksTheCorners) {
  TForm f(nullptr);
  f.SetClientSize(300, 200);
  f.SetRoundedRegion(20, clGreen, 2);
  const QRegion mask = f.Widget()->mask();
  EXPECT_FALSE(mask.contains(QPoint(0, 0)));
  EXPECT_TRUE(mask.contains(QPoint(150, 100)));
  f.SetClientSize(400, 300);
  EXPECT_TRUE(f.Widget()->mask().contains(QPoint(350, 250)));
}

TEST(FormsTest, TheFrameOfARoundedFormShowsAboveControlsThatFillIt) {
  TForm f(nullptr);
  f.SetClientSize(300, 200);
  auto* before = new TPanel(&f);
  before->SetParent(&f);
  before->SetBounds(0, 0, 300, 100);
  f.SetRoundedRegion(5, clGreen, 2);
  auto* after = new TPanel(&f);  // added once the frame is there
  after->SetParent(&f);
  after->SetBounds(0, 100, 300, 100);
  f.Show();
  QApplication::processEvents();
  const QImage shot = f.Widget()->grab().toImage();
  const QColor green(0, 128, 0);
  for (const QPoint& at : {QPoint(0, 50), QPoint(1, 150), QPoint(299, 50), QPoint(298, 150), QPoint(150, 0),
                           QPoint(150, 199)})
    EXPECT_EQ(shot.pixelColor(at), green) << at.x() << "," << at.y();
  EXPECT_NE(shot.pixelColor(150, 50), green);
  EXPECT_NE(shot.pixelColor(150, 150), green);
  // The frame takes no clicks from the controls under it.
  EXPECT_EQ(f.Widget()->childAt(1, 150), after->Widget());
  EXPECT_EQ(f.Widget()->childAt(150, 0), before->Widget());
}

TEST(FormsTest, ResizeRaisesOnResize) {
  TForm f(nullptr);
  int resizes = 0;
  f.OnResize = [&](TObject*) { ++resizes; };
  f.Show();
  f.SetClientSize(300, 200);
  QApplication::processEvents();
  EXPECT_GE(resizes, 1);
}

TEST(FormsTest, OwnedControlsDieWithTheirForm) {
  // Built the way forms are: owned by the form, parented to panels inside it.
  auto* f = new TForm(nullptr);
  auto* panel = new TPanel(f);
  panel->SetParent(f);
  auto* edit = new TEdit(f);
  edit->SetParent(panel);
  edit->SetFocus();
  delete f;  // sanitizers catch any use of a dead control here
  SUCCEED();
}

}  // namespace
