#include <memory>
#include <string>

#include "DataFile.h"
#include "FileNames.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "PrepTools.h"

namespace vorn {

namespace {

// The solution file, open from the call for region 1 to the call for the last region.
std::unique_ptr<DataFile> solutionFile;

}  // namespace

void writeSolutionRegion(Global& g, int r) {
  const int format = g.solutionFormat;
  const bool unsteady = g.flowType == 1;
  if (r == 1) {
    solutionFile = std::make_unique<DataFile>();  // a file left unfinished by an earlier sequence is dropped
    const std::string name = solutionFileName(g, g.outputDir, g.iter, g.physTime);
    openDataFile(g, *solutionFile, name, DataFileMode::Write);
    const double header[3] = {unsteady ? g.physTime : 0.0, unsteady ? 1.0 : g.resDensRef,
                              unsteady ? 1.0 : g.resTurbRef};
    writeDataFile(g, *solutionFile, format, 1, g.turbOn == 1 ? 3 : 2, 1, 1, columnMajorBlock(header, 3, 1));
  }
  if (!solutionFile || !solutionFile->fp) errorStop(g, ERR_CANNOT_WRITE_FILE);
  DataFile& f = *solutionFile;

  const Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  const Box cells = cellRangeWithDummies(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const int first = linearIndex(cells.ibeg, cells.jbeg, cells.kbeg, cs);
  const int nc = static_cast<int>(cells.count());

  const int counts[6] = {r, l.icells, l.jcells, l.kcells, reg.dumcells, l.nTurbEq};
  writeDataFile(g, f, format, 1, g.turbOn == 1 ? 6 : 5, 1, 1, columnMajorBlock(counts, 6, 1));
  // Linear cell indices are the storage order of the cell arrays.
  writeDataFile(g, f, format, 1, 5, 1, nc, dataBlock(l.cv, first, nc));
  if (reg.flowModel == 1 && reg.turbModel != 1)
    writeDataFile(g, f, format, 1, l.nTurbEq, 1, nc, dataBlock(l.turbVar, first, nc));

  if (r == g.nRegions) {
    closeDataFile(g, f);
    solutionFile.reset();
  }
}

}  // namespace vorn
