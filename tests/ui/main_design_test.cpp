#include "ui/main_design.h"

#include "engine_fixture.h"
#include "ui/desktop_language.h"

#include <cmath>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Remembers which handler ran for which sender.
class RecordingEvents : public TForm1Events {
 public:
  struct Call {
    std::string handler;
    TObject* sender;
  };
  std::vector<Call> calls;

  void OnClick(TObject* s) override { Add("OnClick", s); }
  void OnChange(TObject* s) override { Add("OnChange", s); }
  void OnEnter(TObject* s) override { Add("OnEnter", s); }
  void OnExit(TObject* s) override { Add("OnExit", s); }
  void OnKeyUp(TObject* s, WORD&, TShiftState) override { Add("OnKeyUp", s); }
  void OnMouseEnter(TObject* s) override { Add("OnMouseEnter", s); }
  void OnMouseLeave(TObject* s) override { Add("OnMouseLeave", s); }
  void OnCloseUp(TObject* s) override { Add("OnCloseUp", s); }
  void DateTimePicker1CloseUp(TObject* s) override { Add("DateTimePicker1CloseUp", s); }
  void OnDblClick(TObject* s) override { Add("OnDblClick", s); }
  void StringGridDblClick(TObject* s) override { Add("StringGridDblClick", s); }
  void StringGridSelectCell(TObject* s, int, int, bool&) override { Add("StringGridSelectCell", s); }
  void OnDrawCell(TObject* s, int, int, const QRect&, TGridDrawState) override { Add("OnDrawCell", s); }
  void StringGridMouseUp(TObject* s, TMouseButton, TShiftState, int, int) override { Add("StringGridMouseUp", s); }
  void PageControl1Change(TObject* s) override { Add("PageControl1Change", s); }
  void PageControl2Change(TObject* s) override { Add("PageControl2Change", s); }
  void PageControl3Change(TObject* s) override { Add("PageControl3Change", s); }
  void PageControl4Change(TObject* s) override { Add("PageControl4Change", s); }
  void PageControlDrawTab(TPageControl* c, int, const QRect&, bool) override { Add("PageControlDrawTab", c); }
  void UpDown1Click(TObject* s, TUDBtnType) override { Add("UpDown1Click", s); }
  void SpeedButton66Click(TObject* s) override { Add("SpeedButton66Click", s); }
  void AddClick(TObject* s) override { Add("AddClick", s); }
  void DelClick(TObject* s) override { Add("DelClick", s); }
  void CopyClick(TObject* s) override { Add("CopyClick", s); }
  void PasteClick(TObject* s) override { Add("PasteClick", s); }

 private:
  void Add(const char* handler, TObject* s) { calls.push_back({handler, s}); }
};

class MainDesign : public testing::Test {
 protected:
  MainDesign() { BuildMainDesign(form, d, events, "ZEP - Dorvanit verze 1.2"); }

