#include <memory>

#include "DataFile.h"
#include "FileNames.h"
#include "GridFile.h"
#include "SplitTools.h"

namespace vorn {

void writeGridRegion(Global& g, int r, DataFileNaming naming) {
  static std::unique_ptr<DataFile> file;
  // A split or converted grid is static: the plain name and the time 0.0.
  DataFile& f = regionFile(g, file, r, gridFileName(g, g.outputDir, 0.0), DataFileMode::Write);
  if (r == 1) {
    f.naming = naming;
    writeGridHeader(g, f, g.gridFormat, 0.0);
  }
  writeGridRegionRecords(g, f, g.gridFormat, regionOf(g, r), r);
  if (r == g.nRegions) closeRegionFile(g, file);
}

}  // namespace vorn
