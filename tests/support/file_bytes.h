// Files as bytes: what a test writes under the program and reads after it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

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
