#include <memory>

#include "DataFile.h"
#include "FileNames.h"
#include "ModError.h"
#include "PrepTools.h"
#include "SolutionFile.h"

namespace vorn {

namespace {

// The solution file, open from the call for region 1 to the call for the last region.
std::unique_ptr<DataFile> solutionFile;

}  // namespace

void writeSolutionRegion(Global& g, int r) {
  if (r == 1) {
    solutionFile = std::make_unique<DataFile>();  // a file left unfinished by an earlier sequence is dropped
    openDataFile(g, *solutionFile, solutionFileName(g, g.outputDir, g.iter, g.physTime), DataFileMode::Write);
    writeSolutionHeader(g, *solutionFile, g.solutionFormat);
  }
  if (!solutionFile || !solutionFile->fp) errorStop(g, ERR_CANNOT_WRITE_FILE);
  // An initial solution carries no grid speeds.
  writeSolutionRegionRecords(g, *solutionFile, g.solutionFormat, regionOf(g, r), r, false);
  if (r == g.nRegions) {
    closeDataFile(g, *solutionFile);
    solutionFile.reset();
  }
}

}  // namespace vorn
