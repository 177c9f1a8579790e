/*
 * Writes the grid at the current physical time, header first, then the regions.
 */
#include "DataFile.h"
#include "FileNames.h"
#include "GridFile.h"
#include "Routines.h"

namespace vorn {

void writeGrid(Global& g) {
  const bool stamped = gridFileStamped(g, g.physTime);
  DataFile f;
  openDataFile(g, f, gridFileName(g, g.outputDir, g.physTime), DataFileMode::Write);
  // An unstamped file gets time 0 in its header, whatever physTime is.
  writeGridHeader(g, f, g.gridFormat, stamped ? g.physTime : 0.0);
  for (int r = 1; r <= g.nRegions; ++r) writeGridRegionRecords(g, f, g.gridFormat, regionOf(g, r), r);
  closeDataFile(g, f);
}

}  // namespace vorn
