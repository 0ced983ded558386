#include "util/convf.h"

#include "platform/gui/controls.h"
#include "platform/gui/forms.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const String kInvalidNumberMessage =
    "Chyba numerického řetězce\nNENÍ TO PLATNÝ ZÁPIS PRO ČÍSLO !\nV poli jsou povoleny jen :\nznak '+' nebo '-', "
    "za kterým následují jen číslice\nDesetinný oddělovač(pokud je) musí být ',' nebo '.' a za ním pouze číslice";
const String kInvalidIntegerMessage =
    "Chyba numerického řetězce\nNENÍ TO PLATNÝ ZÁPIS PRO CELÉ ČÍSLO !\nV poli jsou povoleny jen :\nznak '+' nebo "
    "'-', za kterým následují jen číslice\n";

// Runs a test body under one decimal mark of the user and restores the mark.
class UnderMark {
 public:
  explicit UnderMark(QChar mark) : saved_(FormatSettings.DecimalSeparator) { FormatSettings.DecimalSeparator = mark; }
  ~UnderMark() { FormatSettings.DecimalSeparator = saved_; }

 private:
  QChar saved_;
};

class EitherMark : public testing::TestWithParam<char> {
 protected:
  QChar Mark() const { return QChar(GetParam()); }
  // The text with "," standing for the user's mark.
  String Marked(const char* text) const { return String(text).replace(',', Mark()); }
  UnderMark mark_{QChar(GetParam())};
  ScriptedDialogs dialogs_;
};

INSTANTIATE_TEST_SUITE_P(Marks, EitherMark, testing::Values(',', '.'),
                         [](const testing::TestParamInfo<char>& i) { return i.param == ',' ? "comma" : "point"; });

TEST_P(EitherMark, ValidateNumberFollowsTheStrictGrammar) {
  struct Case {
    String text;
    int code;
  };
  const String nbsp(QChar(0x00A0));
  const Case cases[] = {
      {"", NUMCHECK_EMPTY},
      {"+", NUMCHECK_SIGNONLY},
      {"-", NUMCHECK_SIGNONLY},
      {" - ", NUMCHECK_SIGNONLY},
      {"5", NUMCHECK_VALID},
      {"+5", NUMCHECK_VALID},
      {"-5", NUMCHECK_VALID},
      {Marked("12,5"), NUMCHECK_VALID},
      {"1 234" + String(Mark()) + "5", NUMCHECK_VALID},
      {"1" + nbsp + "234" + nbsp + "567", NUMCHECK_VALID},
      {"\t42\r\n", NUMCHECK_VALID},
      // The other mark stands in for the user's when the user's is absent.
      {Mark() == ',' ? "1.5" : "1,5", NUMCHECK_VALID},
      {Marked(",5"), NUMCHECK_VALID},
      {Marked("5,"), NUMCHECK_VALID},
      {"1.234,5", NUMCHECK_INVALID},
      {"1,234.5", NUMCHECK_INVALID},
      {Marked("1,2,3"), NUMCHECK_INVALID},
      {Marked(","), NUMCHECK_INVALID},
      {"5-", NUMCHECK_INVALID},
      {"+-5", NUMCHECK_INVALID},
      {"inf", NUMCHECK_INVALID},
      {"-INF", NUMCHECK_INVALID},
      {"nan", NUMCHECK_INVALID},
      {"infinity", NUMCHECK_INVALID},
      {"0x1A", NUMCHECK_INVALID},
      {"1e5", NUMCHECK_INVALID},
      {"1E-3", NUMCHECK_INVALID},
      {"12a", NUMCHECK_INVALID},
      {"   ", NUMCHECK_INVALID},  // blanks are not empty: emptiness is tested first
      {String::fromUtf8("١٢"), NUMCHECK_INVALID},  // digits of another script
      {"1" + String(300, '0'), NUMCHECK_VALID},
      {String(400, '9'), NUMCHECK_INVALID},  // beyond a double
  };
  for (const Case& c : cases) EXPECT_EQ(ValidateNumber(c.text, 0), c.code) << c.text.toStdString();
}

