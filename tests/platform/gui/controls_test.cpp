// The event semantics the program's handlers rely on, driven through the
// real Qt widgets.
#include "platform/gui/controls.h"
#include "platform/gui/forms.h"

#include "support/scripted_dialogs.h"
#include "support/user_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ControlsTest : public testing::Test {
 protected:
  ControlsTest() : form(nullptr) {
    form.SetClientSize(400, 300);
  }
  template <class T>
  T* Make(const String& name, int x = 10, int y = 10, int w = 120, int h = 22) {
    auto* c = new T(&form);
    c->SetName(name);
    c->SetParent(&form);
    c->SetBounds(x, y, w, h);
    return c;
  }
  void ShowForm() {
    form.Show();
    QApplication::setActiveWindow(form.Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
  }
  TForm form;
  std::vector<String> log;
};

TEST_F(ControlsTest, EditProgramWriteRaisesChangeNestedAndOnlyWhenTextDiffers) {
  TEdit* e = Make<TEdit>("Edit17");
  e->OnChange = [&](TObject* s) { log.push_back("change:" + static_cast<TEdit*>(s)->Text()); };
  e->SetText("12");
  log.push_back("after");
  e->SetText("12");
  EXPECT_EQ(log, (std::vector<String>{"change:12", "after"}));
}

TEST_F(ControlsTest, EditTypingRaisesChangePerKeyAndCaretCanBeReadAndSet) {
  ShowForm();
  TEdit* e = Make<TEdit>("Edit2");
  e->SetFocus();
  int changes = 0;
  e->OnChange = [&](TObject*) { ++changes; };
  QTest::keyClicks(e->LineEdit(), "1234");
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(e->Text(), "1234");
  EXPECT_EQ(e->SelStart(), 4);
  e->SetSelStart(1);
  QTest::keyClicks(e->LineEdit(), "9");
  EXPECT_EQ(e->Text(), "19234");
  EXPECT_EQ(e->SelStart(), 2);
}

TEST_F(ControlsTest, EditHandlerRewritingItsOwnTextSettles) {
  // A filter that rewrites the text from inside its change event, as the
  // numeric filter does, must not loop.
  ShowForm();
  TEdit* e = Make<TEdit>("Edit3");
  e->SetFocus();
  int calls = 0;
  e->OnChange = [&](TObject*) {
    ++calls;
    String t = e->Text();
    t.remove('x');
    e->SetText(t);
  };
  QTest::keyClicks(e->LineEdit(), "1x2");
  EXPECT_EQ(e->Text(), "12");
  EXPECT_LE(calls, 5);
}

// A write with its caret has the caret (and selection) in place when the
// change event runs, and raises that event once, only for a new text.
TEST_F(ControlsTest, EditWriteWithCaretPlacesItBeforeTheChangeRuns) {
  TEdit* e = Make<TEdit>("Edit4");
  e->OnChange = [&](TObject*) {
    log.push_back(e->Text() + "@" + String::number(e->SelStart()) + "+" + String::number(e->SelLength()) + ">" +
                  String::number(e->LineEdit()->cursorPosition()));
  };
  e->SetText("1234", 1, 0);
  e->SetText("1234", 3, 0);  // the same text: no event, the caret stays
  EXPECT_EQ(e->SelStart(), 1);
  e->SetText("12345", 1, 2);  // 2 and 3 selected, the caret after them
  e->SetText("123456", 4, -2);  // 3 and 4 selected, the caret before them
  EXPECT_EQ(log, (std::vector<String>{"1234@1+0>1", "12345@1+2>3", "123456@2+2>2"}));
}

TEST_F(ControlsTest, ComboItemsNeverSelectThemselvesAndProgramIndexRaisesNothing) {
  TComboBox* c = Make<TComboBox>("ComboBox1");
  int changes = 0;
  c->OnChange = [&](TObject*) { ++changes; };
  c->Items().Add("Měsíční");
  c->Items().Add("Čtvrtletní");
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(c->Text(), "");
  c->SetItemIndex(1);
  EXPECT_EQ(c->Text(), "Čtvrtletní");
  c->Items().Add("Roční");
  EXPECT_EQ(c->ItemIndex(), 1);
  c->SetItemIndex(7);
  EXPECT_EQ(c->ItemIndex(), -1);
  c->Items().Clear();
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(changes, 0);
}

