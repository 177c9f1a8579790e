#include <string>

#include "DataFile.h"
#include "FileNames.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "Routines.h"

namespace vorn {

namespace {

std::string regionText(std::string_view format, std::initializer_list<FmtValue> items) {
  std::string text = fortranFormat(format, items);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

void readSolution(Global& g) {
  const bool unsteady = g.flowType == 1;
  // Face grid speeds are present only in files of an unsteady run past its time origin.
  const bool speedsSaved = timeStamp(unsteady ? g.startTime : 0.0) != "0.00000E+00";
  const std::string name = solutionFileName(g, g.inputDir, g.iter, g.startTime);
  const int format = g.solutionFormat;
  const int nh = g.turbOn == 1 ? 3 : 2;

  DataFile f;
  openDataFile(g, f, name, DataFileMode::Read);
  double header[3] = {0.0, 0.0, 1.0};
  readDataFile(g, f, format, 1, nh, 1, 1, columnMajorBlock(header, 3, 1));
  if (!unsteady) {
    g.physTime = 0.0;
    if (g.iter == 0) {
      g.resDensRef = 1.0;
      g.resTurbRef = 1.0;
    } else {
      g.resDensRef = header[1];
      g.resTurbRef = header[2];
    }
  } else {
    if (g.physTime > 0.0) {
      if (header[0] != g.physTime) {
        std::string text = regionText("('Time in file is= ',1PE12.5,' but it should be= ',E12.5,'.')",
                                      {header[0], g.physTime});
        text.resize(256, ' ');
        errorStop(g, ERR_SOLUTION_FILE_TIME, text + " File: " + name);
      }
    } else {
      g.physTime = header[0];
    }
    g.resDensRef = 1.0;
    g.resTurbRef = 1.0;
  }

  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    const int lev = reg.curLevel;
    Level& l = levelOf(reg, lev);
    int rec[6] = {0, 0, 0, 0, 0, 0};
    readDataFile(g, f, format, 1, g.turbOn == 1 ? 6 : 5, 1, 1, columnMajorBlock(rec, 6, 1));
    if (rec[0] != r) errorStop(g, ERR_REGION_NUMBER_MISMATCH, "File: " + name);
    if (rec[1] != l.icells || rec[2] != l.jcells || rec[3] != l.kcells)
      errorStop(g, ERR_GRID_DIMENSIONS_MISMATCH,
                regionText("('Region ',I5,', ipc= ',I6,', jpc= ',I6,', kpc= ',I6,'.')", {r, rec[1], rec[2], rec[3]}));
    if (rec[4] != reg.dumcells)
      errorStop(g, ERR_DUMMY_LAYERS_MISMATCH,
                regionText("('Region ',I5,', # dummy cells=',I2,' but should be= ',I1,'.')", {r, rec[4], reg.dumcells}));
    if (g.turbOn == 1 && rec[5] != l.nTurbEq)
      errorStop(g, ERR_TURB_EQUATION_COUNT,
                regionText("('Region ',I5,' has ',I1,' but is should be ',I1,'.')", {r, rec[5], l.nTurbEq}));

    // Counts checked against the topology: the records go straight into the
    // level arrays, whose cell and node columns lie in storage order.
    const Box cells = cellRangeWithDummies(reg, lev);
    const Strides cs = cellStrides(reg, lev);
    const Box nodes = nodeRangeWithDummies(reg, lev);
    const Strides ns = nodeStrides(reg, lev);
    const int firstCell = linearIndex(cells.ibeg, cells.jbeg, cells.kbeg, cs);
    const int nc = static_cast<int>(cells.count());
    const int firstNode = linearIndex(nodes.ibeg, nodes.jbeg, nodes.kbeg, ns);
    const int nn = static_cast<int>(nodes.count());
    readDataFile(g, f, format, 1, 5, 1, nc, dataBlock(l.cv, firstCell, nc));
    if (reg.flowModel == 1 && reg.turbModel != 1)
      readDataFile(g, f, format, 1, l.nTurbEq, 1, nc, dataBlock(l.turbVar, firstCell, nc));
    if (reg.movingGrid != 0 && speedsSaved) {
      readDataFile(g, f, format, 1, nn, dataVector(l.gridSpeedI, firstNode, nn));
      readDataFile(g, f, format, 1, nn, dataVector(l.gridSpeedJ, firstNode, nn));
      readDataFile(g, f, format, 1, nn, dataVector(l.gridSpeedK, firstNode, nn));
    }
  }
  closeDataFile(g, f);
}

}  // namespace vorn
