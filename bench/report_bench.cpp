// Report engine: a one-page overview from a 300-line layout and a 400-row
// payment schedule, each from the layout file to a PDF file.
#include "platform/report/connection.h"
#include "platform/report/project.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QTemporaryDir* g_dir = nullptr;

String Write(const char* name, const String& text) {
  const String path = g_dir->filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text.toUtf8());
  return path;
}

// Three tables of seven columns, each with its terms block, and enough
// headings and notes to make 300 lines, as an overview layout has.
String OverviewLayout() {
  QStringList l;
  l << "zep-layout 1"
    << "font default family=\"DejaVu Sans\" size=8"
    << "font head family=\"DejaVu Sans\" size=9 bold=yes"
    << "report Report1 {"
    << "  page Page1 width=210mm height=297mm {";
  int n = 0;
  for (int v = 0; v < 3; ++v) {
    const double top = 30 + v * 80;
    l << QString("    region Region%1 left=10mm top=%2mm width=190mm height=60mm {").arg(v + 1).arg(top);
    l << QString("      band DataBand%1 connection=Conn%1 height=4mm {").arg(v + 1);
    for (int c = 0; c < 7; ++c) {
      const double left = c == 0 ? 0 : 50 + (c - 1) * 23;
      const double width = c == 0 ? 50 : 23;
      l << QString("        rect Rectangle%1 left=%2mm width=%3mm height=4mm border=0.1mm").arg(++n).arg(left).arg(width);
      l << QString("        datatext DataText%1 left=%2mm width=%3mm height=4mm valign=center align=%4 field=%5%6")
               .arg(n)
               .arg(left + 1)
               .arg(width - 2)
               .arg(c == 0 ? "left" : "right")
               .arg(QChar('A' + v))
               .arg(c);
    }
    l << "      }" << "    }";
    l << QString("    section Section%1 left=10mm top=%2mm width=190mm height=18mm {").arg(v + 4).arg(top + 61);
    for (int t = 0; t < 60; ++t)
      l << QString("      text Text%1 left=%2mm top=%3mm width=45mm height=3.5mm text=\"Podmínka %1: ${H%1}\"")
               .arg(v * 100 + t)
               .arg((t % 4) * 47)
               .arg((t / 4) * 1.1);
    l << "    }";
  }
  while (l.size() < 298) l << QString("    text Note%1 left=10mm top=285mm width=190mm height=4mm text=\"Poznámka ${ZP1}\"").arg(l.size());
  l << "  }" << "}";
  return l.join('\n') + '\n';
}

String ScheduleLayout() {
  QStringList l;
  l << "zep-layout 1"
    << "font default family=\"DejaVu Sans\" size=7"
    << "font head family=\"DejaVu Sans\" size=7 bold=yes"
    << "report Report1 {"
    << "  page Page1 width=210mm height=297mm {"
    << "    text Title left=15mm top=15mm width=180mm height=8mm font=head text=\"Splátkový kalendář ${SH1}\""
    << "    region Region1 left=10mm top=60mm width=190mm height=200mm mode=paginate next-top=15mm next-height=265mm {"
    << "      band Header1 role=header height=8mm {";
  for (int c = 0; c < 10; ++c)
    l << QString("        rect Rectangle%1 left=%2mm width=19mm height=8mm fill=#E0E0E0").arg(c + 11).arg(c * 19)
      << QString("        text Text%1 left=%2mm width=17mm height=8mm font=head valign=center text=\"Sloupec %1\"")
             .arg(c + 9)
             .arg(c * 19 + 1);
  l << "      }" << "      band DataBand1 connection=Schedule height=5mm {";
  for (int c = 0; c < 10; ++c)
    l << QString("        rect Rectangle%1 left=%2mm width=19mm height=5mm border=0.1mm").arg(c + 1).arg(c * 19)
      << QString("        datatext DataText%1 left=%2mm width=17mm height=5mm align=right valign=center field=A%3")
             .arg(c + 1)
             .arg(c * 19 + 1)
             .arg(c);
  l << "      }"
    << "      band Footer1 role=footer height=10mm {"
    << "        text Text60 top=2mm width=190mm height=5mm font=head text=\"Celkem ${SP1}\""
    << "      }"
    << "    }"
    << "  }"
    << "}";
  return l.join('\n') + '\n';
}

// Rows of texts as a print grid holds them.
struct GridConnection {
  GridConnection(const String& name, TReportProject& project, int rows, QChar prefix, int cols) {
    c.SetName(name);
    c.OnOpen = [this, rows](TObject*) { c.SetDataRows(rows); };
    c.OnGetRow = [this, &project, prefix, cols](TObject*) {
      const int r = c.DataIndex();
      for (int i = 0; i < cols; ++i)
        project.SetParam(QString(prefix) + QString::number(i), QString("%1 %2,00 Kč").arg(r * 1000 + i).arg(i));
    };
  }
  TReportConnection c{nullptr};
};

void BM_OverviewToPdf(benchmark::State& state) {
  const String layout = Write("overview.rav", OverviewLayout());
  const String pdf = g_dir->filePath("overview.pdf");
  TReportProject project;
  project.SetProjectFile(layout);
  GridConnection c1("Conn1", project, 14, 'A', 7), c2("Conn2", project, 14, 'B', 7), c3("Conn3", project, 14, 'C', 7);
  for (auto _ : state) {
    project.Open();
    project.SelectReport("Report1");
    for (int i = 0; i < 300; ++i) project.SetParam(QString("H%1").arg(i), QString("hodnota %1").arg(i));
    project.Execute(ReportOutput{ReportDestination::File, pdf, {}});
    project.Close();
  }
  state.counters["pages"] = double(project.LastPages()->Pages.size());
}
BENCHMARK(BM_OverviewToPdf)->Unit(benchmark::kMillisecond);

void BM_ScheduleToPdf(benchmark::State& state) {
  const String layout = Write("schedule.rav", ScheduleLayout());
  const String pdf = g_dir->filePath("schedule.pdf");
  TReportProject project;
  project.SetProjectFile(layout);
  GridConnection rows("Schedule", project, 400, 'A', 10);
  for (auto _ : state) {
    project.Open();
    project.SelectReport("Report1");
    project.Execute(ReportOutput{ReportDestination::File, pdf, {}});
    project.Close();
  }
  state.counters["pages"] = double(project.LastPages()->Pages.size());
}
BENCHMARK(BM_ScheduleToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  g_dir = &dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
