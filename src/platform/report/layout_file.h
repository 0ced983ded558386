// Reading a layout file (format: FORMAT.md beside this file) into reports
// with their pages and components.
#pragma once

#include "platform/report/components.h"

#include <QByteArray>

#include <memory>
#include <vector>

// The version this engine reads; the file's first statement must name it.
constexpr int kLayoutVersion = 1;

// A layout that cannot be read: the message is "file:line: reason".
class ELayoutError : public Exception {
 public:
  ELayoutError(const String& file, int line, const String& reason);
  String File() const { return file_; }
  int LineNumber() const { return line_; }
  String Reason() const { return reason_; }

 private:
  String file_;
  int line_;
  String reason_;
};

struct ReportLayout {
  String File;
  std::vector<std::unique_ptr<TReport>> Reports;

  TReport* FindReport(const String& name) const;
  // By full name, "Page1.Text4"; a bare name finds nothing.
  TReportComponent* FindComponent(const String& fullName) const;
};

// Raises EFOpenError when the file cannot be read, ELayoutError when it is
// not a valid layout. Picture files are looked up beside the layout.
std::unique_ptr<ReportLayout> LoadLayout(const String& path);
std::unique_ptr<ReportLayout> ParseLayout(const QByteArray& text, const String& fileName, const String& folder);