  TComponent* Find(const String& name) {
    if (TComponent* c = form.FindComponent(name)) return c;
    return d.PopupMenu1->FindComponent(name);  // the menu owns its items
  }
  template <class T>
  T* Get(const char* name) {
    auto* c = dynamic_cast<T*>(Find(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  // Runs every event handler the component has and names the window handlers
  // they reached; each must have been given the component itself as sender.
  std::set<std::string> WiredHandlers(TComponent* c) {
    events.calls.clear();
    WORD key = 0;
    bool can = true;
    if (auto* ctl = dynamic_cast<TControl*>(c)) {
      Fire(ctl->OnClick, ctl);
      Fire(ctl->OnDblClick, ctl);
      Fire(ctl->OnEnter, ctl);
      Fire(ctl->OnExit, ctl);
      Fire(ctl->OnMouseEnter, ctl);
      Fire(ctl->OnMouseLeave, ctl);
      Fire(ctl->OnKeyUp, ctl, key, TShiftState(0));
      Fire(ctl->OnKeyDown, ctl, key, TShiftState(0));
      Fire(ctl->OnMouseUp, ctl, mbLeft, TShiftState(0), 1, 1);
      Fire(ctl->OnMouseDown, ctl, mbLeft, TShiftState(0), 1, 1);
    }
    if (auto* e = dynamic_cast<TEdit*>(c)) Fire(e->OnChange, e);
    if (auto* b = dynamic_cast<TComboBox*>(c)) {
      Fire(b->OnChange, b);
      Fire(b->OnCloseUp, b);
      Fire(b->OnDropDown, b);
    }
    if (auto* l = dynamic_cast<TCheckListBox*>(c)) Fire(l->OnClickCheck, l);
    if (auto* p = dynamic_cast<TDateTimePicker*>(c)) {
      Fire(p->OnChange, p);
      Fire(p->OnCloseUp, p);
    }
    if (auto* g = dynamic_cast<TStringGrid*>(c)) {
      Fire(g->OnSelectCell, g, 2, 0, can);
      Fire(g->OnDrawCell, g, 0, 0, QRect(), TGridDrawState(0));
    }
    if (auto* pc = dynamic_cast<TPageControl*>(c)) {
      Fire(pc->OnChange, pc);
      Fire(pc->OnDrawTab, pc, 0, QRect(), true);
    }
    if (auto* u = dynamic_cast<TUpDown*>(c)) Fire(u->OnClick, u, btNext);
    if (auto* m = dynamic_cast<TMenuItem*>(c)) m->Click();
    std::set<std::string> names;
    for (const auto& call : events.calls) {
      EXPECT_EQ(call.sender, c) << call.handler << " of " << c->Name().toStdString();
      names.insert(call.handler);
    }
    return names;
  }

  int CountWired(const char* family, int last, const char* handler) {
    int n = 0;
    for (int i = 1; i <= last; ++i)
      if (TComponent* c = Find(family + String::number(i))) n += int(WiredHandlers(c).count(handler));
    return n;
  }

  TForm form{nullptr};
  TForm1Design d;
  RecordingEvents events;
};

using Handlers = std::set<std::string>;
const Handlers kTypedInput = {"OnChange", "OnEnter", "OnExit", "OnKeyUp", "OnMouseEnter", "OnMouseLeave"};
const Handlers kChoice = {"OnChange", "OnEnter", "OnExit", "OnMouseEnter", "OnMouseLeave", "OnCloseUp"};

TEST_F(MainDesign, EachControlReachesExactlyTheHandlersOfTheWiringTable) {
  const struct {
    const char* name;
    Handlers handlers;
  } rows[] = {
      {"Edit2", kTypedInput},
      {"Edit60", kTypedInput},
      {"Edit101", kTypedInput},
      {"Edit1", {"OnChange", "OnEnter", "OnExit", "OnMouseEnter", "OnMouseLeave"}},
      {"Edit6", {"OnChange", "OnEnter", "OnExit"}},
      {"Edit53", {"OnChange", "OnEnter", "OnExit"}},
      {"Edit4", {"OnChange"}},
      {"Edit14", {"OnChange"}},
      {"Edit36", {"OnChange"}},
      {"Edit44", {"OnChange"}},
      {"Edit10", {"OnEnter", "OnExit", "OnKeyUp", "OnMouseEnter", "OnMouseLeave"}},
      {"Edit100", {"OnEnter", "OnExit", "OnKeyUp", "OnMouseEnter", "OnMouseLeave"}},
      {"Edit26", {"OnChange", "OnEnter", "OnExit", "OnKeyUp", "OnMouseEnter", "OnMouseLeave", "OnDblClick"}},
      {"Edit74", {"OnChange", "OnEnter", "OnExit", "OnKeyUp", "OnMouseEnter", "OnMouseLeave", "OnDblClick"}},
      {"Edit3", {}},
      {"Edit25", {}},
      {"Edit30", {}},
      {"Edit38", {}},
      {"Edit45", {}},
      {"Edit47", {}},
      {"Edit97", {}},
      {"ComboBox17", kChoice},
      {"ComboBox22", {"OnChange", "OnEnter", "OnExit", "OnMouseEnter", "OnCloseUp"}},
      {"ComboBox32", {"OnChange", "OnEnter", "OnExit"}},
      {"ComboBox37", {"OnChange", "OnEnter", "OnExit"}},
      {"ComboBox10", {"OnEnter", "OnExit", "OnMouseEnter", "OnMouseLeave", "OnCloseUp"}},
      {"ComboBox44", {"OnEnter", "OnExit", "OnMouseEnter", "OnMouseLeave", "OnCloseUp"}},
      {"SpeedButton1", {"OnClick"}},
      {"SpeedButton18", {"OnClick"}},
      {"SpeedButton85", {"OnClick"}},
      {"SpeedButton167", {"OnClick"}},
      {"SpeedButton170", {"OnClick"}},
      {"SpeedButton66", {"SpeedButton66Click"}},
      {"SpeedButton2", {}},
      {"SpeedButton45", {}},
      {"SpeedButton86", {}},
      {"SpeedButton125", {}},
      {"CheckBox3", {"OnClick"}},
      {"CheckBox4", {"OnClick"}},
      {"CheckBox1", {}},
      {"CheckListBox1", {"OnClick"}},
      {"DateTimePicker1", {"DateTimePicker1CloseUp"}},
      {"DateTimePicker2", {"DateTimePicker1CloseUp"}},
      {"StringGrid2", {"StringGridDblClick", "StringGridSelectCell"}},
      {"StringGrid12", {"StringGridDblClick", "OnDrawCell", "StringGridMouseUp"}},
      {"StringGrid11", {"StringGridDblClick", "OnDrawCell", "StringGridMouseUp"}},
      {"StringGrid4", {}},
      {"PageControl1", {"PageControl1Change", "PageControlDrawTab"}},
      {"PageControl3", {"PageControl3Change", "PageControlDrawTab", "StringGridMouseUp"}},
      {"PageControl4", {"PageControl4Change", "PageControlDrawTab"}},
      {"UpDown1", {"UpDown1Click"}},
      {"UpDown2", {}},
      {"Add", {"AddClick"}},
      {"Del", {"DelClick"}},
      {"Copy", {"CopyClick"}},
      {"Paste", {"PasteClick"}},
      {"Panel24", {}},
  };
  for (const auto& row : rows) {
    TComponent* c = Find(row.name);
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_EQ(WiredHandlers(c), row.handlers) << row.name;
  }
}

TEST_F(MainDesign, SharedHandlersReachAsManyInputsAsTheWiringTableCounts) {
  EXPECT_EQ(CountWired("Edit", 102, "OnChange"), 63);
  EXPECT_EQ(CountWired("Edit", 102, "OnEnter"), 63);
  EXPECT_EQ(CountWired("Edit", 102, "OnExit"), 63);
  EXPECT_EQ(CountWired("Edit", 102, "OnKeyUp"), 60);
  EXPECT_EQ(CountWired("Edit", 102, "OnMouseEnter"), 61);
  EXPECT_EQ(CountWired("ComboBox", 46, "OnChange"), 31);
  EXPECT_EQ(CountWired("ComboBox", 46, "OnEnter"), 46);
  EXPECT_EQ(CountWired("ComboBox", 46, "OnCloseUp"), 44);
  EXPECT_EQ(CountWired("ComboBox", 46, "OnMouseLeave"), 43);
}

TEST_F(MainDesign, BuildingTheDesignRaisesNoEvent) {
  for (const auto& call : events.calls) ADD_FAILURE() << call.handler;
}

TEST_F(MainDesign, TypingIntoThePriceReachesChangeAndKeyUpWithThePriceAsSender) {
  form.Show();
  events.calls.clear();
  QTest::keyClicks(d.Edit2->LineEdit(), "12");
  std::vector<std::string> handlers;
  for (const auto& call : events.calls) {
    EXPECT_EQ(call.sender, d.Edit2) << call.handler;
    if (call.handler == "OnChange" || call.handler == "OnKeyUp") handlers.push_back(call.handler);
  }
  EXPECT_EQ(handlers, (std::vector<std::string>{"OnChange", "OnKeyUp", "OnChange", "OnKeyUp"}));
  EXPECT_EQ(d.Edit2->Text(), "12");
}

TEST_F(MainDesign, TagIsTheNumberInTheNameWithItsExceptions) {
  const struct {
    const char* name;
    int tag;
  } rows[] = {
      {"Edit36", 36},        {"Edit102", 102},         {"ComboBox22", 22},   {"ComboBox28", 1},
      {"ComboBox30", 0},     {"SpeedButton63", 63},    {"SpeedButton66", 0}, {"SpeedButton151", 151},
      {"SpeedButton2", 0},   {"SpeedButton13", 0},     {"SpeedButton121", 0}, {"DateTimePicker1", 1},
      {"DateTimePicker2", 2}, {"UpDown1", 1},          {"CheckListBox1", 1}, {"CheckBox3", 3},
      {"CheckBox4", 4},      {"Add", 1},               {"Del", 2},           {"Copy", 3},
      {"Paste", 4},          {"PageControl1", 1},      {"PageControl4", 4},  {"StringGrid3", 3},
      {"StringGrid6", 6},    {"StringGrid11", 11},     {"StringGrid12", 12}, {"Panel24", 24},
      {"Panel30", 30},       {"Panel143", 143},        {"Panel144", 144},    {"Panel183", 183},
      {"Panel184", 184},     {"Panel15", 0},           {"Panel44", 0},       {"Panel96", 0},
      {"Label71", 0},
  };
  for (const auto& row : rows) {
    TComponent* c = Find(row.name);
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_EQ(c->Tag(), row.tag) << row.name;
  }
  for (int n = 1; n <= 102; ++n) EXPECT_EQ(Find("Edit" + String::number(n))->Tag(), n) << n;
  for (int n = 1; n <= 46; ++n) {
    if (n != 28 && n != 30) {
      EXPECT_EQ(Find("ComboBox" + String::number(n))->Tag(), n) << n;
    }
  }
}

TEST_F(MainDesign, CommandBarHoldsTheEightButtonsInOrder) {
  const struct {
    TSpeedButton* button;
    const char* caption;
    const char* hint;
  } rows[] = {
      {d.SpeedButton1, "Konec", "Ukončení práce"},
      {d.SpeedButton39, "Tisk", "Tiskový výstup"},
      {d.SpeedButton64, "Načíst ze souboru", "Vymaže všechna stavající data a načte data ze souboru"},
      {d.SpeedButton63, "Uložit do souboru", "Uližení všech dat do souboru"},
      {d.SpeedButton67, "Smazat vše", "Vymaže data ze všech úloh a nastavi se na úlohu finanční leasing"},
      {d.SpeedButton40, "Parametry", "Změna kmenových dat"},
      {d.SpeedButton65, "Manuál", "Vyvolání uživatelské příručky"},
      {d.SpeedButton66, "O programu", "O programu"},
  };
  int left = -1;
  for (const auto& row : rows) {
    EXPECT_EQ(row.button->Parent(), d.ToolBar1) << row.caption;
    EXPECT_EQ(row.button->Caption(), row.caption);
    EXPECT_EQ(row.button->Hint(), row.hint);
    // The bar is 36 pixels high: a button of 37 would lose its bottom line.
    EXPECT_EQ(d.ToolBar1->Height(), 36);
    EXPECT_EQ(row.button->Height(), 36) << row.caption;
    EXPECT_GT(row.button->Left(), left) << row.caption;
    left = row.button->Left();
  }
  EXPECT_EQ(d.SpeedButton86->Caption(), "ZEP - Dorvanit verze 1.2");
  EXPECT_EQ(d.SpeedButton86->Width(), 700);
}

TEST_F(MainDesign, TextsTheHandlersRelyOn) {
  const struct {
    TControl* control;
    const char* caption;
  } captions[] = {
      {d.TabSheet1, "Finanční leasing   "},
      {d.TabSheet2, "Splátkový kalendář - úpravy"},
      {d.TabSheet4, "Varianta 1"},
      {d.TabSheet6, "Varianta 3"},
      {d.TabSheet7, "Ceny pořízení a splácení"},
      {d.TabSheet8, "Provize, subcence, polatky"},
      {d.TabSheet12, "Upřesnění  pro tiskový výstup"},
      {d.TabSheet9, "Volitelné splátky"},
      {d.TabSheet3, "Volitelný úmor"},
      {d.Panel24, "%"},
      {d.Panel143, "%"},
      {d.Panel183, "%"},
      {d.Panel29, "1 CZK = xxxx.xx CZK"},
      {d.Panel73, "   Uplatnit dotace"},
      {d.Panel211, "Dotace"},
      {d.Label71, "Začátek pl.(spl.č.)"},
      {d.Label72, "Konec pl.(spl.č.)"},
      {d.SpeedButton15, "Použít"},
      {d.SpeedButton16, "Zavřít"},
      {d.CheckBox4, "Tisknout klientskou úrokovou sazbu"},
  };
  for (const auto& row : captions) EXPECT_EQ(row.control->Caption(), row.caption) << row.caption;

  const struct {
    TControl* control;
    const char* hint;
  } hints[] = {
      {d.SpeedButton18, "Splátkový kalendář - Práce s nerovnoměrným splácením"},
      {d.SpeedButton19, "Práce s nerovnoměrným splácením"},
      {d.SpeedButton22, "Změnit parametry"},
      {d.SpeedButton26, "Práce s nerovnoměrným splácením"},
      {d.SpeedButton37, "Změnit parametry"},
      {d.SpeedButton76, "Detail odkladu DPH"},
      {d.SpeedButton12, "Kliknutím přepíná mezi procenty částkou %<>Abs"},
      {d.SpeedButton31, "Vyplní procenta akontace zadaným krokem"},
      {d.SpeedButton25, "Vyplní výchozí úr. sazbu dle prvního sloupce"},
      {d.SpeedButton153, "Výpočet odpisů"},
      {d.SpeedButton6, "Změna kurzu měny"},
      {d.SpeedButton169, "Kontextová nápověda"},
      {d.SpeedButton2, "Údaj nutný výpočet"},
      {d.SpeedButton70, ""},
      {d.SpeedButton14, "Údaj je prezentován v tiskovém výstupu"},
      {d.Edit2, "Minimální hodnota 1000"},
      {d.Edit51, "DoubleClick - výpočet odpisů"},
      {d.ComboBox22, "Změna výběru úlohy"},
      {d.UpDown1, "Kliknutím nastavíte den 1 až 31"},
      {d.PageControl2, "Výběr varianty"},
      {d.StringGrid11, "Pravým tlačítkem myši - obsluha mimořádných splátek"},
  };
  for (const auto& row : hints) EXPECT_EQ(row.control->Hint(), row.hint) << row.control->Name().toStdString();

  const struct {
    TComboBox* box;
    QStringList items;
  } lists[] = {
      {d.ComboBox22, {"Finanční lesing", "Operativní leasing", "Úvěr"}},
      {d.ComboBox26, {"Měsíční", "Čtvrtletní", "Pololetní", "Roční"}},
      {d.ComboBox20, {"Na konci periody", "Na začátku periody"}},
      {d.ComboBox24, {"Bez daně", "Snížená sazba", "Základní sazba"}},
      {d.ComboBox41, {"Placení DPH najednou v jedné splátce", "Placení DPH rozloženo ve splátkách"}},
      {d.ComboBox46,
       {"Placení po celou dobu splácení", "Placeni od splátky číslo do konce splácení",
        "Placení od začátku splácení do čísla splátky", "Placení od čísla splátky po číslo splátky"}},
      {d.ComboBox31,
       {"Vlastních zdroje =   DPH + % PC bez DPH nebo částka", "Vlastních zdroje =   DPH + % z PC včetně DPH nebo částka",
        "Vlastních zdroje =  % z PC bez DPH nebo částka", "Vlastních zdroje =  % z PC včetně  DPH nebo částka"}},
      {d.ComboBox43, {"Nultá splátka nebo akontace = % z  PC bez DPH", "Nultá splátka nebo akontace = % z  PC včetně DPH"}},
      {d.ComboBox5, {"Provize [ % ] z pořizovací ceny", "Provize z poř. ceny v měně splácení"}},
      {d.ComboBox7, {"Provize [ % ] z finanční  hodnoty", "Provize z finanční  hodnoty v měně splácení"}},
      {d.ComboBox6, {"Subvence [ % ] z pořizovací ceny", "Subvence z pořizovací ceny v měně splácení"}},
      {d.ComboBox44, {"Tisk loga A vlevo a loga B vpravo", "Tisk loga B vlevo a loga A vpravo"}},
  };
  for (const auto& row : lists) EXPECT_EQ(row.box->Items().ToQStringList(), row.items) << row.box->Name().toStdString();

  ASSERT_EQ(d.CheckListBox1->Items().Count(), 12);
  EXPECT_EQ(d.CheckListBox1->Items()[0], "Blankosměnka");
  EXPECT_EQ(d.CheckListBox1->Items()[11], "Další jištění");

  ASSERT_EQ(d.PopupMenu1->Count(), 4);
  const char* menu[] = {"Zadat mimořádnou splátku", "Zrušit mimořádnou splátku", "Kopírovat mimořádné splátky",
                        "Vložit mimořádné splátky"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.PopupMenu1->Items(i)->Caption(), menu[i]);
  EXPECT_EQ(d.SaveDialog1->DefaultExt, "dkv");
}

TEST_F(MainDesign, DesignStatesTheCodeReliesOn) {
  EXPECT_FALSE(d.TabSheet2->TabVisible());
  EXPECT_EQ(d.TabSheet2->ImageIndex(), 1);
  EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);
  EXPECT_EQ(d.PageControl2->ActivePage(), d.TabSheet4);
  EXPECT_EQ(d.PageControl4->ActivePage(), d.TabSheet7);
  for (TTabSheet* t : {d.TabSheet4, d.TabSheet5, d.TabSheet6, d.TabSheet7, d.TabSheet8, d.TabSheet10, d.TabSheet11,
                       d.TabSheet12})
    EXPECT_EQ(t->ImageIndex(), 0) << t->Name().toStdString();

  for (TControl* c : std::initializer_list<TControl*>{d.Panel96, d.Panel55, d.StringGrid4, d.StringGrid5, d.StringGrid6,
                                                       d.Edit6, d.Edit44, d.Edit47, d.CheckBox1, d.CheckBox2,
                                                       d.ComboBox29, d.Edit43, d.Edit38})
    EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
  EXPECT_TRUE(d.Panel211->Visible());
  EXPECT_TRUE(d.CheckBox3->Checked());
  EXPECT_TRUE(d.CheckBox1->Checked());
  EXPECT_FALSE(d.CheckBox2->Checked());

  // Disabled in the design: the apply button, the insurance calculators, the
  // required-data marks, the displays and the selling-price VAT of variants 2 and 3.
  for (TControl* c : std::initializer_list<TControl*>{
           d.SpeedButton15, d.SpeedButton167, d.SpeedButton168, d.SpeedButton2, d.SpeedButton13, d.SpeedButton38,
           d.SpeedButton41, d.SpeedButton3, d.SpeedButton45, d.SpeedButton7, d.SpeedButton61, d.SpeedButton4,
           d.SpeedButton57, d.SpeedButton11, d.SpeedButton62, d.SpeedButton70, d.Edit3, d.Edit4, d.Edit5, d.Edit53,
           d.Edit14, d.Edit49, d.Edit72, d.Edit25, d.Edit50, d.Edit73, d.Edit28, d.Edit70, d.Edit91, d.Edit33, d.Edit40,
           d.ComboBox19, d.ComboBox24, d.ComboBox36, d.ComboBox37})
    EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
  for (TControl* c : std::initializer_list<TControl*>{d.SpeedButton14, d.SpeedButton16, d.ComboBox15, d.ComboBox32,
                                                       d.Edit2, d.Edit13})
    EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();

  const struct {
    TComboBox* box;
    int index;
  } indexes[] = {{d.ComboBox46, 1}, {d.ComboBox22, 0}, {d.ComboBox2, 0}, {d.ComboBox3, 0}, {d.ComboBox4, 2},
                 {d.ComboBox15, 2}, {d.ComboBox19, 2}, {d.ComboBox24, 2}, {d.ComboBox32, 2}, {d.ComboBox17, 0},
                 {d.ComboBox40, 0}, {d.ComboBox5, 1}, {d.ComboBox43, 0}, {d.ComboBox44, 0},
                 {d.ComboBox8, 2},  {d.ComboBox9, 2}};
  for (const auto& row : indexes) EXPECT_EQ(row.box->ItemIndex(), row.index) << row.box->Name().toStdString();

  const struct {
    TEdit* edit;
    const char* text;
  } texts[] = {{d.Edit46, "4"},  {d.Edit37, "5"},  {d.Edit65, "5"},  {d.Edit88, "5"},  {d.Edit94, "5"},
               {d.Edit96, "5"},  {d.Edit26, "0"},  {d.Edit75, "0"},  {d.Edit54, "0"},  {d.Edit77, "0"},
               {d.Edit6, "1"},   {d.Edit44, "200"}, {d.Edit47, "1"}, {d.Edit53, "Edit53"}, {d.Edit2, ""}};
  for (const auto& row : texts) EXPECT_EQ(row.edit->Text(), row.text) << row.edit->Name().toStdString();
  EXPECT_EQ(d.Edit1->MaxLength(), 85);
  EXPECT_TRUE(d.Edit47->ReadOnly());

  EXPECT_EQ(d.UpDown2->Associate(), d.Edit44);
  EXPECT_EQ(d.UpDown2->Position(), 200);
  EXPECT_EQ(d.UpDown2->Max(), 400);
  EXPECT_EQ(d.UpDown2->Increment(), 25);
  EXPECT_EQ(d.UpDown1->Associate(), d.Edit47);
  EXPECT_EQ(d.UpDown1->Min(), 1);
  EXPECT_EQ(d.UpDown1->Max(), 31);
  EXPECT_EQ(d.UpDown1->Position(), 1);
}

TEST_F(MainDesign, GridsAndTablesHaveTheirDesignedGeometry) {
  EXPECT_EQ(form.ClientWidth(), 1055);
  EXPECT_EQ(form.ClientHeight(), 723);
  const int widths[] = {238, 70, 130, 130, 130, 130, 130};
  for (TStringGrid* g : {d.StringGrid1, d.StringGrid2, d.StringGrid3}) {
    EXPECT_EQ(g->ColCount(), 7);
    EXPECT_EQ(g->RowCount(), 13);
    EXPECT_EQ(g->FixedCols(), 2);
    EXPECT_EQ(g->FixedRows(), 0);
    EXPECT_EQ(g->DefaultRowHeight(), 17);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g->ColWidths(c), widths[c]) << g->Name().toStdString() << " column " << c;
  }
  for (TStringGrid* g : {d.StringGrid11, d.StringGrid12}) {
    EXPECT_EQ(g->ColCount(), 10);
    EXPECT_EQ(g->RowCount(), 60);
    EXPECT_EQ(g->FixedCols(), 1);
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->DefaultColWidth(), 100);
    EXPECT_EQ(g->DefaultRowHeight(), 15);
    EXPECT_TRUE(g->Options() & goRangeSelect);
    EXPECT_EQ(g->PopupMenu(), d.PopupMenu1);
  }
  EXPECT_EQ(d.StringGrid12->Parent(), d.TabSheet9);
  EXPECT_EQ(d.StringGrid11->Parent(), d.TabSheet3);

