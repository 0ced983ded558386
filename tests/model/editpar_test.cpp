// The record editor as the list sheets use it: laid out from the exchange,
// typed into, and handed back through it.
#include "model/editpar.h"

#include "model/glob.h"
#include "platform/gui/controls.h"

#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

void Exchange(int kind, int mode, std::initializer_list<const char*> values = {}) {
  ClearEditExchange();
  for (String& line : Global.AgreementLines) line.clear();
  Global.EditKind = kind;
  Global.EditResult = mode;
  Global.EditCaption = "Sheet";
  int i = 0;
  for (const char* v : values) {
    Global.EditValues[i] = v;
    Global.EditCaptions[i] = "Field " + String::number(i);
    ++i;
  }
}

// Runs the record editor with the driver acting on it.
void RunEditor(const std::function<void(TForm5&)>& driver) {
  ScriptedDialogs dialogs;
  dialogs.ExpectModal("TForm5", [&](TForm& f) { driver(static_cast<TForm5&>(f)); });
  TForm5 editor(nullptr);
  editor.ShowModal();
  EXPECT_TRUE(dialogs.AllMet());
}

QLineEdit* Line(TForm5& f, int field) { return f.LabeledEdits[field]->LineEdit(); }
QPlainTextEdit* MemoWidget(TForm5& f) { return static_cast<QPlainTextEdit*>(f.Memo1->Widget()); }
void Accept(TForm5& f) { QTest::mouseClick(f.SpeedButton1->Button(), Qt::LeftButton); }

}  // namespace

TEST(RecordEditor, ShowsTheFieldsOfItsKindAndSizesItselfToThem) {
  struct Case {
    int kind;
    int fields;
    bool memo;
  };
  const Case cases[] = {{0, 0, false}, {1, 2, false}, {3, 1, false},  {4, 3, false},  {9, 1, true},
                        {10, 7, true}, {11, 1, true}, {16, 4, false}, {17, 0, false}, {15, 2, false}};
  for (const Case& c : cases) {
    Exchange(c.kind, EDITMODE_EDIT, {"a", "b", "c", "d", "e", "f", "g"});
    RunEditor([&](TForm5& f) {
      for (int i = 0; i < RECORD_EDITS; ++i) EXPECT_EQ(f.LabeledEdits[i]->Visible(), i < c.fields) << c.kind << " " << i;
      EXPECT_EQ(f.Memo1->Visible(), c.memo) << c.kind;
      EXPECT_EQ(f.Widget()->windowTitle(), "Sheet");
      if (c.kind == 10) {
        EXPECT_EQ(f.ClientWidth(), 830);
        EXPECT_EQ(f.ClientHeight(), 510);
      }
      Accept(f);
    });
    EXPECT_EQ(Global.EditResult, EDITRESULT_ACCEPTED);
  }
}

TEST(RecordEditor, LeaseMonthsAboveTheLimitEmptyTheField) {
  for (auto [typed, kept] : {std::pair{"130", ""}, std::pair{"120", " 120"}, std::pair{"4a8", "48"}}) {
    Exchange(1, EDITMODE_EDIT, {"Skupina", ""});
    RunEditor([&](TForm5& f) {
      QTest::keyClicks(Line(f, 1), typed);
      EXPECT_EQ(f.LabeledEdits[1]->Text(), kept);
      Accept(f);
    });
    EXPECT_EQ(Global.EditValues[1], kept);
  }
}

TEST(RecordEditor, NumberFieldsKeepTheirDecimalsAndTextFieldsStayFree) {
  Exchange(2, EDITMODE_EDIT, {"", ""});
  RunEditor([&](TForm5& f) {
    QTest::keyClicks(Line(f, 0), "Sazba 1,5;x");
    QTest::keyClicks(Line(f, 1), "12,345");
    Accept(f);
  });
  EXPECT_EQ(Global.EditValues[0], "Sazba 1,5;x");
  EXPECT_EQ(Global.EditValues[1], "12,34");
}

