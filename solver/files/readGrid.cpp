/*
 * Reads the grid of the start time: the header gives the physical time, then the regions follow in
 * ascending order.
 */
#include "DataFile.h"
#include "FileNames.h"
#include "GridFile.h"
#include "Routines.h"

namespace vorn {

void readGrid(Global& g) {
  DataFile f;
  openDataFile(g, f, gridFileName(g, g.inputDir, g.startTime), DataFileMode::Read);
  g.physTime = readGridHeader(g, f, g.gridFormat);
  for (int r = 1; r <= g.nRegions; ++r) readGridRegionRecords(g, f, g.gridFormat, regionOf(g, r), r);
  closeDataFile(g, f);
}

}  // namespace vorn
