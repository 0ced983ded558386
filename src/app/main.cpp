// The program's entry: the data module first, then the main window, then the
// message loop.
#include "platform/gui/dialogs.h"
#include "platform/gui/forms.h"
#include "reports/dm.h"
#include "ui/desktop_language.h"
#include "ui/main.h"

#include <QApplication>
#include <QFont>

#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InitFormatSettings();
  QApplication::setFont(QFont("DejaVu Sans Condensed", 8));
  const CzechDesktop czech;
  Application()->SetTitle(ProductTitle());
  try {
    auto dataModule = std::make_unique<TDataModule1>();
    DataModule1 = dataModule.get();
    auto form = std::make_unique<TForm1>(nullptr);
    Application()->SetMainForm(form.get());
    const int code = Application()->Run();
    form.reset();
    DataModule1 = nullptr;
    return code;
  } catch (const std::exception& e) {
    Application()->ShowException(e);
  } catch (...) {
    Application()->ShowException(Exception(""));
  }
  return 0;
}
