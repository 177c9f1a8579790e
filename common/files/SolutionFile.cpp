/*
 * Reads and writes the header and the region records of a solution file at each region's current
 * grid level. The arrays go to and from the file directly, dummy layers included, with no block in
 * between. Which records exist is not marked in the file: it follows from the run's settings, the
 * region's models and the gridSpeeds argument, so reader and writer must decide alike. A header is
 * handled before the regions, and reading it may also set the physical time of the run.
 */
#include "SolutionFile.h"

#include <string>

#include "FileNames.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "InputPlace.h"

namespace vorn {

namespace {

// The cells and nodes of a region's level, dummy layers included: the records
// hold them in storage order, so they go straight from and into the arrays.
struct RecordRange {
  int firstCell = 0, nCells = 0;
  int firstNode = 0, nNodes = 0;
};

// The lowest corner of each box, dummy layers included, gives the first index, and the box's count
// gives the length of the contiguous stretch that is transferred.
RecordRange recordRange(const Region& reg, int lev) {
  const Box cells = cellRangeWithDummies(reg, lev);
  const Box nodes = nodeRangeWithDummies(reg, lev);
  RecordRange rr;
  rr.firstCell = linearIndex(cells.ibeg, cells.jbeg, cells.kbeg, cellStrides(reg, lev));
  rr.nCells = static_cast<int>(cells.count());
  rr.firstNode = linearIndex(nodes.ibeg, nodes.jbeg, nodes.kbeg, nodeStrides(reg, lev));
  rr.nNodes = static_cast<int>(nodes.count());
  return rr;
}

// Decided per region and not by turbOn: with turbOn 1, a region without a turbulence model still
// has the equation count in its counts record but no turbulence record.
bool hasTurbulenceRecord(const Region& reg) {
  return reg.flowModel == FLOW_NAVIER_STOKES && reg.turbModel != TURB_NONE;
}

}  // namespace

// The test is made on the stamp's text, the same form that goes into the name of an unsteady
// solution file. A time of 0.00125 gives 1.25000E-03 and so true.
bool solutionHasGridSpeeds(const Global& g, double time) {
  return g.flowType == FLOW_UNSTEADY && timeStamp(time) != "0.00000E+00";
}

std::array<double, 3> readSolutionHeader(Global& g, DataFile& f, int format) {
  // Without turbulence only two values are read, and the third keeps its 1.0 for the caller.
  std::array<double, 3> header = {0.0, 0.0, 1.0};
  readDataFile(g, f, format, 1, g.turbOn == 1 ? 3 : 2, 1, 1, columnMajorBlock(header.data(), 3, 1));
  if (g.flowType != FLOW_UNSTEADY) {
    // A steady run ignores the time in the file. In an unsteady run a physTime above 0 must be
    // matched exactly, and otherwise the file's time is adopted; if that is 0 too, the next header
    // read is adopted in turn.
    g.physTime = 0.0;
  } else if (g.physTime > 0.0) {
    if (header[0] != g.physTime) {
      std::string text =
          formatField("('Time in file is= ',1PE12.5,' but it should be= ',E12.5,'.')", {header[0], g.physTime});
      // Padding to 256 characters puts the file's name at a fixed column, whatever the length of
      // the sentence.
      text.resize(256, ' ');
      errorStop(g, ERR_SOLUTION_FILE_TIME, text + " " + InputPlace{.file = f.name}.text());
    }
  } else {
    g.physTime = header[0];
  }
  return header;
}

void writeSolutionHeader(const Global& g, DataFile& f, int format) {
  const bool unsteady = g.flowType == FLOW_UNSTEADY;
  // An unsteady run has its time here and 1.0 for both reference values; a steady run has time 0.0
  // and its own references.
  const double header[3] = {unsteady ? g.physTime : 0.0, unsteady ? 1.0 : g.resDensRef,
                            unsteady ? 1.0 : g.resTurbRef};
  writeDataFile(g, f, format, 1, g.turbOn == 1 ? 3 : 2, 1, 1, columnMajorBlock(header, 3, 1));
}

void readSolutionRegionRecords(const Global& g, DataFile& f, int format, Region& reg, int r, bool gridSpeeds,
                               std::string_view turbCountText) {
  // The level may be a coarser one than 1, which is why the mismatch message below names it.
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  int counts[6] = {0, 0, 0, 0, 0, 0};
  // With turbOn other than 1 the sixth count is not in the file, stays 0 and is not compared.
  readDataFile(g, f, format, 1, g.turbOn == 1 ? 6 : 5, 1, 1, columnMajorBlock(counts, 6, 1));
  if (counts[0] != r) errorStop(g, ERR_REGION_NUMBER_MISMATCH, InputPlace{.file = f.name});
  if (counts[1] != l.icells || counts[2] != l.jcells || counts[3] != l.kcells)
    errorStop(g, ERR_GRID_DIMENSIONS_MISMATCH,
              formatField("('Region ',I5,', ipc= ',I6,', jpc= ',I6,', kpc= ',I6,'.')",
                          {r, counts[1], counts[2], counts[3]}) +
                  " " + InputPlace{.file = f.name}.text() + ", grid level " + std::to_string(lev) + " of the topology: " +
                  std::to_string(l.icells) + " x " + std::to_string(l.jcells) + " x " + std::to_string(l.kcells) +
                  " cells.");
  if (counts[4] != reg.dumcells)
    errorStop(g, ERR_DUMMY_LAYERS_MISMATCH,
              formatField("('Region ',I5,', # dummy cells=',I2,' but should be= ',I1,'.')",
                          {r, counts[4], reg.dumcells}));
  if (g.turbOn == 1 && counts[5] != l.nTurbEq)
    errorStop(g, ERR_TURB_EQUATION_COUNT, formatField(turbCountText, {r, counts[5], l.nTurbEq}));

  // The lengths come from the topology, so all counts are checked before any array is filled.
  const RecordRange rr = recordRange(reg, lev);
  readDataFile(g, f, format, 1, 5, 1, rr.nCells, dataBlock(l.cv, rr.firstCell, rr.nCells));
  if (hasTurbulenceRecord(reg))
    readDataFile(g, f, format, 1, l.nTurbEq, 1, rr.nCells, dataBlock(l.turbVar, rr.firstCell, rr.nCells));
  // gridSpeeds must agree with how the file was written: if speeds are present but not read, the
  // next region's counts would be taken from a speed record.
  if (reg.movingGrid != 0 && gridSpeeds) {
    readDataFile(g, f, format, 1, rr.nNodes, dataVector(l.gridSpeedI, rr.firstNode, rr.nNodes));
    readDataFile(g, f, format, 1, rr.nNodes, dataVector(l.gridSpeedJ, rr.firstNode, rr.nNodes));
    readDataFile(g, f, format, 1, rr.nNodes, dataVector(l.gridSpeedK, rr.firstNode, rr.nNodes));
  }
}

void writeSolutionRegionRecords(const Global& g, DataFile& f, int format, const Region& reg, int r,
                                bool gridSpeeds) {
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  // The equation count is always set here, but it is written only when turbOn is 1.
  const int counts[6] = {r, l.icells, l.jcells, l.kcells, reg.dumcells, l.nTurbEq};
  writeDataFile(g, f, format, 1, g.turbOn == 1 ? 6 : 5, 1, 1, columnMajorBlock(counts, 6, 1));

  const RecordRange rr = recordRange(reg, lev);
  writeDataFile(g, f, format, 1, 5, 1, rr.nCells, dataBlock(l.cv, rr.firstCell, rr.nCells));
  if (hasTurbulenceRecord(reg))
    writeDataFile(g, f, format, 1, l.nTurbEq, 1, rr.nCells, dataBlock(l.turbVar, rr.firstCell, rr.nCells));
  // The order I, J, K is the one the reader relies on, since the records carry no label.
  if (reg.movingGrid != 0 && gridSpeeds) {
    writeDataFile(g, f, format, 1, rr.nNodes, dataVector(l.gridSpeedI, rr.firstNode, rr.nNodes));
    writeDataFile(g, f, format, 1, rr.nNodes, dataVector(l.gridSpeedJ, rr.firstNode, rr.nNodes));
    writeDataFile(g, f, format, 1, rr.nNodes, dataVector(l.gridSpeedK, rr.firstNode, rr.nNodes));
  }
}

}  // namespace vorn
