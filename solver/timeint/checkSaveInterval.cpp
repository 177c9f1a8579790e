#include <cmath>
#include <string>

#include "FileNames.h"
#include "Format.h"
#include "ModError.h"
#include "TimeInt.h"
#include "NumberText.h"

namespace vorn {

// The last digit of a stamp is worth 1e-5 of the power of ten its exponent
// names, a unit that grows with the time: saves an interval apart keep
// stamps of their own when the interval reaches the unit of the last but one
// save (the last may already carry the next exponent).
void checkSaveInterval(const Global& g, double endTime, double interval) {
  if (!(interval > 0.0)) return;
  const double k = std::floor(endTime / interval + 1e-6);
  if (!(k >= 2.0)) return;
  const std::string stamp = timeStamp((k - 1.0) * interval);
  const std::size_t e = stamp.find('E');
  if (e == std::string::npos) return;
  const int exponent = *parseInt(stamp.substr(e + 1));
  if (interval < std::pow(10.0, exponent - 5))
    errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, formatField("(A,1PE12.5)", {"time between saves=", interval}));
}

}  // namespace vorn
