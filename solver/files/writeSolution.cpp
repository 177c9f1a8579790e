#include "DataFile.h"
#include "FileNames.h"
#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn {

void writeSolution(Global& g) {
  const bool unsteady = g.flowType == 1;
  const std::string name = solutionFileName(g, g.outputDir, g.iter, g.physTime);
  const int format = g.solutionFormat;
  // Face grid speeds are saved only by an unsteady run past its time origin.
  const bool speedsSaved = unsteady && timeStamp(g.physTime) != "0.00000E+00";
  const double header[3] = {unsteady ? g.physTime : 0.0, unsteady ? 1.0 : g.resDensRef,
                            unsteady ? 1.0 : g.resTurbRef};
  const int nh = g.turbOn == 1 ? 3 : 2;

  DataFile f;
  openDataFile(g, f, name, DataFileMode::Write);
  writeDataFile(g, f, format, 1, nh, 1, 1, columnMajorBlock(header, 3, 1));
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    const int lev = reg.curLevel;
    const Level& l = levelOf(reg, lev);
    const Box cells = cellRangeWithDummies(reg, lev);
    const Strides cs = cellStrides(reg, lev);
    const Box nodes = nodeRangeWithDummies(reg, lev);
    const Strides ns = nodeStrides(reg, lev);
    const int firstCell = linearIndex(cells.ibeg, cells.jbeg, cells.kbeg, cs);
    const int nc = static_cast<int>(cells.count());
    const int firstNode = linearIndex(nodes.ibeg, nodes.jbeg, nodes.kbeg, ns);
    const int nn = static_cast<int>(nodes.count());

    const int rec[6] = {r, l.icells, l.jcells, l.kcells, reg.dumcells, l.nTurbEq};
    writeDataFile(g, f, format, 1, g.turbOn == 1 ? 6 : 5, 1, 1, columnMajorBlock(rec, 6, 1));
    // The cell columns are the linear cell indices in storage order, so the
    // level arrays are written as they lie.
    writeDataFile(g, f, format, 1, 5, 1, nc, dataBlock(l.cv, firstCell, nc));
    if (reg.flowModel == 1 && reg.turbModel != 1)
      writeDataFile(g, f, format, 1, l.nTurbEq, 1, nc, dataBlock(l.turbVar, firstCell, nc));
    if (reg.movingGrid != 0 && speedsSaved) {
      writeDataFile(g, f, format, 1, nn, dataVector(l.gridSpeedI, firstNode, nn));
      writeDataFile(g, f, format, 1, nn, dataVector(l.gridSpeedJ, firstNode, nn));
      writeDataFile(g, f, format, 1, nn, dataVector(l.gridSpeedK, firstNode, nn));
    }
  }
  closeDataFile(g, f);
}

}  // namespace vorn
