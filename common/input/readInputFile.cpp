#include <string>

#include "CaseInput.h"
#include "Routines.h"
#include "readInputUtil.h"

namespace vorn {

void readInputFile(Global& g) {
  static constexpr BlockReader sections[] = {
      {"# ACCELERATION", readAccelerationSection}, {"# FLOWMODEL", readFlowmodelSection},
      {"# FORCES", readForcesSection},             {"# FORMATS", readFormatsSection},
      {"# GRIDMOTION", readGridmotionSection},     {"# MULTIGRID", readMultigridSection},
      {"# NUMERICS", readNumericsSection},         {"# PROBE", readProbeSection},
      {"# REFERENCE", readReferenceSection},       {"# THRUST", readThrustSection},
      {"# TIMESTEP", readTimestepSection},         {"# TURBULENCE", readTurbulenceSection},
      {"# VISCMODEL", readViscmodelSection},
  };
  // "# INITFLOW" is read by the initial-solution program; here its lines are skipped.
  const std::string fileName =
      std::string(trimTrailingBlanks(g.inputDir)) + std::string(trimTrailingBlanks(g.casename)) + ".rin";
  readBlockFile(g, fileName, sections);
}

}  // namespace vorn
