#include "util/objgui.h"

#include "platform/gui/controls.h"
#include "platform/gui/forms.h"
#include "support/scripted_dialogs.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A shown form with one control of each kind the registry handles.
class Inputs : public testing::Test {
 protected:
  void SetUp() override {
    edit_ = Make<TEdit>("Edit2");
    other_ = Make<TEdit>("Edit3");
    combo_ = Make<TComboBox>("ComboBox1");
    for (const char* item : {"měsíčně", "čtvrtletně", "ročně"}) combo_->Items().Add(String::fromUtf8(item));
    check_ = Make<TCheckBox>("CheckBox1");
    check_->SetCaption("DPH");
    picker_ = Make<TDateTimePicker>("DateTimePicker1");
    label_ = Make<TLabel>("Label1");
    button_ = Make<TSpeedButton>("SpeedButton63");
    form_.Show();
  }
  template <class T>
  T* Make(const char* name) {
    T* c = new T(&form_);
    c->SetParent(&form_);
    c->SetName(name);
    return c;
  }
  void TypeInto(TEdit* e, const String& keys) { QTest::keyClicks(e->LineEdit(), keys); }

  ScriptedDialogs dialogs_;
  TForm form_{nullptr};
  TEdit* edit_;
  TEdit* other_;
  TComboBox* combo_;
  TCheckBox* check_;
  TDateTimePicker* picker_;
  TLabel* label_;
  TSpeedButton* button_;
  GUIMAN registry_;
};

using Registration = Inputs;

TEST_F(Registration, TheSameKeyInAnotherGroupIsNoDuplicate) {
  EXPECT_EQ(registry_.Register(INPUTGROUP_VARIANT1, edit_, "PcMp", EDITCLASS_NORMAL, 0, 0), 1);
  EXPECT_EQ(registry_.Register(INPUTGROUP_COMMON, other_, "PcMp", EDITCLASS_NORMAL, 0, 0), 1);
  EXPECT_EQ(registry_.GetError(), 0);
  EXPECT_EQ(registry_.Entries.size(), 6u);
  for (int g = 1; g < 5; ++g) EXPECT_TRUE(registry_.Entries[size_t(g)].empty()) << g;

  dialogs_.ExpectMessage(DialogKind::MessageDlg, "Duplicity Identifer PcMp in group 5", mrOk, mtWarning, mbOK);
  EXPECT_EQ(registry_.Register(INPUTGROUP_COMMON, combo_, "PcMp", EDITCLASS_NORMAL, 0, 0), 0);
  EXPECT_EQ(registry_.GetError(), 1);
  EXPECT_EQ(registry_.Entries[INPUTGROUP_COMMON].size(), 1u);
}

TEST_F(Registration, OneControlUnderTwoKeysIsRefusedByName) {
  struct Case {
    TControl* control;
    const char* message;
  };
  registry_.Register(INPUTGROUP_COMMON, edit_, "A", EDITCLASS_NORMAL, 0, 0);
  registry_.Register(INPUTGROUP_COMMON, button_, "B", EDITCLASS_NORMAL, 0, 0);
  registry_.Register(INPUTGROUP_COMMON, label_, "C", EDITCLASS_NORMAL, 0, 0);
  const Case cases[] = {
      {edit_, "Duplicity Object TEdit - Edit2"},
      {button_, "Duplicity Object TSpeedButton - SpeedButton63"},
      {label_, "Duplicity Object TLabel - "},  // only the input and button classes are named
  };
  for (const Case& c : cases) {
    dialogs_.ExpectMessage(DialogKind::MessageDlg, c.message, mrOk, mtWarning, mbOK);
    EXPECT_EQ(registry_.Register(INPUTGROUP_VARIANT2, c.control, "Other", EDITCLASS_NORMAL, 0, 0), 0);
  }
}

TEST_F(Registration, DuplicateModes) {
  registry_.DuplicateMode = DUPCHECK_ALL;
  registry_.Register(INPUTGROUP_VARIANT1, edit_, "Ak1", EDITCLASS_NORMAL, 0, 0);
  dialogs_.ExpectMessage(DialogKind::MessageDlg, "Duplicity Identifer Ak1 in group 2", mrOk, mtWarning, mbOK);
  EXPECT_EQ(registry_.Register(INPUTGROUP_VARIANT3, other_, "Ak1", EDITCLASS_NORMAL, 0, 0), 0);
  EXPECT_TRUE(dialogs_.AllMet());

  registry_.DuplicateMode = DUPCHECK_OFF;
  EXPECT_EQ(registry_.Register(INPUTGROUP_VARIANT1, edit_, "Ak1", EDITCLASS_NORMAL, 0, 0), 1);
}

