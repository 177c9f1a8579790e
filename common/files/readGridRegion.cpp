#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "DataFile.h"
#include "FileNames.h"
#include "Format.h"
#include "GridRegionReader.h"
#include "IndexHelpers.h"
#include "ModError.h"

namespace vorn {

namespace {

// The grid file, open from the call for region 1 to the call for the last region.
std::unique_ptr<DataFile> gridFile;

}  // namespace

void readGridRegion(Global& g, int r) {
  const int format = g.gridFormat;
  if (r == 1) {
    gridFile = std::make_unique<DataFile>();  // a file left open by an earlier sequence is closed
    const std::string name = gridFileName(g, g.inputDir, g.startTime);
    openDataFile(g, *gridFile, name, DataFileMode::Read);
    double time = 0.0;
    readDataFile(g, *gridFile, format, 1, 1, 1, 1, columnMajorBlock(&time, 1, 1));
    g.physTime = time;
  }
  if (!gridFile || !gridFile->fp) errorStop(g, ERR_CANNOT_READ_FILE);
  DataFile& f = *gridFile;

  Region& reg = regionOf(g, r);
  Level& l = levelOf(reg, 1);
  int counts[4] = {0, 0, 0, 0};
  readDataFile(g, f, format, 1, 4, 1, 1, columnMajorBlock(counts, 4, 1));
  if (counts[0] != r) errorStop(g, ERR_REGION_NUMBER_MISMATCH, "File: " + f.name);
  if (counts[1] != l.icells || counts[2] != l.jcells || counts[3] != l.kcells) {
    std::string text = fortranFormat("('Region ',I5,', ipc= ',I6,', jpc= ',I6,', kpc= ',I6,'.')",
                                     {r, counts[1], counts[2], counts[3]});
    text.pop_back();  // the record's line end
    errorStop(g, ERR_GRID_DIMENSIONS_MISMATCH, text);
  }

  const Box nodes = nodeRange(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  const long long m = nodes.count();
  RealArray block;
  try {
    block.allocate(1, 3, 1, m);
  } catch (const std::bad_alloc&) {
    errorStop(g, ERR_CANNOT_ALLOCATE);
  } catch (const std::length_error&) {
    errorStop(g, ERR_CANNOT_ALLOCATE);
  }
  readDataFile(g, f, format, 1, 3, 1, static_cast<int>(m), dataBlock(block));
  long long n = 1;
  for (int k = nodes.kbeg; k <= nodes.kend; ++k)
    for (int j = nodes.jbeg; j <= nodes.jend; ++j)
      for (int i = nodes.ibeg; i <= nodes.iend; ++i, ++n) {
        const double* q = block.at(n);
        double* p = l.xyz.at(linearIndex(i, j, k, s));
        p[0] = q[0];
        p[1] = q[1];
        p[2] = q[2];
      }

  if (r == g.nRegions) {
    closeDataFile(g, f);
    gridFile.reset();
  }
}

}  // namespace vorn
