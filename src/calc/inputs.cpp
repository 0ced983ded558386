#include "calc/inputs.h"

#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/graphics.h"
#include "util/convf.h"

int TextAlignX(TCanvas& canvas, const String& text, int alignment, const QRect& rect) {
  const int left = rect.left();
  // QRect's right edge is inclusive; the width is right - left as the cell rectangle gives it.
  const int width = rect.right() + 1 - left;
  const int textWidth = canvas.TextWidth(text);
  switch (alignment) {
    case 1: return left + (width - textWidth) / 2;
    case 2: return left + width - textWidth - 5;
    default: return left;
  }
}

double CheckInputLimit(TEdit* edit, int& accepted, const String& replacement, const String& sign, double maximum) {
  int code = NUMCHECK_VALID;
  double value = TextToNumber(edit->Text(), code, 1);
  accepted = 0;
  switch (code) {
    case NUMCHECK_INVALID:
      edit->SetText("");
      return 0.0;
    case NUMCHECK_EMPTY:
      edit->SetText(replacement);
      return 0.0;
    case NUMCHECK_SIGNONLY:
      return value;
    default:
      break;
  }
  accepted = 1;
  if (value > maximum) {
    MessageDlg("Překročena maximální povolená hodnota! - " + FormatNumber("%0.2lf", 1, maximum), mtWarning, mbOK);
    const String text = edit->Text();
    edit->SetText(text.left(text.size() - 1));
    edit->SetSelStart(int(text.size()) - 1);
    value = TextToNumber(edit->Text(), code, 1);
    accepted = 0;
  }
  if (sign == "+" && value < 0) {
    MessageDlg("Není povolena záporná hodnota! - ", mtWarning, mbOK);
    edit->SetText(replacement);
    accepted = 0;
    return 0.0;
  }
  return value;
}

double ReformatInput(TEdit* edit, int always, const String& format) {
  const String text = edit->Text();
  if (text.isEmpty()) return 0.0;
  int code = NUMCHECK_VALID;
  const double value = TextToNumber(text, code, 1);
  if (always || code == NUMCHECK_VALID) edit->SetText(FormatNumber(format, 1, value));
  else edit->SetText("");
  return value;
}