TEST_F(Registration, ANegativeGroupRaisesTheRangeError) {
  EXPECT_THROW(registry_.Register(-1, edit_, "X", EDITCLASS_NORMAL, 0, 0), ERangeError);
}

TEST_F(Registration, LookupsByKeyAndPosition) {
  edit_->SetText("1");
  other_->SetText("2");
  registry_.Register(INPUTGROUP_VARIANT1, edit_, "Ak1", EDITCLASS_NORMAL, 1, 2);
  registry_.Register(INPUTGROUP_VARIANT1, other_, "Ak2", EDITCLASS_NORMAL, 1, 2);
  registry_.Register(INPUTGROUP_COMMON, check_, "DphFl", EDITCLASS_NORMAL, 0, 0);

  EXPECT_EQ(registry_.GetTextAt(INPUTGROUP_VARIANT1, 1, 2), "1");  // the earlier of two at one place
  EXPECT_EQ(registry_.GetText("Ak2", INPUTGROUP_VARIANT1), "2");
  EXPECT_EQ(registry_.GetError(), 0);

  struct Miss {
    const char* key;
    int group;
  };
  for (Miss m : {Miss{"ak1", 0}, Miss{"Ak1", 1}, Miss{"Ak1", 3}, Miss{"Ak1", 6}, Miss{"Ak1", -1}}) {
    EXPECT_EQ(registry_.GetText(m.key, m.group), "Error") << m.key << " " << m.group;
    EXPECT_EQ(registry_.GetError(), 1) << m.key << " " << m.group;
    EXPECT_EQ(registry_.GetText("Ak1", 0), "1");
    EXPECT_EQ(registry_.GetError(), 0);
  }
  for (int group : {3, 6, -1}) {
    EXPECT_EQ(registry_.GetNumberAt(group, 1, 2), 0.0);
    EXPECT_EQ(registry_.GetError(), 1) << group;
  }
  EXPECT_EQ(registry_.SetTextAt(INPUTGROUP_VARIANT1, 9, 9, "x"), 0);
  EXPECT_EQ(registry_.GetError(), 1);
}

using Values = Inputs;

TEST_F(Values, WhatTheUserTypesReadsAsANumber) {
  registry_.Register(INPUTGROUP_COMMON, edit_, "PcMp", EDITCLASS_NORMAL, 0, 0);
  EXPECT_EQ(registry_.GetNumber("PcMp", INPUTGROUP_COMMON), 0.0);  // empty: a failure without a message
  EXPECT_EQ(registry_.GetError(), 1);

  TypeInto(edit_, "1 234,5");
  EXPECT_DOUBLE_EQ(registry_.GetNumber("PcMp", INPUTGROUP_COMMON), 1234.5);
  EXPECT_EQ(registry_.GetError(), 0);

  TypeInto(edit_, "x");
  dialogs_.ExpectMessageContaining("NENÍ TO PLATNÝ ZÁPIS PRO ČÍSLO !");
  EXPECT_EQ(registry_.GetNumber("PcMp", INPUTGROUP_COMMON), 0.0);
  EXPECT_EQ(registry_.GetError(), 1);

  edit_->SetText("Error");
  EXPECT_EQ(registry_.GetText("PcMp", INPUTGROUP_COMMON), "Error");
  EXPECT_EQ(registry_.GetError(), 1);
}