// Items changed inside an update read as set at every step, and the list the
// user opens holds them at its end, with the same rules as one by one.
TEST_F(ControlsTest, ComboItemsChangedInAnUpdateReadAsSetAndReachTheListAtItsEnd) {
  TComboBox* c = Make<TComboBox>("ComboBox4");
  int changes = 0;
  c->OnChange = [&](TObject*) { ++changes; };
  auto shown = [c] {
    QStringList texts;
    for (int i = 0; i < c->Combo()->count(); ++i) texts << c->Combo()->itemText(i);
    return texts;
  };
  TStrings& items = c->Items();
  items.Add("21 %");
  items.Add("15 %");
  c->SetItemIndex(1);

  items.BeginUpdate();
  items.Add("10 %");
  EXPECT_EQ(items.Count(), 3);
  EXPECT_EQ(items[2], "10 %");
  EXPECT_EQ(c->ItemIndex(), 1);  // adding keeps the choice
  items.Clear();
  items.Add("12 %");
  EXPECT_EQ(items.ToQStringList(), QStringList{"12 %"});
  EXPECT_EQ(c->ItemIndex(), -1);  // a clear drops it, and adding chooses nothing
  items.Add("21 %");
  items.Insert(0, "0 %");  // not at the end
  items.Add("5 %");
  EXPECT_EQ(items.ToQStringList(), QStringList({"0 %", "12 %", "21 %", "5 %"}));
  items.EndUpdate();
  EXPECT_EQ(shown(), QStringList({"0 %", "12 %", "21 %", "5 %"}));
  EXPECT_EQ(c->ItemIndex(), -1);

  // Replacing the items, with other ones and with the same ones, nothing read on the way.
  for (const TStringList& next : {TStringList{"21 %", "12 %"}, TStringList{"21 %", "12 %"}}) {
    c->SetItemIndex(1);
    items.Assign(next);
    EXPECT_EQ(shown(), next.ToQStringList());
    EXPECT_EQ(c->ItemIndex(), -1);
    EXPECT_EQ(c->Text(), "");
  }
  EXPECT_EQ(changes, 0);
}

// The list opens in the box's font and colours, also when they were set
// before it was first needed, and the box never asks for the room of its
// longest item.
TEST_F(ControlsTest, ComboListOpensInTheBoxsFontAndColours) {
  form.SetFontName("DejaVu Sans Condensed");
  form.SetFontSize(8);
  TComboBox* c = Make<TComboBox>("ComboBox9");
  c->SetFontBold(true);
  c->SetColor(clCream);
  c->Items().Add("Celá procenta");
  c->Items().Add(QString("Velmi dlouhý popis položky ").repeated(6));
  EXPECT_LT(c->Combo()->sizeHint().width(), 120);
  ShowForm();
  c->SetDroppedDown(true);
  QTest::qWait(20);
  ASSERT_TRUE(c->DroppedDown());
  const QAbstractItemView* list = c->Combo()->view();
  EXPECT_EQ(list->font(), c->Combo()->font());
  EXPECT_TRUE(list->font().bold());
  EXPECT_EQ(list->font().family(), "DejaVu Sans Condensed");
  EXPECT_EQ(list->palette().color(QPalette::Base), ToQColor(clCream));
  // A font set while the list exists reaches it too.
  c->SetDroppedDown(false);
  c->SetFontBold(false);
  EXPECT_FALSE(list->font().bold());
}

