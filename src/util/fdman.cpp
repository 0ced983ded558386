#include "util/fdman.h"

#include <QDir>

String FDMAN::WithBackslash(const String& path) const {
  const QChar separator = QDir::separator();
  return path.isEmpty() || path.endsWith(separator) ? path : path + separator;
}

int FDMAN::CreateFolder(const String& path) const {
  if (path.isEmpty()) return 0;
  QDir().mkpath(WithBackslash(path));
  return 1;
}