  // The input tables line up their alternatives with the result grid's columns.
  auto* table2 = Get<TGridPanel>("VariantTable2");
  for (TGridPanel* t : {d.Panel98, table2}) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ColumnCount(), 9);
    EXPECT_EQ(t->RowCount(), 3);
    EXPECT_EQ(t->CellRect(2, 0), QRect(310, 0, 130, 20));
    EXPECT_EQ(t->CellRect(8, 2), QRect(1010, 40, 100, 20));
  }
  EXPECT_EQ(d.Edit57->Left(), table2->CellRect(3, 0).left());  // "Ak2" of variant 2
  EXPECT_EQ(d.Edit55->Left(), table2->CellRect(6, 0).left());  // "Ak5" of variant 2
  EXPECT_EQ(d.Edit60->Left(), table2->CellRect(6, 1).left());  // "Vus5" of variant 2

  ASSERT_EQ(d.ImageList1->Count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(d.ImageList1->Image(i).size(), QSize(16, 16));
  EXPECT_NE(d.ImageList1->Image(0), d.ImageList1->Image(1));
  EXPECT_EQ(d.PageControl2->Images(), d.ImageList1);
  EXPECT_EQ(d.PageControl4->Images(), d.ImageList1);
  for (TPageControl* pc : {d.PageControl1, d.PageControl2, d.PageControl3, d.PageControl4}) EXPECT_TRUE(pc->OwnerDraw());
}