// The master data refills every box at each load: one replacement of the
// whole list, which keeps the choice by its index as long as the new list
// reaches it, and changes nothing in a box that holds the same items.
TEST_F(ControlsTest, ComboItemsReplacedAtOnceKeepTheChosenIndexWhileTheListReachesIt) {
  TComboBox* c = Make<TComboBox>("ComboBox2");
  int changes = 0, modelChanges = 0;
  c->OnChange = [&](TObject*) { ++changes; };
  QAbstractItemModel* model = c->Combo()->model();
  QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++modelChanges; });
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] { ++modelChanges; });
  QObject::connect(model, &QAbstractItemModel::dataChanged, [&] { ++modelChanges; });
  c->SetItems({"CZK", "EUR"});
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(c->Text(), "");
  c->SetItemIndex(1);
  c->SetItems({"CZK", "EUR", "USD"});
  EXPECT_EQ(c->Items().Text(), "CZK\r\nEUR\r\nUSD\r\n");
  EXPECT_EQ(c->Text(), "EUR");
  modelChanges = 0;
  c->SetItems({"CZK", "EUR", "USD"});
  EXPECT_EQ(c->Text(), "EUR");
  EXPECT_EQ(modelChanges, 0);
  c->SetItems({"PLN", "HUF"});
  EXPECT_EQ(c->Items().Text(), "PLN\r\nHUF\r\n");
  EXPECT_EQ(c->Text(), "HUF");
  c->SetItems({"CZK"});
  EXPECT_EQ(c->Items().Text(), "CZK\r\n");
  EXPECT_EQ(c->ItemIndex(), -1);
  c->SetItems({});
  EXPECT_EQ(c->Items().Count(), 0);
  EXPECT_EQ(changes, 0);

  // An edit box ends with the text a clearing and an Add of each item leave,
  // also when it held these items already.
  TComboBox* typed = Make<TComboBox>("ComboBox3", 10, 40);
  typed->SetStyle(csDropDown);
  const TStringList units = {"Procenta", "Promile"};
  typed->SetItems(units);
  typed->SetText("12");
  typed->Items().Clear();
  for (int i = 0; i < units.Count(); ++i) typed->Items().Add(units[i]);
  typed->SetItemIndex(-1);
  const String itemByItem = typed->Text();
  typed->SetText("12");
  typed->SetItems(units);
  EXPECT_EQ(typed->Text(), itemByItem);
}

// Boxes filled from one list hold its items together: a change to one box's
// items, anywhere in them, leaves the other box and the list as they were.
TEST_F(ControlsTest, ComboItemsFilledTogetherChangeOnlyInTheBoxChanged) {
  TComboBox* changed = Make<TComboBox>("ComboBox2");
  TComboBox* other = Make<TComboBox>("ComboBox3", 10, 40);
  const TStringList currencies = {"CZK", "EUR", "USD", "GBP"};
  changed->SetItems(currencies);
  other->SetItems(currencies);
  changed->SetItemIndex(2);

  TStrings& items = changed->Items();
  items.Put(1, "Euro");       // CZK Euro USD GBP
  items.Insert(1, "PLN");     // CZK PLN Euro USD GBP
  items.Delete(0);            // PLN Euro USD GBP
  items.Put(3, "");           // PLN Euro USD ""
  items.Add("HUF");           // PLN Euro USD "" HUF
  items.BeginUpdate();
  items.Add("CHF");
  items.Add("SEK");
  items.EndUpdate();
  EXPECT_EQ(items.Text(), "PLN\r\nEuro\r\nUSD\r\n\r\nHUF\r\nCHF\r\nSEK\r\n");
  EXPECT_EQ(changed->Combo()->itemText(1), "Euro");
  EXPECT_EQ(changed->Combo()->itemText(4), "HUF");
  // USD moved with the insertion and the deletion but stays the choice.
  EXPECT_EQ(changed->Text(), "USD");
  EXPECT_EQ(other->Items().Text(), "CZK\r\nEUR\r\nUSD\r\nGBP\r\n");
  EXPECT_EQ(currencies.Text(), "CZK\r\nEUR\r\nUSD\r\nGBP\r\n");

  // A refill after the changes rewrites them to the list again.
  changed->SetItems(currencies);
  EXPECT_EQ(items.Text(), "CZK\r\nEUR\r\nUSD\r\nGBP\r\n");
  EXPECT_EQ(changed->Combo()->findText("GBP"), 3);
}