TEST_F(Values, WritingAnEditFormatsTheNumberAndRaisesItsChangeEvent) {
  registry_.Register(INPUTGROUP_COMMON, edit_, "PcMp", EDITCLASS_NORMAL, 0, 0);
  QStringList changes;
  edit_->OnChange = [&](TObject*) { changes << edit_->Text(); };
  struct Case {
    QChar mark;
    int grouping;
    const char* text;
  };
  for (Case c : {Case{',', 1, "1 234,50"}, Case{',', 0, "1234,50"}, Case{'.', 1, "1 234.50"}}) {
    const QChar saved = FormatSettings.DecimalSeparator;
    FormatSettings.DecimalSeparator = c.mark;
    EXPECT_EQ(registry_.SetNumber("PcMp", INPUTGROUP_COMMON, 1234.5, "%.2lf", c.grouping), 1);
    FormatSettings.DecimalSeparator = saved;
    EXPECT_EQ(edit_->Text(), c.text);
  }
  EXPECT_EQ(changes, QStringList({"1 234,50", "1234,50", "1 234.50"}));
  EXPECT_EQ(registry_.SetText("PcMp", INPUTGROUP_COMMON, "abc"), 1);
  EXPECT_EQ(edit_->Text(), "abc");
}

TEST_F(Values, AChoiceBoxTakesOnlyAnExistingItem) {
  registry_.Register(INPUTGROUP_VARIANT1, combo_, "Perioda", EDITCLASS_NORMAL, 0, 0);
  EXPECT_EQ(registry_.GetNumber("Perioda", 0), -1.0);
  EXPECT_EQ(registry_.SetNumber("Perioda", 0, 2.9, "%.0lf", 1), 1);
  EXPECT_EQ(combo_->ItemIndex(), 2);
  EXPECT_EQ(registry_.GetNumber("Perioda", 0), 2.0);
  EXPECT_EQ(registry_.GetText("Perioda", 0), String::fromUtf8("ročně"));
  const double refused[] = {3, -1, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN()};
  for (double v : refused) {
    EXPECT_EQ(registry_.SetNumber("Perioda", 0, v, "%.0lf", 1), 0) << v;
    EXPECT_EQ(registry_.GetError(), 1) << v;
    EXPECT_EQ(combo_->ItemIndex(), 2) << v;
  }
  EXPECT_EQ(registry_.SetNumber("Perioda", 0, -0.5, "%.0lf", 1), 1);  // truncated to 0
  EXPECT_EQ(combo_->ItemIndex(), 0);
  EXPECT_EQ(registry_.SetText("Perioda", 0, String::fromUtf8("ročně")), 1);
  EXPECT_EQ(combo_->ItemIndex(), 0);
}

TEST_F(Values, ACheckBoxTakesZeroOrOne) {
  registry_.Register(INPUTGROUP_COMMON, check_, "DphFl", EDITCLASS_NORMAL, 0, 0);
  EXPECT_EQ(registry_.SetNumber("DphFl", INPUTGROUP_COMMON, 1, "%.0lf", 0), 1);
  EXPECT_TRUE(check_->Checked());
  EXPECT_EQ(registry_.GetNumber("DphFl", INPUTGROUP_COMMON), 1.0);
  EXPECT_EQ(registry_.SetNumber("DphFl", INPUTGROUP_COMMON, 2, "%.0lf", 0), 0);
  EXPECT_EQ(registry_.GetError(), 1);
  EXPECT_TRUE(check_->Checked());
  EXPECT_EQ(registry_.SetNumber("DphFl", INPUTGROUP_COMMON, 0.7, "%.0lf", 0), 1);
  EXPECT_FALSE(check_->Checked());
  EXPECT_EQ(registry_.SetText("DphFl", INPUTGROUP_COMMON, "1"), 1);
  EXPECT_FALSE(check_->Checked());
  EXPECT_EQ(registry_.GetText("DphFl", INPUTGROUP_COMMON), "DPH");
}

TEST_F(Values, ADatePickerReadsAndWritesDayMonthYear) {
  registry_.Register(INPUTGROUP_COMMON, picker_, "DatPred", EDITCLASS_NORMAL, 0, 0);
  picker_->SetDate(EncodeDate(2024, 3, 5));
  EXPECT_EQ(registry_.GetText("DatPred", INPUTGROUP_COMMON), "05.03.2024");
  EXPECT_EQ(registry_.GetNumber("DatPred", INPUTGROUP_COMMON), 0.0);
  EXPECT_EQ(registry_.SetText("DatPred", INPUTGROUP_COMMON, "2024-12-31"), 1);
  EXPECT_EQ(picker_->Date(), EncodeDate(2024, 12, 31));
  EXPECT_EQ(registry_.SetNumber("DatPred", INPUTGROUP_COMMON, 5, "%.0lf", 0), 1);
  EXPECT_EQ(picker_->Date(), EncodeDate(2024, 12, 31));
  EXPECT_THROW(registry_.SetText("DatPred", INPUTGROUP_COMMON, "31.2.2024"), EConvertError);
}

