#include <array>

#include "DataFile.h"
#include "FileNames.h"
#include "Routines.h"
#include "SolutionFile.h"

namespace vorn {

void readSolution(Global& g) {
  const bool gridSpeeds = solutionHasGridSpeeds(g, g.startTime);
  DataFile f;
  // The solution of stamp 0 is the initial one, which vnprep writes.
  const bool initial = g.flowType == FLOW_UNSTEADY ? g.startTime == 0.0 : g.iter == 0;
  openDataFile(g, f, solutionFileName(g, g.inputDir, g.iter, g.startTime), DataFileMode::Read, [&g, initial] {
    return initial ? "(write it with vnprep " + g.casename + " " + std::to_string(g.startLevel) + ")" : std::string();
  });
  const std::array<double, 3> header = readSolutionHeader(g, f, g.solutionFormat);
  // A steady run that continues an earlier one takes over its reference residuals.
  const bool continued = g.flowType != FLOW_UNSTEADY && g.iter != 0;
  g.resDensRef = continued ? header[1] : 1.0;
  g.resTurbRef = continued ? header[2] : 1.0;
  for (int r = 1; r <= g.nRegions; ++r)
    readSolutionRegionRecords(g, f, g.solutionFormat, regionOf(g, r), r, gridSpeeds, SOLVER_TURB_COUNT_TEXT);
  closeDataFile(g, f);
}

}  // namespace vorn