TEST_F(ControlsTest, ComboUserChoiceRaisesChangeThenCloseUpAlsoWhenUnchanged) {
  ShowForm();
  TComboBox* c = Make<TComboBox>("ComboBox17");
  for (const char* s : {"Měsíční", "Čtvrtletní", "Pololetní", "Roční"}) c->Items().Add(String::fromUtf8(s));
  c->SetItemIndex(0);
  c->OnChange = [&](TObject*) { log.push_back("change:" + c->Text()); };
  c->OnCloseUp = [&](TObject*) { log.push_back("closeup:" + c->Text()); };

  c->SetDroppedDown(true);
  QTest::qWait(20);
  QAbstractItemView* view = c->Combo()->view();
  const QRect r = view->visualRect(c->Combo()->model()->index(2, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
  QTest::qWait(20);
  EXPECT_EQ(log, (std::vector<String>{"change:Pololetní", "closeup:Pololetní"}));

  log.clear();
  c->SetDroppedDown(true);
  QTest::qWait(20);
  QTest::keyClick(view, Qt::Key_Escape);
  QTest::qWait(20);
  EXPECT_EQ(log, (std::vector<String>{"closeup:Pololetní"}));

  // The keyboard on a closed box is a user's choice too, complete at once.
  log.clear();
  c->SetFocus();
  QTest::keyClick(c->Combo(), Qt::Key_Down);
  EXPECT_EQ(log, (std::vector<String>{"change:Roční", "closeup:Roční"}));
  log.clear();
  QTest::keyClick(c->Combo(), Qt::Key_Down);  // nothing after the last item
  EXPECT_EQ(log, (std::vector<String>{}));
}

TEST_F(ControlsTest, AChangeKnowsTheItemTheBoxShowedBeforeWhoeverSetIt) {
  ShowForm();
  TComboBox* c = Make<TComboBox>("ComboBox17");
  for (const char* s : {"Měsíční", "Čtvrtletní", "Pololetní", "Roční"}) c->Items().Add(String::fromUtf8(s));
  c->SetItemIndex(0);
  std::vector<std::pair<int, int>> changes;  // from, to
  c->OnChange = [&](TObject*) { changes.emplace_back(c->PreviousItemIndex(), c->ItemIndex()); };
  c->SetFocus();
  QTest::keyClick(c->Combo(), Qt::Key_Down);
  c->SetItemIndex(2);  // the program's choice raises nothing
  QTest::keyClick(c->Combo(), Qt::Key_Up);
  c->SetDroppedDown(true);
  QTest::qWait(20);
  QAbstractItemView* view = c->Combo()->view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(c->Combo()->model()->index(3, 0)).center());
  QTest::qWait(20);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {1, 3}}));
  EXPECT_EQ(c->PreviousItemIndex(), 3);  // outside a change: the item shown
}

TEST_F(ControlsTest, TheWheelTurnsOnlyTheBoxTheUserWorksIn) {
  ShowForm();
  TEdit* price = Make<TEdit>("Edit2", 10, 10);
  TComboBox* period = Make<TComboBox>("ComboBox17", 10, 40);
  for (const char* s : {"Měsíční", "Čtvrtletní", "Pololetní", "Roční"}) period->Items().Add(String::fromUtf8(s));
  period->SetItemIndex(0);
  TDateTimePicker* date = Make<TDateTimePicker>("DateTimePicker1", 10, 70);
  date->SetDate(EncodeDate(2026, 12, 29));
  int changes = 0;
  period->OnChange = [&](TObject*) { ++changes; };
  date->OnChange = [&](TObject*) { ++changes; };

  // Over boxes without the focus, a notch changes nothing and takes no focus.
  price->SetFocus();
  WheelNotch(period->Combo(), -120);
  WheelNotch(date->Widget(), -120);
  EXPECT_EQ(period->ItemIndex(), 0);
  EXPECT_EQ(date->Date(), EncodeDate(2026, 12, 29));
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(price->Focused());

  // In the box the user has moved to, the wheel moves the choice.
  QTest::keyClick(price->LineEdit(), Qt::Key_Tab);
  ASSERT_TRUE(period->Focused());
  WheelNotch(period->Combo(), -120);
  EXPECT_EQ(period->Text(), String::fromUtf8("Čtvrtletní"));
  EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, CloseUpFollowsAChangeThatRunsADialog) {
  ShowForm();
  TComboBox* c = Make<TComboBox>("ComboBox2");
  for (const char* s : {"CZK", "EUR", "USD"}) c->Items().Add(s);
  c->SetItemIndex(0);
  ScriptedDialogs dialogs;
  dialogs.ExpectModal("TForm", [](TForm& f) { f.SetModalResult(mrOk); });
  TForm rate(nullptr);
  c->OnChange = [&](TObject*) {
    log.push_back("change begins");
    rate.ShowModal();  // the exchange rate is asked while the change runs
    log.push_back("change ends");
  };
  c->OnCloseUp = [&](TObject*) { log.push_back("closeup:" + c->Text()); };

  c->SetDroppedDown(true);
  QTest::qWait(20);
  QAbstractItemView* view = c->Combo()->view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(c->Combo()->model()->index(1, 0)).center());
  QTest::qWait(20);
  EXPECT_EQ(log, (std::vector<String>{"change begins", "change ends", "closeup:EUR"}));
}