TEST_F(MainDesign, EveryRegisteredInputExistsWithItsClass) {
  std::vector<int> edits;
  for (int n = 1; n <= 32; ++n) edits.push_back(n);
  for (int n : {37, 38, 42, 43, 46}) edits.push_back(n);
  for (int n = 48; n <= 96; ++n) edits.push_back(n);
  for (int n : {100, 101, 102}) edits.push_back(n);
  std::vector<int> combos;
  for (int n = 1; n <= 46; ++n)
    if (n != 22 && n != 36 && n != 37 && n != 44) combos.push_back(n);
  ASSERT_EQ(edits.size() + combos.size() + 4, 135u);

  for (int n : edits) EXPECT_EQ(Find("Edit" + String::number(n))->ClassName(), "TEdit") << n;
  for (int n : combos) EXPECT_EQ(Find("ComboBox" + String::number(n))->ClassName(), "TComboBox") << n;
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Find("CheckBox" + String::number(n))->ClassName(), "TCheckBox") << n;

  // Each design member names the control the form finds under that name.
  const struct {
    TComponent* member;
    const char* name;
  } members[] = {{d.Edit17, "Edit17"},           {d.ComboBox46, "ComboBox46"},   {d.SpeedButton170, "SpeedButton170"},
                 {d.Panel226, "Panel226"},       {d.Label67, "Label67"},         {d.StringGrid12, "StringGrid12"},
                 {d.TabSheet12, "TabSheet12"},   {d.PageControl3, "PageControl3"}, {d.GridPanel3, "GridPanel3"},
                 {d.Panel98, "Panel98"},         {d.UpDown2, "UpDown2"},         {d.ProgressBar2, "ProgressBar2"},
                 {d.Image3, "Image3"},           {d.ToolBar2, "ToolBar2"},       {d.StatusBar2, "StatusBar2"},
                 {d.DateTimePicker2, "DateTimePicker2"}, {d.CheckListBox1, "CheckListBox1"}};
  for (const auto& row : members) EXPECT_EQ(Find(row.name), row.member) << row.name;
  for (const char* name : {"ImageList1", "SaveDialog1", "OpenDialog1", "PopupMenu1"}) EXPECT_NE(Find(name), nullptr) << name;
}

