// The six layouts as they ship hold every component and every parameter
// that the program addresses in them, each of the kind the program uses it
// as: a layout that lost one would only show when that very print runs.
#include "platform/report/components.h"
#include "platform/report/project.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using Names = QStringList;

// "Text", 4, 7: Text4 to Text7.
Names Range(const char* prefix, int from, int to) {
  Names out;
  for (int i = from; i <= to; ++i) out << QString("%1%2").arg(prefix).arg(i);
  return out;
}
Names Some(const char* prefix, std::initializer_list<int> numbers) {
  Names out;
  for (int i : numbers) out << QString("%1%2").arg(prefix).arg(i);
  return out;
}
Names operator+(Names a, const Names& b) {
  a << b;
  return a;
}

struct Contract {
  const char* file;
  Names components;
  Names params;
};

// What every overview addresses: the logos, the three tables and their
// sections, the heading; the rows of the three connections and the foot lines.
Names OverviewComponents(const char* date) {
  return Names{"Bitmap1", "Bitmap2", "DataBand1", "DataBand2", "DataBand3", "Region1", "Region2", "Region3", date,
               "Text21",  "Text22",  "Text16",    "Text26",    "Text35",    "Text41",  "Text42",  "Text23",  "Text24",
               "Text36",  "Text40"} +
         Range("Rectangle", 1, 21) + Some("DataText", {1, 3, 4, 5, 6, 7, 8, 10, 11, 16, 17, 18, 19, 20}) +
         Range("DataText", 22, 28) + Range("Section", 2, 6) + Names{"Section9"};
}
Names OverviewParams() {
  return Range("A", 0, 6) + Range("B", 0, 6) + Range("C", 0, 6) + Range("BA", 1, 4) +
         Names{"DO3", "DO4", "SH1", "SH3", "SH4", "SH5", "SH61", "SH60", "SH33", "SH44", "SH55", "T1", "T2", "T3",
               "PO"} +
         Range("ZJ", 0, 2) + Range("PJ", 1, 4) + Range("ZP", 1, 6);
}
Names LeaseOverviewComponents(const char* date) {
  return OverviewComponents(date) + Names{"Text25"} + Range("Text", 4, 15) + Range("Text", 17, 20) +
         Range("Text", 27, 34);
}
Names LeaseOverviewParams() {
  Names out = OverviewParams() + Names{"SH2"};
  for (int v = 1; v <= 3; ++v) out << Some(("H" + std::to_string(v)).c_str(), {1, 2, 3, 4, 5, 7});
  return out;
}
// What every detail addresses besides its summary and its schedule table.
Names DetailComponents(const char* date, const char* priceCaption, const char* vatCaption) {
  return Names{"Bitmap1", "Bitmap2", date,         "Text21", "Text22", "Section9",
               "Text42",  "Text36",  priceCaption, vatCaption};
}
Names DetailParams() {
  return Range("A", 0, 9) + Range("BA", 1, 4) +
         Names{"DO3", "DO4", "SH60", "SH33", "SH61", "SH44", "SH55", "PT1", "PT2", "PO"} + Range("ZJ", 0, 2) +
         Range("PJ", 1, 4) + Range("ZP", 1, 6);
}