TEST_P(EitherMark, AnInvalidNumberIsReportedOnlyWhenAsked) {
  dialogs_.ExpectMessage(DialogKind::ShowMessage, kInvalidNumberMessage, mrOk);
  int code = -1;
  EXPECT_EQ(TextToNumber("12x", code, 1), 0.0);
  EXPECT_EQ(code, NUMCHECK_INVALID);
  EXPECT_TRUE(dialogs_.AllMet());
  // Silently, and the empty and sign-only texts never speak.
  EXPECT_EQ(TextToNumber("12x", code, 0), 0.0);
  EXPECT_EQ(TextToNumber("", code, 1), 0.0);
  EXPECT_EQ(code, NUMCHECK_EMPTY);
  EXPECT_EQ(TextToNumber("-", code, 1), 0.0);
  EXPECT_EQ(code, NUMCHECK_SIGNONLY);
}

TEST_P(EitherMark, TextToNumberReadsEitherMark) {
  struct Case {
    String text;
    double value;
  };
  const Case cases[] = {
      {"12,5", 12.5},       {"12.5", 12.5},  {"1 234,5", 1234.5}, {"-0,25", -0.25},
      {"+1 000 000", 1e6},  {",5", 0.5},     {"7,", 7.0},         {"0012", 12.0},
  };
  for (const Case& c : cases) {
    String text = c.text;
    // "1 234,5" with the user's mark, so the "," is not a second mark under ".".
    if (text.contains(' ')) text.replace(',', Mark());
    int code = -1;
    EXPECT_DOUBLE_EQ(TextToNumber(text, code, 1), c.value) << text.toStdString();
    EXPECT_EQ(code, NUMCHECK_VALID) << text.toStdString();
  }
}

TEST_P(EitherMark, TextToIntegerRefusesFractionsAndValuesBeyond32Bits) {
  int code = -1;
  EXPECT_EQ(TextToInteger("2 147 483 647", code, 1), 2147483647);
  EXPECT_EQ(code, NUMCHECK_VALID);
  EXPECT_EQ(TextToInteger("-2147483648", code, 1), -2147483648LL);
  EXPECT_EQ(code, NUMCHECK_VALID);
  EXPECT_EQ(TextToInteger("+36", code, 1), 36);

  dialogs_.ExpectMessage(DialogKind::ShowMessage, kInvalidIntegerMessage, mrOk);
  EXPECT_EQ(TextToInteger(Marked("1,5"), code, 1), 0);
  EXPECT_EQ(code, NUMCHECK_INVALID);
  EXPECT_TRUE(dialogs_.AllMet());
  for (const char* beyond : {"2147483648", "-2147483649", "99999999999999999999"}) {
    EXPECT_EQ(TextToInteger(beyond, code, 0), 0) << beyond;
    EXPECT_EQ(code, NUMCHECK_INVALID) << beyond;
  }
}

TEST_P(EitherMark, FormatNumberShowsTheUsersMarkAndGroupsThousands) {
  struct Case {
    const char* format;
    int grouping;
    double value;
    const char* text;  // "," stands for the user's mark
  };
  const Case cases[] = {
      {"%.2lf", 0, -0.001, "0,00"},
      {"%.2lf", 1, 1234567.891, "1 234 567,89"},
      {"%.0lf", 1, 123, "123"},
      {"%.0lf", 1, 1234567, "1 234 567"},
      {"%.2lf", 1, 123456, "123 456,00"},
      {"%.2lf", 1, -123456, "- 123 456,00"},
      {"%.2lf", 1, -1234, "-1 234,00"},
      {"%.3lf", 1, 25.5, "25,500"},
      {"%.2lf", 0, 1234.5, "1234,50"},
      {"%.2lf", 2, 1234.5, "1234,50"},  // only 1 asks for grouping
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.format, c.grouping, c.value), Marked(c.text)) << c.format << " " << c.value;
}

