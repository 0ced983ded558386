// Files as bytes: what a test writes under the program and reads after it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The shipped master data (Windows-1250) in another encoding, converted by
// iconv rather than by the program's own encoder.
inline QByteArray ShippedParamsAs(const char* encoding) {
  QProcess iconv;
  iconv.start("iconv", {"-f", "WINDOWS-1250", "-t", encoding});
  iconv.write(ReadBytes(ZEP_RESOURCES "/param.ini"));
  iconv.closeWriteChannel();
  iconv.waitForFinished();
  return iconv.readAllStandardOutput();
}

// The shipped master data as a hand edit may leave it: saved in UTF-8, with
// or without a byte-order mark, or kept in Windows-1250 behind a stray mark.
struct HandEditedFile {
  const char* what;
  QByteArray bytes;
};
inline std::vector<HandEditedFile> HandEditedParamFiles() {
  const QByteArray bom = "\xEF\xBB\xBF";
  return {{"UTF-8", ShippedParamsAs("UTF-8")},
          {"UTF-8 with a mark", bom + ShippedParamsAs("UTF-8")},
          {"Windows-1250 with a mark", bom + ReadBytes(ZEP_RESOURCES "/param.ini")}};
}
