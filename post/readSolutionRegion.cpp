#include "DataFile.h"
#include "FileNames.h"
#include "Post.h"
#include "SolutionFile.h"

namespace vorn {

namespace {

// The solution file stays open from the call for region 1 to the last region.
struct SolutionUnit {
  DataFile file;
  bool gridSpeeds = false;  // grid-speed records follow the cv of moving regions
};

SolutionUnit& solutionUnit() {
  static SolutionUnit unit;
  return unit;
}

}  // namespace

void readSolutionRegion(Global& g, int r) {
  SolutionUnit& unit = solutionUnit();
  DataFile& f = unit.file;
  if (r == 1) {
    // Files of a steady run, or of an unsteady one at time 0, hold no grid speeds.
    unit.gridSpeeds = solutionHasGridSpeeds(g, g.startTime);
    openDataFile(g, f, solutionFileName(g, g.inputDir, g.iter, g.startTime), DataFileMode::Read);
    readSolutionHeader(g, f, g.solutionFormat);  // the reference residuals are of no use here
  }
  readSolutionRegionRecords(g, f, g.solutionFormat, regionOf(g, r), r, unit.gridSpeeds, POST_TURB_COUNT_TEXT);
  if (r == g.nRegions) closeDataFile(g, f);
}

}  // namespace vorn
