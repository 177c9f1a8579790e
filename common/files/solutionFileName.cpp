/*
 * Builds a solution file's name from directory, format suffix and a stamp: the time for unsteady
 * flow, the iteration otherwise.
 */
#include "FileNames.h"
#include "Global.h"
#include "ModError.h"

namespace vorn {

std::string solutionFileName(const Global& g, std::string_view dir, int iter, double time) {
  const char* suffix = nullptr;
  if (g.solutionFormat == DATA_FORMAT_ASCII)
    suffix = ".rsoa_";
  else if (g.solutionFormat == DATA_FORMAT_BINARY)
    suffix = ".rsob_";
  else
    errorStop(g, ERR_UNKNOWN_FILE_FORMAT);
  // An unknown format has stopped above, so suffix is not null here.
  std::string name = caseFileName(g, dir, suffix);
  name += g.flowType == FLOW_UNSTEADY ? timeStamp(time) : iterationStamp(iter);
  return name;
}

}  // namespace vorn
