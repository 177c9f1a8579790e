/*
 * Writes one region per call into a file that a static pointer keeps open between calls, so the
 * header goes out once, ahead of the first region's records.
 */
#include <memory>

#include "DataFile.h"
#include "FileNames.h"
#include "PrepTools.h"
#include "SolutionFile.h"

namespace vorn {

void writeSolutionRegion(Global& g, int r) {
  static std::unique_ptr<DataFile> file;
  DataFile& f = regionFile(g, file, r, solutionFileName(g, g.outputDir, g.iter, g.physTime), DataFileMode::Write);
  if (r == 1) writeSolutionHeader(g, f, g.solutionFormat);
  // An initial solution carries no grid speeds.
  writeSolutionRegionRecords(g, f, g.solutionFormat, regionOf(g, r), r, false);
  if (r == g.nRegions) closeRegionFile(g, file);
}

}  // namespace vorn