TEST(RecordEditor, InsertModeStartsEmpty) {
  Exchange(10, EDITMODE_INSERT, {"Name", "Street"});
  Global.AgreementLines[0] = "old line";
  RunEditor([&](TForm5& f) {
    for (int i = 0; i < RECORD_EDITS; ++i) EXPECT_EQ(f.LabeledEdits[i]->Text(), "");
    for (int i = 0; i < f.Memo1->Lines().Count(); ++i) EXPECT_EQ(f.Memo1->Lines().Get(i), "");
    Accept(f);
  });
  EXPECT_EQ(Global.EditValues[0], "");
  EXPECT_EQ(Global.AgreementLines[0], "");
}

TEST(RecordEditor, LeavingWithoutAcceptingGivesUnchanged) {
  for (bool closeBox : {false, true}) {
    Exchange(3, EDITMODE_EDIT, {"CZK"});
    RunEditor([&](TForm5& f) {
      QTest::keyClicks(Line(f, 0), "X");
      if (closeBox) f.Close();
      else QTest::mouseClick(f.SpeedButton2->Button(), Qt::LeftButton);
    });
    EXPECT_EQ(Global.EditResult, EDITRESULT_UNCHANGED) << closeBox;
  }
}

TEST(RecordEditor, FocusedFieldTakesTheFocusColour) {
  Exchange(5, EDITMODE_EDIT, {"a", "b"});
  RunEditor([&](TForm5& f) {
    f.LabeledEdits[0]->SetFocus();
    QApplication::processEvents();
    f.LabeledEdits[1]->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.LabeledEdits[1]->Color(), f.FocusColor);
    EXPECT_EQ(f.LabeledEdits[0]->Color(), clCream);
    Accept(f);
  });
}

TEST(RecordEditor, LongDescriptionWrapsInTheMemoAndComesBackAsOneValue) {
  const String description = String("Splátky ").repeated(12).left(90);
  Exchange(9, EDITMODE_EDIT, {"Typ", ""});
  Global.EditValues[1] = description;
  Global.EditMaxLengths[1] = 90;
  RunEditor([&](TForm5& f) {
    EXPECT_GT(f.MemoLines().size(), 1);
    EXPECT_EQ(f.Memo1->Lines().Count(), 1);
    QTest::keyClick(MemoWidget(f), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(MemoWidget(f), Qt::Key_Return);  // no new paragraph
    QTest::keyClicks(MemoWidget(f), "XYZ");          // beyond the maximum length
    Accept(f);
  });
  EXPECT_EQ(Global.EditValues[1].toStdString(), description.toStdString());
}

TEST(RecordEditor, PastedDescriptionTakesEffectLikeTyping) {
  Exchange(11, EDITMODE_EDIT, {"Program", "Start "});
  Global.EditMaxLengths[1] = 20;
  RunEditor([&](TForm5& f) {
    QApplication::clipboard()->setText("one\ntwo\nthree four five six");
    QTest::keyClick(MemoWidget(f), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(MemoWidget(f), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.LabeledEdits[1]->Text(), "Start onetwothree fo");
    Accept(f);
  });
  EXPECT_EQ(Global.EditValues[1], "Start onetwothree fo");
}

TEST(RecordEditor, AgreementTextHoldsAtMostSixLines) {
  Exchange(10, EDITMODE_EDIT, {"Movra"});
  for (int i = 0; i < 5; ++i) Global.AgreementLines[i] = "Line " + String::number(i + 1);
  RunEditor([&](TForm5& f) {
    QPlainTextEdit* memo = MemoWidget(f);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, "six");
    QTest::keyClick(memo, Qt::Key_Return);  // a seventh line is not started
    QTest::keyClicks(memo, " wraps");
    EXPECT_EQ(f.Memo1->Lines().Count(), 6);
    // Text that wraps into a seventh line loses what was just typed.
    const String longTail = String(" word").repeated(60);
    QTest::keyClicks(memo, longTail);
    EXPECT_LE(f.MemoLines().size(), 6);
    EXPECT_EQ(f.MemoLines().size(), 6);
    // So does pasted text.
    QApplication::clipboard()->setText("a\nb\nc");
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.MemoLines().size(), 6);
    Accept(f);
  });
  EXPECT_EQ(Global.AgreementLines[0], "Line 1");
  EXPECT_TRUE(Global.AgreementLines[5].startsWith("six wraps word")) << Global.AgreementLines[5].toStdString();
  EXPECT_EQ(Global.EditValues[0], "Movra");
}