const Contract& ContractOf(int i) {
  static const Contract contracts[6] = {
      {"calc1.rav", LeaseOverviewComponents("Text39"), LeaseOverviewParams()},
      {"calc2.rav", LeaseOverviewComponents("Text43"), LeaseOverviewParams() + Names{"OL1"}},
      {"calc3.rav",
       OverviewComponents("Text11") + Range("Text", 4, 10) + Some("Text", {12, 13, 17, 18, 27, 29, 31, 32}),
       OverviewParams() + Some("H", {11, 13, 14, 21, 23, 24, 31, 33, 34}) + Range("SS", 1, 3) + Range("PRG", 1, 2)},
      {"calc4.rav",
       DetailComponents("Text44", "Text27", "Text28") + Range("Text", 4, 8) +
           Some("Text", {16, 26, 29, 31, 32, 33, 34, 35, 37, 38, 41}) + Range("Rectangle", 1, 18) +
           Some("Rectangle", {21, 22}) + Range("Text", 9, 15) + Range("Text", 17, 20) +
           Some("Text", {23, 24, 30, 39, 40, 43, 45}) + Some("DataText", {1, 3, 4, 5, 6, 7, 8, 12, 14, 35}),
       DetailParams() + Range("SH", 1, 5) + Range("SP", 1, 3) + Names{"PC"}},
      {"calc5.rav",
       DetailComponents("Text6", "Text3", "Text4") + Some("Text", {5, 7, 8, 16, 19, 26, 30, 35, 41}) +
           Range("Rectangle", 1, 20) + Range("Text", 9, 15) + Some("Text", {17, 18, 20, 23, 24, 25, 27, 31, 32}) +
           Some("DataText", {1, 3, 4, 5, 6, 7, 8, 12, 14, 39}),
       DetailParams() + Some("SH", {1, 3, 4, 5}) + Range("U", 1, 4) + Range("PRG", 1, 2) + Names{"US"}},
      {"calc6.rav",
       DetailComponents("Text30", "Text27", "Text28") + Range("Text", 4, 8) + Some("Text", {16, 26, 29, 35, 41}) +
           Range("Rectangle", 1, 20) + Range("Text", 9, 15) + Range("Text", 17, 20) + Range("Text", 23, 25) +
           Range("Text", 31, 33) + Some("DataText", {1, 3, 4, 5, 6, 7, 8, 12, 14, 15}),
       DetailParams() + Range("SH", 1, 5) + Range("SP", 1, 3) + Names{"PC"}},
  };
  return contracts[i];
}

// The class a component must have for what the program does with it.
QString ExpectedClass(const QString& name) {
  static const std::pair<const char*, const char*> kinds[] = {
      {"DataText", "TReportDataText"}, {"DataBand", "TReportBand"}, {"Text", "TReportText"},
      {"Rectangle", "TReportRectangle"}, {"Bitmap", "TReportBitmap"}, {"Region", "TReportRegion"},
      {"Section", "TReportSection"}};
  for (const auto& [prefix, cls] : kinds)
    if (name.startsWith(prefix)) return cls;
  return QString();
}

// Every parameter that a text shows or a data text takes.
void CollectParams(const TReportComponent& c, QSet<QString>& out) {
  static const QRegularExpression param(R"(\$\{(\w+)\})");
  if (auto* t = dynamic_cast<const TReportText*>(&c))
    for (const auto& m : param.globalMatch(t->Text())) out.insert(m.captured(1));
  if (auto* d = dynamic_cast<const TReportDataText*>(&c)) out.insert(d->DataField());
  if (auto* box = dynamic_cast<const TReportContainer*>(&c))
    for (int i = 0; i < box->ChildCount(); ++i) CollectParams(*box->Child(i), out);
}

TEST(LayoutContract, EachLayoutHoldsEveryComponentAndParameterTheProgramAddresses) {
  const QString previous = QDir::currentPath();
  QDir::setCurrent(ZEP_RESOURCES);
  for (int i = 0; i < 6; ++i) {
    const Contract& c = ContractOf(i);
    SCOPED_TRACE(c.file);
    TReportProject project;
    project.SetProjectFile(c.file);
    ASSERT_NO_THROW(project.Open());
    ASSERT_NO_THROW(project.SelectReport("Report1"));
    for (const QString& name : c.components) {
      TReportComponent* found = project.ProjMan()->FindComponent("Page1." + name);
      if (!found) {
        ADD_FAILURE() << "no component " << name.toStdString();
        continue;
      }
      EXPECT_EQ(found->ClassName(), ExpectedClass(name)) << name.toStdString();
    }
    QSet<QString> used;
    CollectParams(*project.SelectedReport()->Page, used);
    for (const QString& name : c.params) EXPECT_TRUE(used.contains(name)) << "no parameter " << name.toStdString();
    project.Close();
  }
  QDir::setCurrent(previous);
}

}  // namespace