TEST_F(Values, AnotherControlIsFoundButHoldsNoValue) {
  registry_.Register(INPUTGROUP_COMMON, label_, "Lbl", EDITCLASS_NORMAL, 0, 0);
  EXPECT_EQ(registry_.GetText("Lbl", INPUTGROUP_COMMON), "");
  EXPECT_EQ(registry_.GetError(), 0);
  EXPECT_EQ(registry_.SetNumber("Lbl", INPUTGROUP_COMMON, 1, "%.0lf", 0), 1);
}

using EditStates = Inputs;

TEST_F(EditStates, TheDefaultColourTable) {
  EXPECT_EQ(registry_.Colors[0], 0x00FFFFFFu);
  EXPECT_EQ(registry_.Colors[1], 0x00F0CAA6u);
  EXPECT_EQ(registry_.Colors[6], 0xFF00001Cu);
  EXPECT_EQ(registry_.Colors[7], 0x00CFFEFDu);
  EXPECT_EQ(registry_.Colors[8], 0x00AADAFDu);
  EXPECT_EQ(registry_.Colors[13], 0x00000080u);
  for (int i = 14; i < GUIMAN_COLORS; ++i) EXPECT_EQ(registry_.Colors[i], 0u) << i;
}

TEST_F(EditStates, ModesUnlockTheirClassesInTheirColours) {
  struct Case {
    int editClass;
    int mode;
    bool editable;
    int color;
  };
  const Case cases[] = {
      {EDITCLASS_NORMAL, EDITMODE_NORMAL, true, 7},       {EDITCLASS_HIGHLIGHT, EDITMODE_NORMAL, true, 8},
      {EDITCLASS_EXT_NORMAL, EDITMODE_NORMAL, false, 6},  {EDITCLASS_EXT_HIGHLIGHT, EDITMODE_NORMAL, false, 6},
      {EDITCLASS_EXT_NORMAL, EDITMODE_EXTENDED, true, 7}, {EDITCLASS_EXT_HIGHLIGHT, EDITMODE_EXTENDED, true, 8},
      {EDITCLASS_NORMAL, EDITMODE_EXTENDED, true, 7},     {EDITCLASS_NORMAL, EDITMODE_LOCKED, false, 6},
      {EDITCLASS_HIGHLIGHT, 7, false, 6},                 {9, EDITMODE_EXTENDED, false, 6},
  };
  for (const Case& c : cases) {
    GUIMAN registry;
    registry.Register(INPUTGROUP_COMMON, edit_, "E", c.editClass, 0, 0);
    registry.Register(INPUTGROUP_COMMON, combo_, "C", c.editClass, 0, 0);
    registry.ApplyGroupEditState(c.mode, INPUTGROUP_COMMON, -1);
    EXPECT_EQ(!edit_->ReadOnly(), c.editable) << c.editClass << " " << c.mode;
    EXPECT_EQ(combo_->Enabled(), c.editable) << c.editClass << " " << c.mode;
    EXPECT_EQ(edit_->Color(), registry.Colors[c.color]) << c.editClass << " " << c.mode;
    EXPECT_EQ(combo_->Color(), registry.Colors[c.color]) << c.editClass << " " << c.mode;
  }
}

TEST_F(EditStates, ALockedEditRefusesTheUsersTyping) {
  registry_.Register(INPUTGROUP_VARIANT1, edit_, "NumSpl", EDITCLASS_EXT_NORMAL, 0, 0);
  registry_.ApplyGroupEditState(EDITMODE_NORMAL, INPUTGROUP_VARIANT1, -1);
  TypeInto(edit_, "36");
  EXPECT_EQ(edit_->Text(), "");
  registry_.ApplyGroupEditState(EDITMODE_EXTENDED, INPUTGROUP_VARIANT1, -1);
  TypeInto(edit_, "36");
  EXPECT_EQ(edit_->Text(), "36");
}