// In a full agreement a key loses itself wherever it is typed: the text and
// the caret stay as they were, so the next Backspace takes the character
// that stood before the caret; a typed key replacing a selection keeps the
// selection's removal.
TEST(RecordEditor, AKeyThatOverfillsAFullAgreementLeavesTextAndCaretAlone) {
  Exchange(10, EDITMODE_EDIT, {"Movra"});
  for (int i = 0; i < 5; ++i) Global.AgreementLines[i] = "Line " + String::number(i + 1);
  RunEditor([&](TForm5& f) {
    QPlainTextEdit* memo = MemoWidget(f);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    // The sixth line filled to the brim with words, the end of its last word
    // typed over with "W" (the blanks typed beyond the brim stay at the end).
    QTest::keyClicks(memo, String(" word").repeated(60));
    for (int i = 0; i < 300 && memo->toPlainText().endsWith(' '); ++i) QTest::keyClick(memo, Qt::Key_Backspace);
    for (int i = 0; i < 4; ++i) QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClicks(memo, String(30, 'W'));
    ASSERT_EQ(f.MemoLines().size(), AGREEMENT_LINES);
    const String full = memo->toPlainText();
    ASSERT_TRUE(full.endsWith("WW")) << full.right(40).toStdString();
    const int end = int(full.size());
    for (int left : {0, 7}) {
      QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
      for (int i = 0; i < left; ++i) QTest::keyClick(memo, Qt::Key_Left);
      QTest::keyClicks(memo, "WWWWWWWWWWWWWWWWWWWW");
      EXPECT_EQ(memo->toPlainText(), full) << left;
      EXPECT_EQ(memo->textCursor().position(), end - left) << left;
    }
    QTest::keyClick(memo, Qt::Key_Backspace);
    const String shorter = full.left(end - 8) + full.right(7);
    EXPECT_EQ(memo->toPlainText(), shorter);
    // Three characters selected and typed over by one: the selection goes.
    QTest::keyClick(memo, Qt::Key_Left);
    for (int i = 0; i < 3; ++i) QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(memo, "W");
    EXPECT_EQ(memo->toPlainText(), shorter.left(end - 12) + "W" + shorter.mid(end - 9));
    Accept(f);
  });
}

TEST(RecordEditor, AgreementLinesWiderThanTheMemoComeBackAsStored) {
  // About 230 characters each: every line takes two lines on screen.
  String lines[AGREEMENT_LINES];
  for (int i = 0; i < AGREEMENT_LINES; ++i)
    lines[i] = "Ujednání " + String::number(i + 1) + String(" o závaznosti nabídky").repeated(11);
  auto open = [&] {
    Exchange(10, EDITMODE_EDIT, {"Movra"});
    for (int i = 0; i < AGREEMENT_LINES; ++i) Global.AgreementLines[i] = lines[i];
  };
  open();
  RunEditor([&](TForm5& f) {
    EXPECT_GT(f.MemoLines().size(), AGREEMENT_LINES);
    Accept(f);
  });
  for (int i = 0; i < AGREEMENT_LINES; ++i) EXPECT_EQ(Global.AgreementLines[i], lines[i]) << i;

  // Typing into such a record keeps every line; a seventh still cannot be started.
  open();
  RunEditor([&](TForm5& f) {
    QPlainTextEdit* memo = MemoWidget(f);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, "!");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "?");
    Accept(f);
  });
  for (int i = 0; i < AGREEMENT_LINES - 1; ++i) EXPECT_EQ(Global.AgreementLines[i], lines[i]) << i;
  EXPECT_EQ(Global.AgreementLines[5], lines[5] + "!?");
}