// The started window as each task shows it.
class TaskView : public EngineTest {
 protected:
  void SetUp() override {
    UseParamFile();
    Start();
  }

  // Every control on screen whose rectangle leaves the control that holds it:
  // a part of it, or all of it, cannot be seen.
  std::vector<std::string> ControlsOutsideTheirParent() {
    std::vector<std::string> outside;
    for (int i = 0; i < Form().ComponentCount(); ++i) {
      auto* c = dynamic_cast<TControl*>(Form().Components(i));
      if (!c || c == &Form() || !c->Widget()->isVisible() || c->Widget()->isWindow()) continue;
      const QWidget* parent = c->Widget()->parentWidget();
      const QRect r = c->Widget()->geometry();
      if (parent->rect().contains(r)) continue;
      outside.push_back(c->Name().toStdString() + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) +
                        " size " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + " in " +
                        parent->objectName().toStdString() + " of " + std::to_string(parent->width()) + "x" +
                        std::to_string(parent->height()));
    }
    return outside;
  }
};

TEST_F(TaskView, EveryControlOnScreenLiesInsideItsParentInEveryTaskAndPage) {
  TPageControl& inputs = C<TPageControl>("PageControl4");
  TPageControl& variants = C<TPageControl>("PageControl2");
  TPageControl& pages = C<TPageControl>("PageControl1");
  Type("Edit2", "120000");
  for (int task : {TASK_FL, TASK_OL, TASK_UV}) {
    {
      ScriptedDialogs d;
      // Each task's own variants are filled by hand below.
      if (task != TASK_FL) d.ExpectMessageContaining("Převzít data variant", mrNo);
      Choose("ComboBox22", task);
    }
    ASSERT_EQ(Form().Task, task);
    for (int page = 0; page < inputs.PageCount(); ++page) {
      for (int variant = 0; variant < variants.PageCount(); ++variant) {
        inputs.SetActivePageIndex(page);
        variants.SetActivePageIndex(variant);
        QApplication::processEvents();
        EXPECT_EQ(ControlsOutsideTheirParent(), std::vector<std::string>())
            << "task " << task << ", input page " << page << ", variant " << variant + 1;
      }
    }
    // The schedule-editing page of a computed alternative.
    variants.SetActivePageIndex(0);
    Type("Edit13", "12");
    Type("Edit15", "10");
    Type("Edit20", "8");
    ASSERT_TRUE(C<TSpeedButton>("SpeedButton18").Enabled()) << "task " << task;
    Click("SpeedButton18");
    ASSERT_EQ(pages.ActivePage(), &C<TTabSheet>("TabSheet2"));
    QApplication::processEvents();
    EXPECT_EQ(ControlsOutsideTheirParent(), std::vector<std::string>()) << "task " << task << ", schedule page";
    ClickAt(pages.Widget(), pages.TabRect(0).center());  // back to the inputs by their tab
    ASSERT_EQ(pages.ActivePageIndex(), 0) << "task " << task;
  }
}

