#include <memory>

#include "DataFile.h"
#include "FileNames.h"
#include "Post.h"
#include "SolutionFile.h"

namespace vorn {

void readSolutionRegion(Global& g, int r) {
  static std::unique_ptr<DataFile> file;
  static bool gridSpeeds = false;  // grid-speed records follow the cv of moving regions
  DataFile& f = regionFile(g, file, r, solutionFileName(g, g.inputDir, g.iter, g.startTime), DataFileMode::Read,
                           [&g] { return foundStampsText(g); });
  if (r == 1) {
    // Files of a steady run, or of an unsteady one at time 0, hold no grid speeds.
    gridSpeeds = solutionHasGridSpeeds(g, g.startTime);
    readSolutionHeader(g, f, g.solutionFormat);  // the reference residuals are of no use here
  }
  readSolutionRegionRecords(g, f, g.solutionFormat, regionOf(g, r), r, gridSpeeds, POST_TURB_COUNT_TEXT);
  if (r == g.nRegions) closeRegionFile(g, file);
}

}  // namespace vorn