// A stored agreement longer than six lines on screen keeps what it showed at
// opening, and no more: keys that fit stay, the rest are cut, and a line
// given back by deleting is not taken again.
TEST(RecordEditor, ALongStoredAgreementNeverGrowsBeyondTheLinesItShowed) {
  const String stored = String("slovo ").repeated(300);
  Exchange(10, EDITMODE_EDIT, {"Movra"});
  for (int i = 0; i < 5; ++i) Global.AgreementLines[i] = String::number(i + 1);
  Global.AgreementLines[5] = stored;
  const String head = "1\n2\n3\n4\n5\n";
  RunEditor([&](TForm5& f) {
    QPlainTextEdit* memo = MemoWidget(f);
    const int opened = int(f.MemoLines().size());
    ASSERT_GT(opened, AGREEMENT_LINES);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, String(200, 'x'));
    EXPECT_EQ(f.MemoLines().size(), opened);
    ASSERT_TRUE(memo->toPlainText().startsWith(head + stored));
    const String typed = memo->toPlainText().mid(head.size() + stored.size());
    EXPECT_GT(typed.size(), 0);
    EXPECT_LT(typed.size(), 200);
    EXPECT_EQ(typed, String(typed.size(), 'x'));
    for (int i = 0; i < 400 && f.MemoLines().size() == size_t(opened); ++i) QTest::keyClick(memo, Qt::Key_Backspace);
    ASSERT_EQ(f.MemoLines().size(), opened - 1);
    QTest::keyClicks(memo, String(100, 'y'));
    EXPECT_EQ(f.MemoLines().size(), opened - 1);
    Accept(f);
  });
  const String last = Global.AgreementLines[5];
  EXPECT_TRUE(stored.startsWith(last.left(last.indexOf('y'))));
  EXPECT_EQ(Global.AgreementLines[4], "5");
}

// The memo's width settles only once it is on screen (a scroll bar takes
// its share): a long stored record, narrower then than when it was opened,
// loses nothing to the first keys typed into it, wherever they go.
TEST(RecordEditor, ALongStoredAgreementKeepsItsTextWhenTheMemoNarrows) {
  const String stored = String("slovo ").repeated(300);
  for (bool atEnd : {false, true}) {
    Exchange(10, EDITMODE_EDIT, {"Movra"});
    Global.AgreementLines[0] = stored;
    for (int i = 1; i < AGREEMENT_LINES; ++i) Global.AgreementLines[i] = "Řádek " + String::number(i + 1);
    RunEditor([&](TForm5& f) {
      QPlainTextEdit* memo = MemoWidget(f);
      f.Memo1->SetWidth(f.Memo1->Width() - 60);
      QApplication::processEvents();
      QTest::keyClick(memo, atEnd ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
      QTest::keyClicks(memo, "A");
      Accept(f);
    });
    const String first = Global.AgreementLines[0];
    EXPECT_TRUE(first == stored || first == (atEnd ? stored : "A" + stored)) << atEnd << " " << first.left(40).toStdString();
    for (int i = 1; i < AGREEMENT_LINES - 1; ++i) EXPECT_EQ(Global.AgreementLines[i], "Řádek " + String::number(i + 1)) << atEnd;
    const String last = Global.AgreementLines[AGREEMENT_LINES - 1];
    EXPECT_TRUE(last == "Řádek 6" || last == (atEnd ? "Řádek 6A" : "Řádek 6")) << atEnd << " " << last.toStdString();
  }
}

// A paste of any size is cut to what the memo holds in one step: the
// fields keep what stood before and after the caret.
TEST(RecordEditor, AnyPasteIsCutAtOnce) {
  const String big = String("Pojištění majetku a odpovědnosti; ").repeated(1000);  // 34 000 characters
  QApplication::clipboard()->setText(big);

  Exchange(9, EDITMODE_EDIT, {"Typ", "Začátek konec"});
  Global.EditMaxLengths[1] = 90;
  RunEditor([&](TForm5& f) {
    QPlainTextEdit* memo = MemoWidget(f);
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 8; ++i) QTest::keyClick(memo, Qt::Key_Right);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_LT(clock.elapsed(), 1000);
    // 90 characters: the 13 that stood there and the first 77 pasted.
    EXPECT_EQ(f.LabeledEdits[1]->Text(), "Začátek " + big.left(77) + "konec");
    Accept(f);
  });

  Exchange(10, EDITMODE_EDIT, {"Movra"});
  Global.AgreementLines[0] = "První";
  Global.AgreementLines[1] = "Poslední";
  RunEditor([&](TForm5& f) {
    QPlainTextEdit* memo = MemoWidget(f);
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_End);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(f.MemoLines().size(), AGREEMENT_LINES);
    Accept(f);
  });
  EXPECT_TRUE(Global.AgreementLines[0].startsWith("První" + big.left(40))) << Global.AgreementLines[0].toStdString();
  EXPECT_EQ(Global.AgreementLines[1], "Poslední");
  EXPECT_EQ(Global.AgreementLines[2], "");
}

