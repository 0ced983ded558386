// The line starts kept across edits against a whole layout of every
// paragraph, laid out afresh after each edit.
#include "platform/gui/shownlines.h"

#include <QFont>
#include <QElapsedTimer>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr qreal kWidth = 300;

QTextOption Wrapping() {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

QFont Font() { return QFont("DejaVu Sans Condensed", 8); }

std::vector<int> WholeLayout(const String& text) {
  std::vector<int> starts;
  if (text.isEmpty()) return starts;
  int from = 0;
  for (const QStringView paragraph : QStringView(text).split(u'\n')) {
    QTextLayout layout(paragraph.toString(), Font());
    layout.setTextOption(Wrapping());
    layout.beginLayout();
    bool any = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(kWidth);
      starts.push_back(from + line.textStart());
      any = true;
    }
    layout.endLayout();
    if (!any) starts.push_back(from);
    from += int(paragraph.size()) + 1;
  }
  return starts;
}

// Pieces of text of the shapes whose breaks depend on their neighbours: an
// opening bracket before blanks, numbers with separators, a word longer than
// a line, runs of blanks, empty paragraphs.
const char* const kPieces[] = {"slovo ",  "ujednání ", "( x ", "1 234,56 ", "12-3 ",  "    ", "\n", "\n\n",
                               "poskytovatel-žadatel ", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx ",
                               "a", " ", "„Ano“ ", "§ 5 "};

String RandomText(std::mt19937& rng, int pieces) {
  String text;
  std::uniform_int_distribution<int> pick(0, int(std::size(kPieces)) - 1);
  for (int i = 0; i < pieces; ++i) text += String::fromUtf8(kPieces[pick(rng)]);
  return text;
}

}  // namespace

// Typing, deleting and pasting anywhere, a line's first word shortened so
// that it joins the line before, blanks typed at a line's start: after
// every edit the kept starts are those of a whole layout.
TEST(ShownLines, EveryEditGivesTheStartsOfAWholeLayout) {
  std::mt19937 rng(21);
  ShownLines shown;
  shown.SetLayout(Font(), Wrapping(), kWidth);
  String text = RandomText(rng, 2500) + "slovo " + String("slovo ").repeated(2000);  // over several pieces
  for (int step = 0; step < 160; ++step) {
    const std::vector<int> before = WholeLayout(text);
    std::uniform_int_distribution<int> at(0, int(text.size()));
    const int p = at(rng);
    switch (step % 5) {
      case 0: text.insert(p, RandomText(rng, 1 + step % 7)); break;
      case 1: text.remove(p, 1 + step % 13); break;
      case 2: {  // at a line's start
        const int line = before.empty() ? 0 : before[size_t(p) % before.size()];
        if (step % 2) text.insert(line, " ");
        else text.remove(line, 2);
        break;
      }
      case 3: text.insert(p, step % 2 ? "x" : "\n"); break;
      case 4: text.replace(p, 40, RandomText(rng, 30)); break;
    }
    const std::vector<int> starts = shown.StartsOf(text);
    ASSERT_EQ(starts, WholeLayout(text)) << "step " << step;
    shown.Take(text, starts);
  }
}

TEST(ShownLines, ShapesWithoutEdits) {
  const String cases[] = {"", "\n", "a\n\nb\n", String("x").repeated(20000), String(" ").repeated(9000) + "a",
                          String("( x ").repeated(3000), String("slovo ").repeated(5000) + "\n" + String("1 2 ").repeated(3000)};
  for (const String& text : cases) {
    ShownLines shown;
    shown.SetLayout(Font(), Wrapping(), kWidth);
    EXPECT_EQ(shown.StartsOf(text), WholeLayout(text)) << text.left(20).toStdString();
  }
}

// A different width breaks the lines anew, not from the text taken before.
TEST(ShownLines, AnotherWidthLaysOutAnew) {
  ShownLines shown;
  shown.SetLayout(Font(), Wrapping(), kWidth);
  const String text = String("slovo ").repeated(3000);
  shown.Take(text, shown.StartsOf(text));
  shown.SetLayout(Font(), Wrapping(), kWidth / 2);
  const std::vector<int> narrow = shown.StartsOf(text + "x");
  shown.SetLayout(Font(), Wrapping(), kWidth);
  EXPECT_EQ(shown.StartsOf(text + "x"), WholeLayout(text + "x"));
  EXPECT_GT(narrow.size(), WholeLayout(text).size() * 3 / 2);
}

// A key in a paragraph of a megabyte lays out the lines around it, not the
// paragraph: beyond the copying and comparing of the text, linear and
// quick, it costs what a key in a paragraph of 12 KB costs (a whole layout
// of the long one costs eighty-five times as much as of the short one).
TEST(ShownLines, AKeyCostsAlikeInALongAndAShortParagraph) {
  auto keyCost = [](int words) {
    ShownLines shown;
    shown.SetLayout(Font(), Wrapping(), kWidth);
    String text = String("slovo ").repeated(words);
    shown.Take(text, shown.StartsOf(text));
    QElapsedTimer clock;
    clock.start();
    for (int key = 0; key < 20; ++key) {
      text.insert(text.size() / 2, u'x');
      shown.Take(text, shown.StartsOf(text));
    }
    return clock.nsecsElapsed();
  };
  const qint64 shortCost = std::min(keyCost(2000), keyCost(2000));
  const qint64 longCost = std::min(keyCost(170000), keyCost(170000));
  EXPECT_LT(longCost, 40 * shortCost) << longCost << " ns against " << shortCost << " ns";
}

// A paragraph of a few words repeated reflows to its end when a line takes
// or gives a word, every line alike; lines that begin alike but end on
// other words must still be laid out as the whole layout lays them.
TEST(ShownLines, LinesAlikeReflowAsTheWholeLayoutDoes) {
  std::mt19937 rng(7);
  auto mixed = [&](std::initializer_list<const char*> words, int count) {
    std::uniform_int_distribution<int> pick(0, int(words.size()) - 1);
    String text;
    for (int i = 0; i < count; ++i) text += String::fromUtf8(words.begin()[pick(rng)]);
    return text;
  };
  const String cases[] = {
      String("slovo ").repeated(6000),
      String("Pojištění majetku a odpovědnosti ").repeated(900),
      mixed({"slovo ", "slovo ", "slovo ", "ujednání "}, 5000),
      mixed({"slovo ", "sl ", "slovoslovoslovo "}, 5000),
      String("slovo ").repeated(3000) + String("slovo  ").repeated(300) + String("slovo ").repeated(3000),
  };
  for (const String& original : cases) {
    ShownLines shown;
    shown.SetLayout(Font(), Wrapping(), kWidth);
    String text = original;
    shown.Take(text, shown.StartsOf(text));
    for (int step = 0; step < 24; ++step) {
      const int p = int(text.size()) / 3 + step * 7;
      switch (step % 4) {
        case 0: text.insert(p, u'x'); break;
        case 1: text.remove(p, 1); break;
        case 2: text.insert(p, "slovo "); break;
        case 3: text.remove(p, 3); break;
      }
      const std::vector<int> starts = shown.StartsOf(text);
      ASSERT_EQ(starts, WholeLayout(text)) << original.left(30).toStdString() << " step " << step;
      shown.Take(text, starts);
    }
  }
}