TEST_P(EitherMark, GroupedTextsReadBackAsTheirValues) {
  for (double v : {-123456.0, 1234567.89, -0.5, 999.0}) {
    int code = -1;
    EXPECT_DOUBLE_EQ(TextToNumber(FormatNumber("%.2lf", 1, v), code, 1), v);
    EXPECT_EQ(code, NUMCHECK_VALID);
  }
}

TEST(FormatInteger, FormatsIntsAndLongsAlike) {
  EXPECT_EQ(FormatInteger("%ld", 1234567, 1), "1 234 567");
  EXPECT_EQ(FormatInteger("%d", -1234567, 1), "-1 234 567");
  EXPECT_EQ(FormatInteger("%ld", 36, 0), "36");
  EXPECT_EQ(FormatInteger("%ld", -2147483647 - 1, 0), "-2147483648");
}

TEST_P(EitherMark, RoundNumberRoundsAsPrintfDoes) {
  struct Case {
    int decimals;
    double value;
    double rounded;
  };
  // Ties of exactly representable values go to the even digit; 1.005 is
  // stored just below the tie and rounds down.
  const Case cases[] = {
      {0, 0.5, 0.0},   {0, 1.5, 2.0},     {0, 2.5, 2.0},   {2, 0.125, 0.12}, {2, 0.375, 0.38},
      {2, 1.005, 1.0}, {2, 2.675, 2.67},  {6, 1.23456789, 1.234568},          {0, -2.5, -2.0},
      {2, 1234567.891, 1234567.89},
      // Eighteen significant digits, more than an input takes: a tenth of a financed 1 500 331 230 000,75.
      {6, 1500331230000.75 / 10, 150033123000.075012},
  };
  ScriptedDialogs dialogs;  // a figure is no typing error: no box
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundNumber(c.decimals, c.value), c.rounded) << c.value;
  const double zero = RoundNumber(0, -0.4);
  EXPECT_EQ(zero, 0.0);
  EXPECT_FALSE(std::signbit(zero));
}

TEST(GuardedDivide, AZeroDivisorIsReportedToUserAndCaller) {
  ScriptedDialogs dialogs;
  bool failed = true;
  EXPECT_DOUBLE_EQ(GuardedDivide("x", 6, 3, &failed), 2.0);
  EXPECT_FALSE(failed);

  dialogs.ExpectMessage(DialogKind::ShowMessage, "EZeroDivide\nCAnul - nulový počet splátek ", mrOk);
  EXPECT_EQ(GuardedDivide("CAnul - nulový počet splátek ", 5, 0, &failed), 0.0);
  EXPECT_TRUE(failed);
  // 0 / 0 would be NaN, a figure that reads as valid later on.
  dialogs.ExpectMessage(DialogKind::ShowMessage, "EZeroDivide\nctx", mrOk);
  EXPECT_EQ(GuardedDivide("ctx", 0, 0, &failed), 0.0);
  EXPECT_TRUE(failed);
}

TEST(TextToColor, ReadsAlphaRedGreenBlueIntoTheColourValue) {
  EXPECT_EQ(TextToColor("0x00A6CAF0"), 0x00F0CAA6u);
  EXPECT_EQ(TextToColor("0xFF1C0000"), 0xFF00001Cu);
  EXPECT_EQ(TextToColor("0xff1c0000"), 0xFF00001Cu);
  EXPECT_EQ(TextToColor("##008080FF"), 0x00FF8080u);  // the prefix is not looked at
  for (const char* bad : {"0x00A6CA", "0x00G6CAF0", "0x00A6CA-1", ""})
    EXPECT_THROW(TextToColor(bad), EConvertError) << bad;
}

TEST(SmallHelpers, CharPosAndMmToInch) {
  EXPECT_EQ(CharPos("a;b;", ';'), 2);
  EXPECT_EQ(CharPos("abc", ';'), 0);
  EXPECT_EQ(CharPos("", 'a'), 0);
  EXPECT_DOUBLE_EQ(MmToInch(25.4), 1.0);
  EXPECT_DOUBLE_EQ(MmToInch(0), 0.0);
}

