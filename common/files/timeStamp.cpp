#include <cmath>

#include "FileNames.h"
#include "Format.h"

namespace vorn {

// E11.5 drops the exponent letter of a three-digit exponent ("1.00000-297");
// such a stamp widens by one character to keep it, as the iteration stamp
// widens beyond six digits.
std::string timeStamp(double time) {
  std::string s = formatE(time, 11, 5, 1);
  if (std::isfinite(time) && s.find('E') == std::string::npos) {
    s.clear();
    appendE(s, time, 12, 5, 1, 3);
  }
  return s;
}

}  // namespace vorn