TEST_F(EditStates, DisabledEditsStayLockedHiddenControlsAreLeftAlone) {
  edit_->SetEnabled(false);
  combo_->SetEnabled(false);
  check_->SetVisible(false);
  check_->SetEnabled(false);
  check_->SetColor(clRed);
  registry_.Register(INPUTGROUP_COMMON, edit_, "E", EDITCLASS_HIGHLIGHT, 0, 0);
  registry_.Register(INPUTGROUP_COMMON, combo_, "C", EDITCLASS_HIGHLIGHT, 0, 0);
  registry_.Register(INPUTGROUP_COMMON, check_, "K", EDITCLASS_HIGHLIGHT, 0, 0);
  registry_.Register(INPUTGROUP_COMMON, label_, "L", EDITCLASS_HIGHLIGHT, 0, 0);
  label_->SetColor(clRed);
  for (int mode : {EDITMODE_NORMAL, EDITMODE_EXTENDED}) {
    registry_.ApplyGroupEditState(mode, INPUTGROUP_COMMON, -1);
    EXPECT_TRUE(edit_->ReadOnly());
    EXPECT_EQ(edit_->Color(), registry_.Colors[6]);
    EXPECT_TRUE(combo_->Enabled());
    EXPECT_EQ(combo_->Color(), registry_.Colors[8]);
    EXPECT_FALSE(check_->Enabled());
    EXPECT_EQ(check_->Color(), clRed);
    EXPECT_EQ(label_->Color(), clRed);
  }
}

TEST_F(EditStates, OnlyTheGivenLineAndAnExistingGroup) {
  registry_.Register(INPUTGROUP_VARIANT1, edit_, "Ak1", EDITCLASS_NORMAL, 1, 1);
  registry_.Register(INPUTGROUP_VARIANT1, other_, "Vus1", EDITCLASS_NORMAL, 2, 1);
  registry_.ApplyGroupEditState(EDITMODE_LOCKED, INPUTGROUP_VARIANT1, 2);
  EXPECT_FALSE(edit_->ReadOnly());
  EXPECT_TRUE(other_->ReadOnly());
  EXPECT_THROW(registry_.ApplyGroupEditState(EDITMODE_NORMAL, 1, -1), ERangeError);
  EXPECT_THROW(registry_.ApplyGroupEditState(EDITMODE_NORMAL, -1, -1), ERangeError);
}

TEST_F(EditStates, SetColorChangesTheNextPassAndStaysInTheTable) {
  registry_.Register(INPUTGROUP_COMMON, edit_, "E", EDITCLASS_HIGHLIGHT, 0, 0);
  registry_.SetColor(8, "0xff180000");
  registry_.ApplyGroupEditState(EDITMODE_NORMAL, INPUTGROUP_COMMON, -1);
  EXPECT_EQ(edit_->Color(), 0xFF000018u);

  TColor before[GUIMAN_COLORS];
  std::copy(std::begin(registry_.Colors), std::end(registry_.Colors), before);
  registry_.SetColor(20, "0x00000001");
  registry_.SetColor(-1, "0x00000001");
  registry_.SetColor(1000000, "0x00000001");
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(registry_.Colors)));
  registry_.SetColor(19, "0x00010203");
  EXPECT_EQ(registry_.Colors[19], 0x00030201u);
  EXPECT_THROW(registry_.SetColor(3, "0xZZ"), EConvertError);
}

TEST_F(EditStates, SetControlColorPaintsOnlyWhatTheUserCanEdit) {
  other_->SetReadOnly(true);
  other_->SetColor(clRed);
  EXPECT_EQ(registry_.SetControlColor(other_, "0x00FFFF80"), 0);
  EXPECT_EQ(other_->Color(), clRed);
  EXPECT_EQ(registry_.SetControlColor(combo_, "0x00FFFF80"), 1);
  EXPECT_EQ(combo_->Color(), 0x0080FFFFu);
  check_->SetVisible(false);
  EXPECT_EQ(registry_.SetControlColor(check_, "0x00FFFF80"), 0);
  picker_->SetEnabled(false);
  EXPECT_EQ(registry_.SetControlColor(picker_, "0x00FFFF80"), 0);
  EXPECT_EQ(registry_.SetControlColor(label_, "0x00FFFF80"), 0);
  EXPECT_EQ(registry_.SetControlColor(edit_, "0x00FFFF80"), 1);
}

}  // namespace
