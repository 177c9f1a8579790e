/*
 * Reads the .rin file of the case by giving readBlockFile a table that pairs each section header
 * with its reader. The readers run in the order the headers have in the file, not in table order.
 */
#include <string>

#include "CaseInput.h"
#include "FileNames.h"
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
  static constexpr std::string_view others[] = {"# INITFLOW"};
  // Warnings of skipped lines also need g.inputWarnings; headers in others pass without one.
  readBlockFile(g, caseFileName(g, g.inputDir, ".rin"), sections, {true, "section", others});
}

}  // namespace vorn