TEST_F(TaskView, CreditShowsItsReferenceRateAndDurationInsideTheParameterPanel) {
  Choose("ComboBox22", TASK_UV);
  // The credit reports print the reference rate: its box must be there to set it.
  for (const char* name : {"ComboBox33", "ComboBox34", "ComboBox35", "Edit14", "Edit49", "Edit72"}) {
    TControl& c = C<TControl>(name);
    const QWidget* panel = c.Widget()->parentWidget();
    EXPECT_EQ(panel->height(), 78) << name;
    EXPECT_LE(c.Top() + c.Height(), panel->height()) << name;
    EXPECT_GE(c.Top(), 0) << name;
  }
}

// Contrast ratio of two colours after the accessibility guidelines (WCAG 2):
// relative luminance of the linearised sRGB channels, (lighter + 0.05) / (darker + 0.05).
double ContrastRatio(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ContrastRatioTest, KnownPairs) {
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
  // #767676 on white is the lightest grey that passes 4.5:1.
  EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

TEST_F(TaskView, ReadOnlyFiguresAreDrawnInAReadableContrast) {
  Type("Edit2", "250000");
  Type("Edit13", "36");
  // The derived prices, the client rates, the durations and the lease terms, of every variant.
  const char* const figures[] = {"Edit3",  "Edit4",  "Edit5",  "Edit14", "Edit49", "Edit72", "Edit25", "Edit50",
                                 "Edit73", "Edit28", "Edit32", "Edit66", "Edit70", "Edit89", "Edit93", "Edit53"};
  for (const char* name : figures) {
    QLineEdit* e = C<TEdit>(name).LineEdit();
    ASSERT_FALSE(e->isEnabled()) << name;
    const QPalette p = e->palette();
    EXPECT_GE(ContrastRatio(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base)),
              4.5)
        << name;
  }
  // And on screen: the darkest pixel of the figure against the edit's background.
  QLineEdit* price = C<TEdit>("Edit3").LineEdit();
  ASSERT_FALSE(price->text().isEmpty());
  const QImage shot = price->grab().toImage();
  const QColor background = shot.pixelColor(shot.width() - 4, shot.height() / 2);
  QColor darkest = background;
  for (int y = 3; y < shot.height() - 3; ++y)
    for (int x = 3; x < shot.width() - 3; ++x)
      if (shot.pixelColor(x, y).lightness() < darkest.lightness()) darkest = shot.pixelColor(x, y);
  EXPECT_GE(ContrastRatio(darkest, background), 4.5) << darkest.name().toStdString() << " on "
                                                     << background.name().toStdString();
}