TEST_F(ControlsTest, AClickOnALabelOnAPanelIsTheLabelsAlone) {
  ShowForm();
  TPanel* panel = Make<TPanel>("Panel1", 10, 10, 200, 100);
  auto* label = new TLabel(&form);
  label->SetName("Label1");
  label->SetParent(panel);
  label->SetBounds(10, 10, 80, 20);
  label->SetCaption("Kalkulace");
  auto record = [&](TControl* c) {
    c->OnMouseDown = [&, c](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("down:" + c->Name()); };
    c->OnMouseUp = [&, c](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up:" + c->Name()); };
    c->OnClick = [&, c](TObject*) { log.push_back("click:" + c->Name()); };
  };
  record(panel);
  record(label);

  QTest::mouseClick(label->Widget(), Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<String>{"down:Label1", "up:Label1", "click:Label1"}));
  log.clear();
  QTest::mouseClick(panel->Widget(), Qt::LeftButton, {}, QPoint(150, 70));
  EXPECT_EQ(log, (std::vector<String>{"down:Panel1", "up:Panel1", "click:Panel1"}));
}

TEST_F(ControlsTest, CheckBoxRaisesClickForProgramAndUserChangesOnly) {
  ShowForm();
  TCheckBox* b = Make<TCheckBox>("CheckBox3");
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  b->SetChecked(true);
  b->SetChecked(true);
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(b->Box(), Qt::LeftButton, {}, QPoint(6, b->Height() / 2));
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, UpDownWritesAssociateThenRaisesClick) {
  ShowForm();
  TEdit* e = Make<TEdit>("Edit44");
  TUpDown* u = Make<TUpDown>("UpDown2", 140, 10, 40, 22);
  u->SetOrientation(udHorizontal);
  u->SetMin(0);
  u->SetMax(400);
  u->SetIncrement(25);
  u->SetAssociate(e);
  e->OnChange = [&](TObject*) { log.push_back("change:" + e->Text()); };
  u->OnClick = [&](TObject*, TUDBtnType b) { log.push_back(b == btNext ? "next" : "prev"); };
  u->SetPosition(200);
  EXPECT_EQ(log, (std::vector<String>{"change:200"}));
  log.clear();
  QTest::mouseClick(u->Widget()->findChild<QToolButton*>("next"), Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<String>{"change:225", "next"}));
  u->SetPosition(1000);
  EXPECT_EQ(u->Position(), 400);
  EXPECT_EQ(e->Text(), "400");
}