TEST(SplitLine, CutsAtTheLastBlankOrMarkBeforeAWord) {
  struct Case {
    const char* text;
    int position;
    const char* first;
    const char* rest;
  };
  const Case cases[] = {
      {"aaa bbb", 5, "aaa ", "bbb"},  {"abc,def", 4, "abc,", "def"}, {"abcdefgh", 4, "", "abcdefgh"},
      {"abcd", 4, "abcd", ""},        {"abc", 10, "abc", ""},        {"aaa bbb", 3, "aaa", " bbb"},
      {"aaa bbb", 4, "aaa ", "bbb"},  {"a.b c", 2, "a.", "b c"},     {"abc def", 0, "", "abc def"},
      {"abc def", -3, "", "abc def"},
  };
  for (const Case& c : cases) {
    String first = "stale", rest = "stale";
    SplitLine(c.text, first, rest, c.position);
    EXPECT_EQ(first, c.first) << c.text << " at " << c.position;
    EXPECT_EQ(rest, c.rest) << c.text << " at " << c.position;
  }
}

// A numeric edit on a shown form whose change event runs the filter, as the
// program's inputs do.
class NumericEdit {
 public:
  NumericEdit(String extra, int grouping, int decimals, double max = 0, double min = 1, bool labeled = false)
      : form_(nullptr) {
    edit_ = labeled ? new TLabeledEdit(&form_) : new TEdit(&form_);
    edit_->SetParent(&form_);
    edit_->OnChange = [=](TObject*) {
      if (busy_) return;
      busy_ = true;
      value = labeled ? FilterLabeledNumberInput(static_cast<TLabeledEdit*>(edit_), code, extra, grouping, decimals,
                                                 max, min)
                      : FilterNumberInput(edit_, code, extra, grouping, decimals, max, min);
      busy_ = false;
    };
    form_.Show();
  }
  void Type(const String& keys) { QTest::keyClicks(edit_->LineEdit(), keys); }
  void Key(Qt::Key key) { QTest::keyClick(edit_->LineEdit(), key); }
  QWidget* Widget() const { return edit_->LineEdit(); }
  void Paste(const String& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit_->LineEdit(), Qt::Key_V, Qt::ControlModifier);
  }
  String Text() const { return edit_->Text(); }
  int Caret() const { return edit_->SelStart(); }
  // A text the program sets itself, which the filter has not seen.
  void Show(const String& text) {
    busy_ = true;
    edit_->SetText(text);
    busy_ = false;
  }
  // The filter run again on the edit as it stands, as a key's release runs it.
  void Refilter() { edit_->OnChange(edit_); }
  int SelectionLength() const { return edit_->SelLength(); }

  double value = -1;
  int code = -1;

 private:
  TForm form_;
  TEdit* edit_;
  bool busy_ = false;
};

struct Typed {
  const char* keys;
  const char* text;
  double value;
  int code;
};

TEST(FilterNumberInput, TypingAnAmountUnderTheCommaMark) {
  UnderMark mark(',');
  const Typed cases[] = {
      {"1234567", "1 234 567", 1234567, 1}, {"123456", " 123 456", 123456, 1}, {"+123456", "+123 456", 123456, 1},
      {"+12345", " +12 345", 12345, 1},     {"1.5", "1,5", 1.5, 1},            {"12,345", "12,34", 12.34, 1},
      {"1,2,3", "12,3", 12.3, 1},           {",5", "5", 5, 1},                 {"-5", "5", 5, 1},
      {"+", "+", 0, 0},                     {"abc", "", 0, 0},                 {"1 2\xc2\xa0" "3", " 123", 123, 1},
      {"5+5", "55", 55, 1},                 {"1e5", "15", 15, 1},              {"+,5", "+,5", 0.5, 1},
  };
  for (const Typed& c : cases) {
    NumericEdit edit("+", 1, 2);
    edit.Type(String::fromUtf8(c.keys));
    EXPECT_EQ(edit.Text(), String::fromUtf8(c.text)) << c.keys;
    EXPECT_DOUBLE_EQ(edit.value, c.value) << c.keys;
    EXPECT_EQ(edit.code, c.code) << c.keys;
  }
}

