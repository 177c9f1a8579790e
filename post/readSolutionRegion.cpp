#include <string>

#include "DataFile.h"
#include "FileNames.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "Post.h"

namespace vorn {

namespace {

// The solution file stays open from the call for region 1 to the last region.
struct SolutionUnit {
  DataFile file;
  bool speedsSaved = false;  // grid-speed records follow the cv of moving regions
};

SolutionUnit& solutionUnit() {
  static SolutionUnit unit;
  return unit;
}

std::string messageText(std::string_view format, std::initializer_list<FmtValue> items) {
  std::string text = fortranFormat(format, items);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

void readSolutionRegion(Global& g, int r) {
  SolutionUnit& unit = solutionUnit();
  DataFile& f = unit.file;
  const int format = g.solutionFormat;

  if (r == 1) {
    const bool unsteady = g.flowType == 1;
    const std::string name = solutionFileName(g, g.inputDir, g.iter, g.startTime);
    // Files of a steady run, or of an unsteady one at time 0, hold no grid speeds.
    unit.speedsSaved = timeStamp(unsteady ? g.startTime : 0.0) != "0.00000E+00";
    openDataFile(g, f, name, DataFileMode::Read);
    double header[3] = {0.0, 0.0, 0.0};
    readDataFile(g, f, format, 1, g.turbOn == 1 ? 3 : 2, 1, 1, columnMajorBlock(header, 3, 1));
    if (!unsteady) {
      g.physTime = 0.0;
    } else if (g.physTime > 0.0 && header[0] != g.physTime) {
      std::string text =
          messageText("('Time in file is= ',1PE12.5,' but it should be= ',E12.5,'.')", {header[0], g.physTime});
      text.resize(256, ' ');
      errorStop(g, ERR_SOLUTION_FILE_TIME, text + " File: " + name);
    } else {
      g.physTime = header[0];
    }
  }

  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box cells = cellRangeWithDummies(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Box nodes = nodeRangeWithDummies(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const int firstCell = linearIndex(cells.ibeg, cells.jbeg, cells.kbeg, cs);
  const int nc = static_cast<int>(cells.count());
  const int firstNode = linearIndex(nodes.ibeg, nodes.jbeg, nodes.kbeg, ns);
  const int nn = static_cast<int>(nodes.count());

  int rec[6] = {0, 0, 0, 0, 0, 0};
  readDataFile(g, f, format, 1, g.turbOn == 1 ? 6 : 5, 1, 1, columnMajorBlock(rec, 6, 1));
  if (rec[0] != r) errorStop(g, ERR_REGION_NUMBER_MISMATCH, "File: " + f.name);
  if (rec[1] != l.icells || rec[2] != l.jcells || rec[3] != l.kcells)
    errorStop(g, ERR_GRID_DIMENSIONS_MISMATCH,
              messageText("('Region ',I5,', ipc= ',I6,', jpc= ',I6,', kpc= ',I6,'.')", {r, rec[1], rec[2], rec[3]}));
  if (rec[4] != reg.dumcells)
    errorStop(g, ERR_DUMMY_LAYERS_MISMATCH,
              messageText("('Region ',I5,', # dummy cells=',I2,' but should be= ',I1,'.')", {r, rec[4], reg.dumcells}));
  if (g.turbOn == 1 && rec[5] != l.nTurbEq)
    errorStop(g, ERR_TURB_EQUATION_COUNT,
              messageText("('Region ',I5,' has ',I1,' but it should be ',I1,'.')", {r, rec[5], l.nTurbEq}));

  // The records hold the cells and nodes in storage order, so they go straight
  // into the level arrays.
  readDataFile(g, f, format, 1, 5, 1, nc, dataBlock(l.cv, firstCell, nc));
  if (reg.flowModel == 1 && reg.turbModel != 1)
    readDataFile(g, f, format, 1, l.nTurbEq, 1, nc, dataBlock(l.turbVar, firstCell, nc));
  if (reg.movingGrid != 0 && unit.speedsSaved) {
    readDataFile(g, f, format, 1, nn, dataVector(l.gridSpeedI, firstNode, nn));
    readDataFile(g, f, format, 1, nn, dataVector(l.gridSpeedJ, firstNode, nn));
    readDataFile(g, f, format, 1, nn, dataVector(l.gridSpeedK, firstNode, nn));
  }

  if (r == g.nRegions) {
    const bool closed = std::fclose(f.fp) == 0;
    f.fp = nullptr;
    if (!closed) errorStop(g, ERR_CANNOT_CLOSE_FILE);
  }
}

}  // namespace vorn
