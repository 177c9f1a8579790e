#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>

#include "WholeLines.h"

namespace vorn {

void keepWholeLines(std::FILE* f) {
  if (f == nullptr) return;
  const int saved = errno;  // why the write failed, not why a cut may fail
  __fpurge(f);
  cutToWholeLines(::fileno(f));
  errno = saved;
}

}  // namespace vorn