TEST_F(TaskView, TheGreenFrameShowsAroundTheWholeWindow) {
  QApplication::processEvents();
  const QImage shot = Form().Widget()->grab().toImage();
  const QColor green(0, 128, 0);
  const int w = shot.width(), h = shot.height();
  ASSERT_EQ(w, 1055);
  ASSERT_EQ(h, 723);
  // Both pixels of the frame on each side, the title strip, the pages and the bottom edge alike.
  const QPoint frame[] = {{0, h / 2}, {1, h / 2}, {w - 1, h / 2}, {w - 2, h / 2}, {w / 2, 0},
                          {w / 2, 1}, {w / 2, h - 1}, {w / 2, h - 2}, {0, 20}, {w - 1, 100}};
  for (const QPoint& at : frame)
    EXPECT_EQ(shot.pixelColor(at), green) << at.x() << "," << at.y();
  // The frame is only 2 pixels wide.
  EXPECT_NE(shot.pixelColor(3, h / 2), green);
  EXPECT_NE(shot.pixelColor(w / 2, 3), green);
}

TEST_F(TaskView, AVariantGridShowsNoSelectionUntilTheUserPicksACell) {
  for (int variant = 0; variant < 3; ++variant) {
    TStringGrid& grid = *Form().VariantGrids[variant];
    C<TPageControl>("PageControl2").SetActivePageIndex(variant);
    QApplication::processEvents();
    EXPECT_EQ(grid.Selection().Left, -1);
    auto* view = static_cast<QAbstractScrollArea*>(grid.Widget());
    // The picture of one cell; the rows below the first are empty before any result.
    auto cell = [&](int col, int row) { return view->viewport()->grab().toImage().copy(grid.CellRect(col, row)); };
    for (int row = 1; row < 4; ++row)
      for (int col = 2; col <= 5; ++col)
        EXPECT_EQ(cell(col, row), cell(6, row)) << "variant " << variant + 1 << ", cell " << col << "," << row;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, grid.CellRect(4, 2).center());
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_NE(cell(4, 2), cell(6, 2)) << "the cell the user picked is marked";
    EXPECT_EQ(cell(2, 1), cell(6, 1));
  }
  // "Smazat vše" starts afresh: no grid keeps the cell picked before.
  Click("SpeedButton67");
  for (TStringGrid* grid : Form().VariantGrids) EXPECT_EQ(grid->Selection().Left, -1) << grid->Name().toStdString();
}

