/*
 * Builds grid file names: the suffix follows gridFormat, and a time stamp is added only in an
 * unsteady run at a positive time with at least one moving region.
 */
#include "FileNames.h"
#include "Global.h"
#include "ModError.h"

namespace vorn {

bool gridFileStamped(const Global& g, double time) {
  // Written as a negated comparison, the test also turns away a NaN time.
  if (g.flowType != FLOW_UNSTEADY || !(time > 0.0)) return false;
  for (const Region& reg : g.regions)
    if (reg.movingGrid != 0) return true;
  return false;
}

std::string gridFileName(const Global& g, std::string_view dir, double time) {
  const char* suffix = nullptr;
  if (g.gridFormat == DATA_FORMAT_ASCII)
    suffix = ".rgra";
  else if (g.gridFormat == DATA_FORMAT_BINARY)
    suffix = ".rgrb";
  else
    errorStop(g, ERR_UNKNOWN_FILE_FORMAT);
  std::string name = caseFileName(g, dir, suffix);
  if (gridFileStamped(g, time)) {
    name += '_';
    name += timeStamp(time);
  }
  return name;
}

}  // namespace vorn
