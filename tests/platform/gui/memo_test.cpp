// A memo holding a paragraph far longer than it shows, driven key by key and
// with the mouse side by side with a plain-text edit of the same size and
// font holding the same text: after every key both hold the same text and
// the same caret and selection, copy the same, and show the same lines.
#include "platform/gui/controls.h"
#include "platform/gui/forms.h"

#include "support/user_input.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// About 30 000 characters of words of all lengths, blanks single and double,
// digits and punctuation, one word longer than a line; then a short paragraph.
QString LongText() {
  const char* const words[] = {"slovo", "ujednání", "a", "je", "dlouhé", "1234,5", "(pozn.)", "x", "Závaznost",
                               "-",     "nabídky;", "poskytovatele", "o", "žadatele", "2026", "smlouvy."};
  QString text;
  unsigned seed = 7;
  while (text.size() < 30000) {
    seed = seed * 1103515245u + 12345u;
    const unsigned pick = (seed >> 16) % 97;
    if (pick == 96 && text.size() > 20000 && !text.contains("W"))
      text += QString(300, 'W');
    else
      text += QString::fromUtf8(words[pick % 16]);
    text += pick % 23 == 0 ? "  " : " ";
  }
  return text + "konec\nDruhý odstavec.";
}

// A key, or text typed key by key.
struct Stroke {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};
Stroke K(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { return {key, m, QString()}; }
Stroke T(const char* text) { return {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(text)}; }
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier, kCtrl = Qt::ControlModifier;

void Press(QWidget* w, const Stroke& s) {
  if (s.text.isEmpty()) QTest::keyClick(w, s.key, s.modifiers);
  else TypeKeys(w, s.text);
}

// The start of every line on screen, as positions of the text: each block's
// lines from where the block begins.
std::vector<int> ShownStarts(QPlainTextEdit* edit) {
  auto* layout = static_cast<QPlainTextDocumentLayout*>(edit->document()->documentLayout());
  std::vector<int> starts;
  for (QTextBlock b = edit->document()->firstBlock(); b.isValid(); b = b.next()) {
    layout->ensureBlockLayout(b);
    for (int i = 0; i < b.layout()->lineCount(); ++i) starts.push_back(b.position() + b.layout()->lineAt(i).textStart());
  }
  return starts;
}

class LongMemo : public testing::Test {
 protected:
  LongMemo() : form(nullptr) {
    form.SetFontName("DejaVu Sans Condensed");
    form.SetFontSize(8);
    form.SetClientSize(1640, 170);
    memo = new TMemo(&form);
    memo->SetParent(&form);
    memo->SetBounds(10, 10, 790, 140);
    memo->SetWordWrap(true);
    plain = new QPlainTextEdit(form.Widget());
    plain->setGeometry(830, 10, 790, 140);
    form.Show();
    Open(LongText());
  }

  void Open(const QString& text) {
    memo->SetText(text);
    plain->setPlainText(text);
    QApplication::processEvents();
  }
  QPlainTextEdit* Shown() { return static_cast<QPlainTextEdit*>(memo->Widget()); }

  // Clicked into, the caret taken to the start of the first line of the
  // second piece, down from the top as the user would.
  void ToFirstCut(int linesBelow = 0) {
    const QTextBlock second = Shown()->document()->firstBlock().next();
    ASSERT_TRUE(second.isValid());
    const std::vector<int> starts = ShownStarts(plain);
    const int line = int(std::find(starts.begin(), starts.end(), second.position()) - starts.begin());
    ASSERT_LT(line, int(starts.size())) << "the piece starts where no line does";
    for (QPlainTextEdit* e : {Shown(), plain}) {
      QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
      ASSERT_TRUE(e->hasFocus());
      QTest::keyClick(e, Qt::Key_Home, kCtrl);
      for (int i = 0; i < line + linesBelow; ++i) QTest::keyClick(e, Qt::Key_Down);
    }
  }

  testing::AssertionResult Same(const QString& after) {
    const QTextCursor want = plain->textCursor(), got = Shown()->textCursor();
    if (memo->Text() != plain->toPlainText()) {
      const QString a = memo->Text(), b = plain->toPlainText();
      int i = 0;
      while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
      return testing::AssertionFailure() << "text differs after " << after.toStdString() << " at " << i << ": "
                                         << a.mid(i - 10, 30).toStdString() << " | " << b.mid(i - 10, 30).toStdString();
    }
    if (got.position() != want.position() || got.anchor() != want.anchor() ||
        memo->SelStart() != want.selectionStart() || memo->SelLength() != want.selectionEnd() - want.selectionStart())
      return testing::AssertionFailure() << "caret differs after " << after.toStdString() << ": " << got.anchor() << "-"
                                         << got.position() << " for " << want.anchor() << "-" << want.position();
    return testing::AssertionSuccess();
  }

  TForm form;
  TMemo* memo;
  QPlainTextEdit* plain;
};

TEST_F(LongMemo, IsShownInPiecesThatShowTheLinesOfTheWholeParagraph) {
  EXPECT_GT(Shown()->document()->blockCount(), 4);
  EXPECT_EQ(memo->Text(), plain->toPlainText());
  EXPECT_EQ(ShownStarts(Shown()), ShownStarts(plain));
  EXPECT_EQ(Shown()->verticalScrollBar()->maximum(), plain->verticalScrollBar()->maximum());
}

// One word repeated: a key that lets a line take or give a word moves every
// line after it, to the end of the paragraph. The scroll bar counts the
// lines of the pieces not laid out again as their layout does.
TEST_F(LongMemo, AReflowToTheParagraphsEndKeepsTheScrollBarsCount) {
  const QString uniform = QString("slovo ").repeated(12000);
  for (const int linesDown : {3, 200}) {
    SCOPED_TRACE(linesDown);
    Open(uniform);
    for (QPlainTextEdit* e : {Shown(), plain}) {
      QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
      ASSERT_TRUE(e->hasFocus());
      for (int i = 0; i < linesDown; ++i) QTest::keyClick(e, Qt::Key_Down);
    }
    QString done;
    for (const Stroke& s : {T("xxxxxxxx"), K(Qt::Key_Backspace), K(Qt::Key_Backspace), K(Qt::Key_Backspace),
                            K(Qt::Key_Backspace), K(Qt::Key_Backspace), K(Qt::Key_Backspace), K(Qt::Key_Backspace),
                            K(Qt::Key_Backspace), K(Qt::Key_Backspace), T("slovo slovo")}) {
      Press(Shown(), s);
      Press(plain, s);
      QApplication::processEvents();
      done += s.text.isEmpty() ? QKeySequence(s.key | s.modifiers).toString() + " " : s.text + " ";
      ASSERT_TRUE(Same(done));
      ASSERT_EQ(Shown()->verticalScrollBar()->maximum(), plain->verticalScrollBar()->maximum()) << done.toStdString();
      ASSERT_EQ(Shown()->verticalScrollBar()->value(), plain->verticalScrollBar()->value()) << done.toStdString();
    }
    EXPECT_EQ(ShownStarts(Shown()), ShownStarts(plain));
  }
}

// Each sequence is typed from the start of the line at the first cut, or
// lines below it, into both edits.
TEST_F(LongMemo, KeysAtACutDoWhatTheyDoInTheWholeParagraph) {
  struct Case {
    const char* name;
    int linesBelow;
    std::vector<Stroke> strokes;
  };
  const Case cases[] = {
      {"backspace at a piece's start", 0, {K(Qt::Key_Backspace), T("a"), K(Qt::Key_Backspace), K(Qt::Key_Backspace)}},
      {"arrows over the cut", 0,
       {K(Qt::Key_Left), K(Qt::Key_Left), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Left),
        K(Qt::Key_Left), T("xy")}},
      {"delete at a piece's end", 0, {K(Qt::Key_Left), K(Qt::Key_Delete), K(Qt::Key_Delete), T(" ")}},
      {"a selection over the cut typed over", 0,
       {K(Qt::Key_Left), K(Qt::Key_Left), K(Qt::Key_Left), K(Qt::Key_Right, kShift), K(Qt::Key_Right, kShift),
        K(Qt::Key_Right, kShift), K(Qt::Key_Right, kShift), K(Qt::Key_Right, kShift), T("Z")}},
      {"words over the cut", 0,
       {K(Qt::Key_Left, kCtrl), K(Qt::Key_Left, kCtrl), K(Qt::Key_Right, kCtrl), K(Qt::Key_Right, kCtrl),
        K(Qt::Key_Right, kCtrl), K(Qt::Key_Left, kCtrl | kShift), K(Qt::Key_Left, kCtrl | kShift), K(Qt::Key_Left),
        K(Qt::Key_Right, kCtrl), K(Qt::Key_Backspace, kCtrl), K(Qt::Key_Left), K(Qt::Key_Delete, kCtrl)}},
      {"line ends and starts", 0,
       {K(Qt::Key_Up), K(Qt::Key_End), T("e"), K(Qt::Key_End), K(Qt::Key_Down), K(Qt::Key_Home),
        K(Qt::Key_End, kShift), K(Qt::Key_Up, kShift), K(Qt::Key_Delete)}},
      {"a line's worth typed at a piece's end", 0,
       {K(Qt::Key_Left), T("wwwwwwwwwwwwwwwwwwww wwwwwwwwwwwwwwwwwwwwwwwww"), K(Qt::Key_Backspace),
        K(Qt::Key_Backspace), K(Qt::Key_Home), K(Qt::Key_Backspace)}},
      {"the line before the cut emptied", 0,
       {K(Qt::Key_Up), K(Qt::Key_Home), K(Qt::Key_Down, kShift), K(Qt::Key_Backspace), T("kratší")}},
      {"paragraphs broken at the cut", 0,
       {K(Qt::Key_Return), K(Qt::Key_Backspace), K(Qt::Key_Left), K(Qt::Key_Return), K(Qt::Key_Up), T("n")}},
      {"pages", 1, {K(Qt::Key_PageDown), K(Qt::Key_PageUp), K(Qt::Key_PageUp), K(Qt::Key_PageDown), T("p")}},
      {"copy, cut and paste over the cut", 0,
       {K(Qt::Key_Up), K(Qt::Key_End), K(Qt::Key_Down, kShift), K(Qt::Key_C, kCtrl), K(Qt::Key_Right),
        K(Qt::Key_V, kCtrl), K(Qt::Key_Left, kShift), K(Qt::Key_Left, kShift), K(Qt::Key_Up, kShift),
        K(Qt::Key_X, kCtrl), K(Qt::Key_Down), K(Qt::Key_V, kCtrl), K(Qt::Key_V, kCtrl)}},
      {"undo and redo", 0,
       {T("abc"), K(Qt::Key_Left), K(Qt::Key_Left), K(Qt::Key_Left), K(Qt::Key_Left), K(Qt::Key_Backspace),
        K(Qt::Key_Backspace), K(Qt::Key_Z, kCtrl), K(Qt::Key_Z, kCtrl), K(Qt::Key_Z, kCtrl | kShift),
        K(Qt::Key_Z, kCtrl), K(Qt::Key_Z, kCtrl), T("q")}},
      {"everything replaced and taken back", 0, {K(Qt::Key_A, kCtrl), T("k"), K(Qt::Key_Z, kCtrl), K(Qt::Key_Z, kCtrl)}},
  };
  const QString text = LongText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(text);
    QApplication::clipboard()->clear();
    ToFirstCut(c.linesBelow);
    ASSERT_TRUE(Same("the way to the cut"));
    QString done;
    for (const Stroke& s : c.strokes) {
      Press(Shown(), s);
      const QString shownClip = QApplication::clipboard()->text();
      Press(plain, s);
      done += s.text.isEmpty() ? QKeySequence(s.key | s.modifiers).toString() + " " : s.text + " ";
      ASSERT_TRUE(Same(done));
      ASSERT_EQ(shownClip.toStdString(), QApplication::clipboard()->text().toStdString()) << done.toStdString();
    }
    QApplication::processEvents();
    EXPECT_EQ(ShownStarts(Shown()), ShownStarts(plain));
  }
}