TEST(FilterNumberInput, TheUsersPointMarkTakesTheCommaInItsPlace) {
  UnderMark mark('.');
  const Typed cases[] = {
      {"1,5", "1.5", 1.5, 1}, {"1234,567", "1 234.56", 1234.56, 1}, {"1.2,3", "12.3", 12.3, 1},
  };
  for (const Typed& c : cases) {
    NumericEdit edit("+", 1, 2);
    edit.Type(c.keys);
    EXPECT_EQ(edit.Text(), c.text) << c.keys;
    EXPECT_DOUBLE_EQ(edit.value, c.value) << c.keys;
    EXPECT_EQ(edit.code, c.code) << c.keys;
  }
}

TEST(FilterNumberInput, WholeNumbersWithoutGroupingOrSign) {
  UnderMark mark(',');
  const Typed cases[] = {{"12a4", "124", 124, 1}, {"1,5", "15", 15, 1}, {"+7", "7", 7, 1}, {"1.2", "12", 12, 1}};
  for (const Typed& c : cases) {
    NumericEdit edit("", 0, 0);
    edit.Type(c.keys);
    EXPECT_EQ(edit.Text(), c.text) << c.keys;
    EXPECT_DOUBLE_EQ(edit.value, c.value) << c.keys;
    EXPECT_EQ(edit.code, c.code) << c.keys;
  }
}

TEST(FilterNumberInput, TheCaretStaysWhereTheUserTypes) {
  UnderMark mark(',');
  NumericEdit edit("+", 1, 2);
  edit.Type("1234");
  EXPECT_EQ(edit.Text(), "1 234");
  edit.Type("x");
  EXPECT_EQ(edit.Text(), "1 234");
  EXPECT_EQ(edit.Caret(), 5);

  // Typing after the first digit: the grouping moves, the caret stays after
  // the new digit (where the grouping puts a blank after it, behind that).
  edit.Key(Qt::Key_Home);
  edit.Key(Qt::Key_Right);
  edit.Type("5");
  EXPECT_EQ(edit.Text(), "15 234");
  EXPECT_EQ(edit.Caret(), 2);
  edit.Type("6");
  EXPECT_EQ(edit.Text(), " 156 234");
  EXPECT_EQ(edit.Caret(), 5);
  EXPECT_DOUBLE_EQ(edit.value, 156234);

  // A letter typed in the middle is taken out again without moving the caret on.
  edit.Type("q");
  EXPECT_EQ(edit.Text(), " 156 234");
  EXPECT_EQ(edit.Caret(), 5);
}

// The program's own text "4.00" is rewritten as "4,00" at the release of the
// key that selected it: the selection stays over the same characters, so the
// next digit replaces it.
TEST(FilterNumberInput, ASelectionOutlastsTheRewriteOfTheText) {
  UnderMark mark(',');
  struct Case {
    std::vector<Qt::Key> selecting;
    const char* typed;
    const char* text;
  };
  const Case cases[] = {
      {{}, "1", "1"},
      // All but the last nought: 2 in place of "4,0".
      {{Qt::Key_Left}, "2", "20"},
  };
  for (const Case& c : cases) {
    NumericEdit edit("+", 1, 2);
    edit.Show("4.00");
    edit.Key(Qt::Key_End);
    QTest::keyClick(edit.Widget(), Qt::Key_A, Qt::ControlModifier);
    for (Qt::Key k : c.selecting) QTest::keyClick(edit.Widget(), k, Qt::ShiftModifier);
    edit.Refilter();
    EXPECT_EQ(edit.Text(), "4,00");
    EXPECT_EQ(edit.SelectionLength(), 4 - int(c.selecting.size()));
    edit.Type(c.typed);
    EXPECT_EQ(edit.Text(), c.text) << c.typed;
  }
}

TEST(FilterNumberInput, DeletingAGroupingBlankRegroupsTheDigits) {
  UnderMark mark(',');
  NumericEdit edit("+", 1, 2);
  edit.Type("1234567");
  edit.Key(Qt::Key_End);
  for (int i = 0; i < 3; ++i) edit.Key(Qt::Key_Backspace);
  EXPECT_EQ(edit.Text(), "1 234");
  EXPECT_DOUBLE_EQ(edit.value, 1234);
  EXPECT_EQ(edit.Caret(), 5);
}

