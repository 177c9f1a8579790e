#include <stdio_ext.h>

#include <cstdio>

#include "WholeLines.h"

namespace vorn {

void keepWholeLines(std::FILE* f) {
  if (f == nullptr) return;
  __fpurge(f);
  cutToWholeLines(::fileno(f));
}

}  // namespace vorn