TEST_F(TaskView, WithTheScheduleOpenTheRemainingCommandsStandPackedFromTheLeft) {
  auto lefts = [&](std::initializer_list<const char*> buttons) {
    std::vector<int> x;
    for (const char* b : buttons) x.push_back(C<TSpeedButton>(b).Left());
    return x;
  };
  const std::vector<int> designed = lefts({"SpeedButton1", "SpeedButton39", "SpeedButton64", "SpeedButton63",
                                           "SpeedButton67", "SpeedButton40", "SpeedButton65", "SpeedButton66"});
  // 12 monthly instalments of 120000 with 10 % down at 10 %: the first alternative computes.
  Type("Edit2", "120000");
  Type("Edit13", "12");
  Type("Edit15", "10");
  Type("Edit20", "10");
  ASSERT_TRUE(C<TSpeedButton>("SpeedButton18").Enabled());
  Click("SpeedButton18");
  ASSERT_EQ(C<TPageControl>("PageControl1").ActivePage(), &C<TTabSheet>("TabSheet2"));
  TSpeedButton& print = C<TSpeedButton>("SpeedButton39");
  TSpeedButton& manual = C<TSpeedButton>("SpeedButton65");
  TSpeedButton& about = C<TSpeedButton>("SpeedButton66");
  EXPECT_EQ(print.Left(), 0);
  EXPECT_EQ(manual.Left(), print.Left() + print.Width() + 2);
  EXPECT_EQ(about.Left(), manual.Left() + manual.Width() + 2);
  // Back on the calculation page every button stands where it was designed.
  TPageControl& pages = C<TPageControl>("PageControl1");
  const QPoint tab = pages.TabRect(0).center();
  QWidget* strip = pages.Widget()->childAt(tab);
  ASSERT_NE(strip, nullptr);
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(pages.Widget(), tab));
  ASSERT_EQ(pages.ActivePage(), &C<TTabSheet>("TabSheet1"));
  EXPECT_EQ(lefts({"SpeedButton1", "SpeedButton39", "SpeedButton64", "SpeedButton63", "SpeedButton67",
                   "SpeedButton40", "SpeedButton65", "SpeedButton66"}),
            designed);
}

// The desktop's own dialogs speak the language of the rest of the program.
class CzechDesktopTest : public EngineTest {};

TEST_F(CzechDesktopTest, CalendarAndFileDialogsAreCzechAndDatesKeepTheirFormat) {
  UseParamFile();
  const CzechDesktop czech;
  ASSERT_TRUE(czech.Translated()) << "Qt's Czech translations are missing";
  Start();
  TDateTimePicker& handover = C<TDateTimePicker>("DateTimePicker1");
  handover.SetDate(EncodeDate(2026, 12, 29));
  EXPECT_EQ(handover.DateEdit()->text(), "29.12.2026");
  QCalendarWidget* calendar = handover.DateEdit()->calendarWidget();
  calendar->setSelectedDate(QDate(2026, 12, 29));
  calendar->setCurrentPage(2026, 12);
  QStringList buttons;
  for (QToolButton* b : calendar->findChildren<QToolButton*>()) buttons << b->text();
  EXPECT_TRUE(buttons.contains("prosinec")) << buttons.join("|").toStdString();
  const QString monday = calendar->locale().dayName(1, QLocale::ShortFormat);
  EXPECT_EQ(monday, "po");

  QFileDialog files(nullptr, "Uložit", QDir::tempPath(), "DKV files (*.dkv)");
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.setAcceptMode(QFileDialog::AcceptSave);
  QStringList texts;
  for (QPushButton* b : files.findChildren<QPushButton*>()) texts << b->text();
  for (QLabel* l : files.findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains("Zrušit")) << texts.join("|").toStdString();
  EXPECT_FALSE(texts.contains("Cancel")) << texts.join("|").toStdString();
  EXPECT_FALSE(texts.contains("File &name:")) << texts.join("|").toStdString();
}

}  // namespace
