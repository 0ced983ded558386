// Shared pieces of the report engine tests: a data connection fed from a
// table, and readers of the page model.
#pragma once

#include "platform/report/connection.h"
#include "platform/report/project.h"

#include <QProcess>
#include <QStringList>

#include <vector>

// Delivers rows as parameters "<prefix>0", "<prefix>1", ... of a project.
class TableConnection {
 public:
  TableConnection(const String& name, TReportProject& project, std::vector<QStringList> rows,
                  const String& prefix = "A")
      : rows_(std::move(rows)) {
    conn_.SetName(name);
    conn_.OnOpen = [this](TObject*) {
      ++opened;
      conn_.SetDataRows(int(rows_.size()));
    };
    conn_.OnGetRow = [this, &project, prefix](TObject*) {
      requested.push_back(conn_.DataIndex());
      const QStringList& row = rows_.at(size_t(conn_.DataIndex()));
      for (int c = 0; c < row.size(); ++c) project.SetParam(prefix + QString::number(c), row[c]);
    };
  }
  TReportConnection& Connection() { return conn_; }
  int opened = 0;
  std::vector<int> requested;

 private:
  TReportConnection conn_{nullptr};
  std::vector<QStringList> rows_;
};

inline std::vector<QStringList> NumberedRows(int n, int columns) {
  std::vector<QStringList> rows;
  for (int r = 0; r < n; ++r) {
    QStringList row;
    for (int c = 0; c < columns; ++c) row << QString("r%1c%2").arg(r).arg(c);
    rows.push_back(row);
  }
  return rows;
}

inline const PageItem* FindText(const PrintedPage& page, const String& text) {
  for (const PageItem& i : page.Items)
    if (i.kind == PageItemKind::Text && i.Text == text) return &i;
  return nullptr;
}

inline QStringList TextsOf(const PrintedPage& page) {
  QStringList out;
  for (const PageItem& i : page.Items)
    if (i.kind == PageItemKind::Text) out << i.Text;
  return out;
}

inline String RunTool(const String& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(20000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline String PdfText(const String& path) { return RunTool("pdftotext", {"-layout", path, "-"}); }

inline String DataFile(const char* name) { return QString(ZEP_TEST_DATA) + "/" + name; }