// The mouse: a click past the end of the line before a cut, a click at the
// start of the line after it, and a drag from one to the other.
TEST_F(LongMemo, TheMouseMeetsTheSamePlacesAtACut) {
  ToFirstCut();
  const int x = Shown()->viewport()->width() - 4;
  const int y = Shown()->cursorRect().center().y();
  ASSERT_EQ(y, plain->cursorRect().center().y());
  const int lineAbove = y - Shown()->fontMetrics().height();
  for (QPlainTextEdit* e : {Shown(), plain}) QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(x, lineAbove));
  EXPECT_TRUE(Same("a click past the line's end"));
  for (QPlainTextEdit* e : {Shown(), plain}) QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(6, y));
  EXPECT_TRUE(Same("a click at the line's start"));
  for (QPlainTextEdit* e : {Shown(), plain}) {
    QTest::mousePress(e->viewport(), Qt::LeftButton, {}, QPoint(x / 2, lineAbove));
    QTest::mouseMove(e->viewport(), QPoint(x / 3, y));
    QTest::mouseRelease(e->viewport(), Qt::LeftButton, {}, QPoint(x / 3, y));
  }
  EXPECT_TRUE(Same("a drag over the cut"));
  QTest::keyClick(Shown(), Qt::Key_C, kCtrl);
  const QString copied = QApplication::clipboard()->text();
  QTest::keyClick(plain, Qt::Key_C, kCtrl);
  EXPECT_EQ(copied.toStdString(), QApplication::clipboard()->text().toStdString());
  EXPECT_FALSE(copied.contains('\n'));
}