namespace {

// The text, caret and clipboard of a memo as plain string edits give them.
struct PlainEdit {
  String text;
  int anchor = 0, caret = 0;
  String clip;
  // Before each change that undo takes back: the text, where the change
  // was made and how much it removed.
  struct Before {
    String text;
    int at, removed;
  };
  std::vector<Before> before;
  int From() const { return std::min(anchor, caret); }
  int Length() const { return std::abs(caret - anchor); }
  // Where the last Delete took a character, which the next one joins.
  int deletedAt = -1;
  void Replace(const String& with, bool continuing = false) {
    deletedAt = -1;
    if (!continuing) before.push_back({text, From(), Length()});
    else before.back().removed += Length();
    text.replace(From(), Length(), with);
    anchor = caret = From() + int(with.size());
  }
  void Undo() {
    text = before.back().text;
    anchor = caret = before.back().at + before.back().removed;
    before.pop_back();
  }
};

// The first place where the texts differ, and what stands there in each.
std::string Difference(const String& a, const String& b) {
  int i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "";
  return std::to_string(i) + ": " + a.mid(i - 8, 20).toStdString() + " | " + b.mid(i - 8, 20).toStdString();
}

struct Step {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::function<void(PlainEdit&)> edit;
};

// The provider's record with a first agreement line of that many words, the
// rest short, open in the editor.
void OpenLongAgreement(int words) {
  Exchange(10, EDITMODE_EDIT, {"Movra"});
  Global.AgreementLines[0] = String("slovo ").repeated(words) + "konec";
  for (int i = 1; i < AGREEMENT_LINES; ++i) Global.AgreementLines[i] = "Řádek " + String::number(i + 1);
}

// Clicked into, the caret taken down from the top to the start of the line
// that begins the memo's second piece; where that is.
int ToSecondPiece(TForm5& f) {
  QPlainTextEdit* memo = MemoWidget(f);
  const int cut = memo->document()->firstBlock().next().position();
  const QStringList lines = f.MemoLines();
  int line = 0;
  for (int at = 0; at < cut; at += int(lines[line++].size())) {}
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(memo->hasFocus());
  QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
  for (int i = 0; i < line; ++i) QTest::keyClick(memo, Qt::Key_Down);
  return cut;
}

}  // namespace