TEST(FilterNumberInput, ClampsToTheRangeWhenMaxIsAboveMin) {
  UnderMark mark(',');
  NumericEdit edit("+", 1, 0, 360, 0);
  edit.Type("400");
  EXPECT_EQ(edit.Text(), "360");
  EXPECT_DOUBLE_EQ(edit.value, 360);
  EXPECT_EQ(edit.code, 0);

  NumericEdit within("+", 1, 0, 360, 0);
  within.Type("36");
  EXPECT_EQ(within.Text(), "36");
  EXPECT_EQ(within.code, 1);

  NumericEdit below("+", 1, 2, 100, 10);
  below.Type("5");
  EXPECT_EQ(below.Text(), "10.00");  // the clamped value is written with "." and no grouping
  EXPECT_DOUBLE_EQ(below.value, 10);
  EXPECT_EQ(below.code, 0);
}

TEST(FilterNumberInput, TheLabeledEditIsFilteredAlike) {
  UnderMark mark(',');
  NumericEdit edit("+", 1, 3, 0, 1, true);
  edit.Type("25.1234x");
  EXPECT_EQ(edit.Text(), "25,123");
  EXPECT_DOUBLE_EQ(edit.value, 25.123);
  EXPECT_EQ(edit.code, 1);
}

}  // namespace

namespace {

const String kTooManyDigitsMessage =
    "Chyba numerického řetězce\nČÍSLO MÁ PŘÍLIŠ MNOHO ČÍSLIC !\nČíslo smí mít nejvýše 15 platných číslic, jinak by "
    "se jeho hodnota změnila";

// A double holds 15 significant digits exactly: typed or pasted, a longer
// number would read, and show, as digits nobody typed. Leading zeros and
// zeros ending the decimals do not count; the filter takes the digits just
// typed away again with a message.
TEST(FilterNumberInput, DigitsBeyondWhatADoubleHoldsAreTakenAwayWithAMessage) {
  UnderMark mark(',');
  ScriptedDialogs dialogs;
  // The sixteenth digit typed is refused, once.
  NumericEdit price("+", 1, 2);
  dialogs.ExpectMessage(DialogKind::ShowMessage, kTooManyDigitsMessage, mrOk);
  price.Type("1234567890123456");
  EXPECT_TRUE(dialogs.AllMet());
  EXPECT_EQ(price.Text(), " 123 456 789 012 345");
  EXPECT_DOUBLE_EQ(price.value, 123456789012345.0);
  EXPECT_EQ(price.code, 1);

  // Digits that do not count leave the number alone.
  NumericEdit small("+", 1, 2);
  small.Type("0000000000000000001,50");
  EXPECT_DOUBLE_EQ(small.value, 1.5);

  // A pasted number of 309 digits is cut and then clamped like any other.
  NumericEdit count("+", 1, 0, 360, 0);
  dialogs.ExpectMessage(DialogKind::ShowMessage, kTooManyDigitsMessage, mrOk);
  count.Paste(String(309, '9'));
  EXPECT_TRUE(dialogs.AllMet());
  EXPECT_EQ(count.Text(), "360");
  EXPECT_DOUBLE_EQ(count.value, 360);
  EXPECT_EQ(count.code, 0);

  // Pasted with more decimals than the edit keeps: the decimals beyond two
  // go first, then the digits before the caret, now at the new end (8, 7
  // and 6). The caret once stayed behind the cut decimals, and the digits
  // were looked for beyond the end of the text.
  NumericEdit amount("+", 1, 2);
  dialogs.ExpectMessage(DialogKind::ShowMessage, kTooManyDigitsMessage, mrOk);
  amount.Paste("1234567890123456,78999999999");
  EXPECT_TRUE(dialogs.AllMet());
  EXPECT_EQ(amount.Text(), " 123 456 789 012 345,");
  EXPECT_DOUBLE_EQ(amount.value, 123456789012345.0);
}

}  // namespace
