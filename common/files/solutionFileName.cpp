#include "FileNames.h"
#include "Global.h"
#include "ModError.h"

namespace vorn {

namespace {

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string solutionFileName(const Global& g, std::string_view dir, int iter, double time) {
  const char* suffix = nullptr;
  if (g.solutionFormat == DATA_FORMAT_ASCII)
    suffix = ".rsoa_";
  else if (g.solutionFormat == DATA_FORMAT_BINARY)
    suffix = ".rsob_";
  else
    errorStop(g, ERR_UNKNOWN_FILE_FORMAT);
  std::string name(trimRight(dir));
  name += trimRight(g.casename);
  name += suffix;
  name += g.flowType == 1 ? timeStamp(time) : iterationStamp(iter);
  return name;
}

}  // namespace vorn
