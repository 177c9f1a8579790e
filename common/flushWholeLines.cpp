/*
 * Flushes a stream, handing it to keepWholeLines only on failure.
 */
#include <cerrno>
#include <cstdio>

#include "WholeLines.h"

namespace vorn {

bool flushWholeLines(std::FILE* f) {
  if (std::fflush(f) == 0) return true;
  keepWholeLines(f);
  return false;
}

}  // namespace vorn
