// Folder paths: the trailing separator and the creation of a folder with its
// missing parents.
#pragma once

#include "platform/gui/types.h"

class FDMAN {
 public:
  // The path ending in this platform's folder separator; an empty path stays empty.
  String WithBackslash(const String& path) const;
  // 0 for an empty path, else 1: whether the folder could be created is not told.
  int CreateFolder(const String& path) const;
};
