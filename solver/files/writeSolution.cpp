/*
 * Writes the solution of the current iteration and physical time, header first, then the regions
 * in ascending order.
 */
#include "DataFile.h"
#include "FileNames.h"
#include "Routines.h"
#include "SolutionFile.h"

namespace vorn {

void writeSolution(Global& g) {
  const std::string name = solutionFileName(g, g.outputDir, g.iter, g.physTime);
  // One answer serves all regions; readSolution makes the same test with startTime.
  const bool gridSpeeds = solutionHasGridSpeeds(g, g.physTime);
  DataFile f;
  openDataFile(g, f, name, DataFileMode::Write);
  writeSolutionHeader(g, f, g.solutionFormat);
  for (int r = 1; r <= g.nRegions; ++r)
    writeSolutionRegionRecords(g, f, g.solutionFormat, regionOf(g, r), r, gridSpeeds);
  closeDataFile(g, f);
}

}  // namespace vorn