TEST_F(ControlsTest, EnterAndExitFollowFocusMovesInsideTheProgramOnly) {
  ShowForm();
  TEdit* a = Make<TEdit>("EditA", 10, 10);
  TEdit* b = Make<TEdit>("EditB", 10, 40);
  TComboBox* c = Make<TComboBox>("ComboC", 10, 70);
  c->Items().Add("x");
  for (TControl* ctl : std::vector<TControl*>{a, b, c}) {
    ctl->OnEnter = [&, ctl](TObject*) { log.push_back("enter:" + ctl->Name()); };
    ctl->OnExit = [&, ctl](TObject*) { log.push_back("exit:" + ctl->Name()); };
  }
  a->SetFocus();
  QTest::mouseClick(b->LineEdit(), Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<String>{"enter:EditA", "exit:EditA", "enter:EditB"}));

  // A message box, a drop-down and a window switch leave the pairing alone.
  log.clear();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(DialogKind::MessageDlg, "Pozor", mrOk);
  MessageDlg("Pozor", mtWarning, mbOK);
  c->SetFocus();
  EXPECT_EQ(log, (std::vector<String>{"exit:EditB", "enter:ComboC"}));
  log.clear();
  c->SetDroppedDown(true);
  QTest::qWait(20);
  c->SetDroppedDown(false);
  QTest::qWait(20);
  TForm other(nullptr);
  other.SetClientSize(100, 100);
  other.Show();
  QApplication::setActiveWindow(other.Widget());
  QTest::qWait(20);
  QApplication::setActiveWindow(form.Widget());
  QTest::qWait(20);
  EXPECT_TRUE(log.empty()) << log.front().toStdString();
}

TEST_F(ControlsTest, KeyUpFiresOncePerRealReleaseNotForAutoRepeat) {
  ShowForm();
  TEdit* e = Make<TEdit>("Edit2");
  e->SetFocus();
  std::vector<WORD> keys;
  e->OnKeyUp = [&](TObject*, WORD& k, TShiftState) { keys.push_back(k); };
  QTest::keyClick(e->LineEdit(), Qt::Key_5);
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, "5", true);
  QApplication::sendEvent(e->LineEdit(), &repeat);
  QTest::keyClick(e->LineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(keys, (std::vector<WORD>{WORD('5'), VK_BACK}));
}

