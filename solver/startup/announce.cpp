/*
 * Prints one progress line with its newline, only where isAnnounced(g) holds.
 */
#include <cstdio>

#include "StartUp.h"

namespace vorn {

void announce(const Global& g, const char* line) {
  if (!isAnnounced(g)) return;
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
}

}  // namespace vorn