// Three clicks select the whole paragraph, across its pieces.
TEST_F(LongMemo, ThreeClicksSelectTheParagraph) {
  ToFirstCut();
  const QPoint at(40, Shown()->cursorRect().center().y());
  for (QPlainTextEdit* e : {Shown(), plain}) {
    QTest::mouseDClick(e->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, at);
  }
  EXPECT_TRUE(Same("three clicks"));
  EXPECT_GT(memo->SelLength(), 20000);
  // A click elsewhere right after a double click only places the caret.
  for (QPlainTextEdit* e : {Shown(), plain}) {
    QTest::mouseDClick(e->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, at + QPoint(200, 0));
  }
  EXPECT_TRUE(Same("a double click and a click elsewhere"));
}

// A paragraph short enough for one piece is never cut, and one that
// becomes short again is joined back into one block.
TEST_F(LongMemo, AShortParagraphStaysOneBlock) {
  Open("krátký text\ndruhý řádek");
  EXPECT_EQ(Shown()->document()->blockCount(), 2);
  Open(LongText());
  ASSERT_GT(Shown()->document()->blockCount(), 4);
  ToFirstCut();
  QTest::keyClick(Shown(), Qt::Key_Home, kCtrl);
  QTest::keyClick(Shown(), Qt::Key_End, kCtrl | kShift);
  for (int i = 0; i < 40; ++i) QTest::keyClick(Shown(), Qt::Key_Left, kShift);
  QTest::keyClick(Shown(), Qt::Key_Delete);
  EXPECT_EQ(memo->Text(), LongText().right(40));
  EXPECT_EQ(Shown()->document()->blockCount(), 2);
}

}  // namespace

namespace {

// The time from setting the text to every block laid out.
qint64 OpeningCost(const std::function<void()>& open, QPlainTextEdit* edit) {
  QElapsedTimer clock;
  clock.start();
  open();
  QApplication::processEvents();
  ShownStarts(edit);
  return clock.nsecsElapsed();
}

}  // namespace

// Cutting a long paragraph into pieces costs about what one layout of it
// costs, not a layout of what is left of it for every cut.
TEST_F(LongMemo, OpeningAParagraphCostsAboutOneLayoutOfIt) {
  const QString text = QString("slovo ").repeated(20000);
  const qint64 pieces = OpeningCost([&] { memo->SetText(text); }, Shown());
  const qint64 whole = OpeningCost([&] { plain->setPlainText(text); }, plain);
  ASSERT_GT(Shown()->document()->blockCount(), 10);
  EXPECT_LT(pieces, 6 * whole) << pieces / 1000 << " us against " << whole / 1000 << " us";
}