// A first line of some 18 000 characters is shown in pieces; keys typed
// where a piece begins change the text as they change one paragraph, and
// the record is saved as its lines.
TEST(RecordEditor, KeysAtTheCutsOfALongAgreementEditItAsOneParagraph) {
  auto left = [](bool shift) {
    return [shift](PlainEdit& m) {
      m.caret = std::max(0, m.caret - 1);
      if (!shift) m.anchor = m.caret;
    };
  };
  auto right = [](bool shift) {
    return [shift](PlainEdit& m) {
      m.caret = std::min(int(m.text.size()), m.caret + 1);
      if (!shift) m.anchor = m.caret;
    };
  };
  auto type = [](const char* c) { return [c](PlainEdit& m) { m.Replace(c); }; };
  auto backspace = [](PlainEdit& m) {
    if (!m.Length()) m.anchor = m.caret - 1;
    m.Replace("");
  };
  auto del = [](PlainEdit& m) {
    const bool on = !m.Length() && m.deletedAt == m.caret;
    if (!m.Length()) m.anchor = m.caret + 1;
    m.Replace("", on);
    m.deletedAt = m.caret;
  };
  auto copy = [](PlainEdit& m) { m.clip = m.text.mid(m.From(), m.Length()); };
  auto cut = [&](PlainEdit& m) { copy(m), m.Replace(""); };
  auto paste = [](PlainEdit& m) { m.Replace(m.clip); };
  auto undo = [](PlainEdit& m) { m.Undo(); };
  const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
  const std::vector<std::vector<Step>> cases = {
      {{Qt::Key_Backspace, none, backspace},
       {Qt::Key_A, none, type("a")},
       {Qt::Key_Left, none, left(false)},
       {Qt::Key_Left, none, left(false)},
       {Qt::Key_Right, shift, right(true)},
       {Qt::Key_Right, shift, right(true)},
       {Qt::Key_Right, shift, right(true)},
       {Qt::Key_C, ctrl, copy},
       {Qt::Key_Z, none, type("z")},
       {Qt::Key_V, ctrl, paste},
       {Qt::Key_Delete, none, del},
       {Qt::Key_Z, ctrl, undo},
       {Qt::Key_Z, ctrl, undo}},
      {{Qt::Key_Left, shift, left(true)},
       {Qt::Key_Left, shift, left(true)},
       {Qt::Key_Left, shift, left(true)},
       {Qt::Key_X, ctrl, cut},
       {Qt::Key_Right, none, right(false)},
       {Qt::Key_Right, none, right(false)},
       {Qt::Key_V, ctrl, paste},
       {Qt::Key_Left, none, left(false)},
       {Qt::Key_Delete, none, del},
       {Qt::Key_Delete, none, del},
       {Qt::Key_Z, ctrl, undo}},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    OpenLongAgreement(3000);
    PlainEdit plain;
    RunEditor([&](TForm5& f) {
      QPlainTextEdit* memo = MemoWidget(f);
      ASSERT_GT(memo->document()->blockCount(), AGREEMENT_LINES + 1);
      plain.text = f.Memo1->Text();
      plain.anchor = plain.caret = ToSecondPiece(f);
      ASSERT_EQ(f.Memo1->SelStart(), plain.caret);
      for (size_t i = 0; i < cases[n].size(); ++i) {
        const Step& s = cases[n][i];
        QTest::keyClick(memo, s.key, s.modifiers);
        s.edit(plain);
        ASSERT_EQ(Difference(f.Memo1->Text(), plain.text), "") << n << " " << i;
        ASSERT_EQ(f.Memo1->SelStart(), plain.From()) << n << " " << i;
        ASSERT_EQ(f.Memo1->SelLength(), plain.Length()) << n << " " << i;
      }
      Accept(f);
    });
    const QStringList lines = plain.text.split('\n');
    for (int i = 0; i < AGREEMENT_LINES; ++i) EXPECT_EQ(Difference(Global.AgreementLines[i], lines[i]), "") << n << " " << i;
  }
}

// A key typed into a record of some 360 000 characters costs about what a
// key costs in a record that the memo shows in one piece.
TEST(RecordEditor, AKeyInAHugeAgreementCostsWhatItCostsInAShortOne) {
  auto keyCost = [](int words) {
    OpenLongAgreement(words);
    std::vector<qint64> costs;
    RunEditor([&](TForm5& f) {
      QPlainTextEdit* memo = MemoWidget(f);
      QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
      QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
      QTest::keyClick(memo, Qt::Key_PageDown);
      for (int i = 0; i < 15; ++i) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_X);
        QApplication::processEvents();
        costs.push_back(clock.nsecsElapsed());
      }
      Accept(f);
    });
    std::sort(costs.begin(), costs.end());
    return costs[costs.size() / 2];
  };
  // 1 000 words are one piece; 60 000 words are laid out in pieces of as
  // much, so a whole layout would cost sixty times as much.
  const qint64 piece = keyCost(1000), huge = keyCost(60000);
  EXPECT_LT(huge, 5 * piece) << huge / 1000 << " us against " << piece / 1000 << " us";
}

// The first key after a huge record opened, the first the editor checks
// against the lines the memo takes at its settled width, costs about what
// the keys after it cost.
TEST(RecordEditor, TheFirstKeyInAHugeAgreementCostsWhatTheNextOnesCost) {
  OpenLongAgreement(60000);
  std::vector<qint64> costs;
  RunEditor([&](TForm5& f) {
    QPlainTextEdit* memo = MemoWidget(f);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 11; ++i) {
      QElapsedTimer clock;
      clock.start();
      QTest::keyClick(memo, Qt::Key_X);
      QApplication::processEvents();
      costs.push_back(clock.nsecsElapsed());
    }
    EXPECT_TRUE(f.Memo1->Text().endsWith("Řádek 6xxxxxxxxxxx"));
    Accept(f);
  });
  const qint64 first = costs.front();
  std::sort(costs.begin() + 1, costs.end());
  const qint64 next = costs[costs.size() / 2];
  EXPECT_LT(first, 5 * next) << first / 1000 << " us against " << next / 1000 << " us";
}
