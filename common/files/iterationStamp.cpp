/*
 * Pads the iteration to six digits: 42 gives 000042, while 1234567 keeps all seven.
 */
#include <cstdio>

#include "FileNames.h"

namespace vorn {

std::string iterationStamp(int iter) {
  char s[32];
  std::snprintf(s, sizeof s, "%06d", iter);
  return s;
}

}  // namespace vorn
