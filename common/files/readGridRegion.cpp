#include <memory>
#include <string>

#include "DataFile.h"
#include "FileNames.h"
#include "GridFile.h"
#include "GridRegionReader.h"
#include "ModError.h"

namespace vorn {

namespace {

// The grid file, open from the call for region 1 to the call for the last region.
std::unique_ptr<DataFile> gridFile;

}  // namespace

void readGridRegion(Global& g, int r) {
  if (r == 1) {
    gridFile = std::make_unique<DataFile>();  // a file left open by an earlier sequence is closed
    openDataFile(g, *gridFile, gridFileName(g, g.inputDir, g.startTime), DataFileMode::Read);
    g.physTime = readGridHeader(g, *gridFile, g.gridFormat);
  }
  if (!gridFile || !gridFile->fp) errorStop(g, ERR_CANNOT_READ_FILE);
  readGridRegionRecords(g, *gridFile, g.gridFormat, regionOf(g, r), r);
  if (r == g.nRegions) {
    closeDataFile(g, *gridFile);
    gridFile.reset();
  }
}

}  // namespace vorn
