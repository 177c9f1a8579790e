#include "FileNames.h"
#include "Format.h"

namespace vorn {

std::string timeStamp(double time) { return formatE(time, 11, 5, 1); }

}  // namespace vorn