TEST_F(ControlsTest, SpeedButtonsNeverTakeTheFocus) {
  ShowForm();
  TEdit* e = Make<TEdit>("Edit2");
  TSpeedButton* s = Make<TSpeedButton>("SpeedButton63", 10, 50, 40, 30);
  int clicks = 0;
  s->OnClick = [&](TObject* sender) { clicks += sender == s; };
  e->SetFocus();
  QTest::mouseClick(s->Button(), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(e->Focused());
  s->SetEnabled(false);
  s->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, VisibleAndEnabledAreTheControlsOwnFlags) {
  TPanel* panel = Make<TPanel>("Panel11", 0, 0, 300, 200);
  auto* e = new TEdit(&form);
  e->SetParent(panel);
  // Not yet shown: the form is hidden, the edit still reports Visible.
  EXPECT_TRUE(e->Visible());
  EXPECT_FALSE(e->Showing());
  panel->SetVisible(false);
  EXPECT_TRUE(e->Visible());
  panel->SetEnabled(false);
  EXPECT_TRUE(e->Enabled());
  EXPECT_FALSE(e->LineEdit()->isEnabled());
  panel->SetEnabled(true);
  EXPECT_TRUE(e->LineEdit()->isEnabled());
  e->SetReadOnly(true);
  EXPECT_TRUE(e->ReadOnly());
  EXPECT_EQ(e->ClassName(), "TEdit");
  EXPECT_EQ(form.Widget()->findChild<QLineEdit*>(), e->LineEdit());
}

TEST_F(ControlsTest, NamesFindControlsAndTagsTravelWithThem) {
  TEdit* e = Make<TEdit>("Edit17");
  e->SetTag(17);
  EXPECT_EQ(form.Find<TEdit>("Edit17"), e);
  EXPECT_EQ(form.Widget()->findChild<QLineEdit*>("Edit17"), e->LineEdit());
  EXPECT_EQ(form.Find<TComboBox>("Edit17"), nullptr);
  EXPECT_EQ(TControl::FromWidget(e->LineEdit()), e);
}

// Lookups follow every change of the owned components: the first created of a
// name wins, in any case; a rename, a deletion and a late creation show at once.
TEST_F(ControlsTest, NameLookupsFollowRenamesDeletionsAndDuplicates) {
  TEdit* first = Make<TEdit>("Twin");
  TEdit* second = Make<TEdit>("twin");
  EXPECT_EQ(form.FindComponent("TWIN"), first);
  first->SetName("Other");
  EXPECT_EQ(form.FindComponent("Twin"), second);
  EXPECT_EQ(form.FindComponent("other"), first);
  delete second;
  EXPECT_EQ(form.FindComponent("Twin"), nullptr);
  TEdit* late = Make<TEdit>("Twin");
  EXPECT_EQ(form.FindComponent("twin"), late);
  delete first;
  EXPECT_EQ(form.FindComponent("Other"), nullptr);
  EXPECT_EQ(form.FindComponent("Twin"), late);
  // The same spelling looked up before and after each change.
  TEdit* renamed = Make<TEdit>("Spelled");
  EXPECT_EQ(form.FindComponent("Spelled"), renamed);
  renamed->SetName("Elsewhere");
  EXPECT_EQ(form.FindComponent("Spelled"), nullptr);
  TEdit* again = Make<TEdit>("SPELLED");
  EXPECT_EQ(form.FindComponent("Spelled"), again);
  TEdit* earlier = renamed;
  earlier->SetName("spelled");  // created before "SPELLED", so it wins the name
  EXPECT_EQ(form.FindComponent("Spelled"), earlier);
  delete earlier;
  EXPECT_EQ(form.FindComponent("Spelled"), again);
  delete again;
  EXPECT_EQ(form.FindComponent("Spelled"), nullptr);
}

TEST_F(ControlsTest, TimerFiresOnGuiThreadAndDisablingMakesItOneShot) {
  auto* t = new TTimer(&form);
  t->SetInterval(5);
  int fired = 0;
  t->OnTimer = [&](TObject*) {
    ++fired;
    t->SetEnabled(false);
  };
  QTest::qWait(60);
  EXPECT_EQ(fired, 1);
}

TEST_F(ControlsTest, ExceptionInHandlerShowsExceptionBoxAndProgramGoesOn) {
  ShowForm();
  TSpeedButton* s = Make<TSpeedButton>("SpeedButton1");
  s->OnClick = [](TObject*) { throw EConvertError("'abc' is not a valid floating point value"); };
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(DialogKind::Exception, "'abc' is not a valid floating point value", mrOk, mtError);
  QTest::mouseClick(s->Button(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.AllMet());
}

TEST_F(ControlsTest, CheckListBoxKeepsCheckedStates) {
  TCheckListBox* l = Make<TCheckListBox>("CheckListBox1", 10, 10, 200, 120);
  for (const char* s : {"Blankosměnka", "Ručitel", "Další jištění"}) l->Items().Add(String::fromUtf8(s));
  l->SetChecked(1, true);
  EXPECT_FALSE(l->Checked(0));
  EXPECT_TRUE(l->Checked(1));
  EXPECT_THROW(l->Checked(3), ERangeError);
}

TEST_F(ControlsTest, PopupMenuRunsChosenItemAfterClosing) {
  auto* menu = new TPopupMenu(&form);
  int added = 0;
  menu->Add("Zadat mimořádnou splátku", [&](TObject*) { ++added; });
  TMenuItem* disabled = menu->Add("Vložit mimořádné splátky", [&](TObject*) { ++added; });
  disabled->SetEnabled(false);
  TPopupMenu::Chooser = [](TPopupMenu& m) { return m.Items(0); };
  menu->Popup(0, 0);
  TPopupMenu::Chooser = [disabled](TPopupMenu&) { return disabled; };
  menu->Popup(0, 0);
  TPopupMenu::Chooser = nullptr;
  EXPECT_EQ(added, 1);
}

TEST_F(ControlsTest, DatePickerShowsDayMonthYearAndProgramDateRaisesNothing) {
  TDateTimePicker* d = Make<TDateTimePicker>("DateTimePicker1");
  int changes = 0;
  d->OnChange = [&](TObject*) { ++changes; };
  d->SetDate(EncodeDate(2024, 3, 5));
  EXPECT_EQ(d->DateEdit()->text(), "05.03.2024");
  EXPECT_EQ(d->Date(), EncodeDate(2024, 3, 5));
  EXPECT_EQ(changes, 0);
}

TEST_F(ControlsTest, StatusBarLaysItsPanelsOutFromTheLeftAtTheirWidths) {
  auto* bar = Make<TStatusBar>("StatusBar1", 0, 270, 400, 20);
  bar->AddPanel(100, "Volitelné splátky");
  TStatusPanel* second = bar->AddPanel(200);
  ShowForm();
  ASSERT_EQ(bar->PanelCount(), 2);
  EXPECT_EQ(bar->Panels(2), nullptr);
  second->SetText("druhý");
  auto boxes = bar->Widget()->findChildren<QLabel*>();
  std::vector<QLabel*> shown;
  for (QLabel* l : boxes)
    if (l->isVisible()) shown.push_back(l);
  ASSERT_EQ(shown.size(), 2u);
  std::sort(shown.begin(), shown.end(), [](QLabel* x, QLabel* y) { return x->x() < y->x(); });
  EXPECT_EQ(shown[0]->x(), 0);
  EXPECT_EQ(shown[0]->width(), 100);
  EXPECT_EQ(shown[0]->text(), "Volitelné splátky");
  EXPECT_EQ(shown[1]->width(), 200);
  EXPECT_GE(shown[1]->x(), 100);
  EXPECT_EQ(shown[1]->text(), "druhý");
  // The simple text takes the whole line in the panels' place.
  bar->SetSimpleText("vše");
  bar->SetSimplePanel(true);
  QApplication::processEvents();
  EXPECT_FALSE(shown[0]->isVisible());
  EXPECT_EQ(bar->SimpleText(), "vše");
}

}  // namespace

// The user clicks into the picker, goes to its start with Home and types the
// whole date, day first, with dots; or types it short, day and month without a
// leading nought. Each field must hold what was typed whatever it held before.
TEST_F(ControlsTest, DatePickerTakesADateTypedFromItsStart) {
  TEdit* before = Make<TEdit>("Edit1", 10, 10);
  TDateTimePicker* d = Make<TDateTimePicker>("DateTimePicker1", 10, 40);
  ShowForm();
  struct Case {
    TDateTime held;
    const char* typed;
    TDateTime expected;
  };
  const Case cases[] = {
      {EncodeDate(2026, 12, 30), "30.09.2024", EncodeDate(2024, 9, 30)},
      {EncodeDate(2026, 12, 29), "30.12.2025", EncodeDate(2025, 12, 30)},
      {EncodeDate(2026, 12, 31), "30.12.2025", EncodeDate(2025, 12, 30)},
      {EncodeDate(2026, 6, 15), "5.3.2024", EncodeDate(2024, 3, 5)},
      {EncodeDate(2026, 6, 15), "1.11.2023", EncodeDate(2023, 11, 1)},
  };
  int changes = 0;
  d->OnChange = [&](TObject*) { ++changes; };
  for (const Case& c : cases) {
    d->SetDate(c.held);
    changes = 0;
    QDateEdit* edit = d->DateEdit();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Home);
    TypeKeys(edit, c.typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", d->Date()).toStdString(), FormatDateTime("dd.mm.yyyy", c.expected).toStdString()) << c.typed;
    EXPECT_GT(changes, 0) << c.typed;
  }
  // Reached with Tab, the day field is the one the keys fill.
  d->SetDate(EncodeDate(2026, 6, 15));
  before->SetFocus();
  QTest::keyClick(before->LineEdit(), Qt::Key_Tab);
  ASSERT_TRUE(d->DateEdit()->hasFocus());
  TypeKeys(d->DateEdit(), "7.8.2025");
  QTest::keyClick(d->DateEdit(), Qt::Key_Tab);
  EXPECT_EQ(FormatDateTime("dd.mm.yyyy", d->Date()).toStdString(), "07.08.2025");
}
