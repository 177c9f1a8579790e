/*
 * Keeps one grid file open across calls: region 1 opens it and reads the header, region nRegions
 * closes it, so those calls must come first and last.
 */
#include <memory>

#include "DataFile.h"
#include "FileNames.h"
#include "GridFile.h"
#include "GridRegionReader.h"

namespace vorn {

void readGridRegion(Global& g, int r) {
  static std::unique_ptr<DataFile> file;
  DataFile& f = regionFile(g, file, r, gridFileName(g, g.inputDir, g.startTime), DataFileMode::Read);
  if (r == 1) g.physTime = readGridHeader(g, f, g.gridFormat);
  readGridRegionRecords(g, f, g.gridFormat, regionOf(g, r), r);
  if (r == g.nRegions) closeRegionFile(g, file);
}

}  // namespace vorn
