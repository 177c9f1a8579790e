// vnprep: initial solution of a case. Command line "vnprep <casename> <level>".
// Writes the solution file of iteration (or time) 0 on the given grid level
// with the "# INITFLOW" state in every cell and, for a turbulent case, the
// wall-coordinates file.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Allocation.h"
#include "CaseInput.h"
#include "CommandLine.h"
#include "FileNames.h"
#include "Format.h"
#include "Global.h"
#include "GridFile.h"
#include "GridRegionReader.h"
#include "IndexHelpers.h"
#include "InputFiles.h"
#include "ModError.h"
#include "PrepTools.h"
#include "Text.h"
#include "TurbModel.h"

namespace {

using namespace vorn;

void line(const char* text) {
  std::fputs(text, stdout);
  std::fputc('\n', stdout);
}

constexpr const char* USAGE =
    "Usage:\n"
    "\n"
    "vnprep <casename> <level>\n"
    "\n"
    "  level = grid level (>0)\n"
    "\n";

void printRegion(int r) { writeFormatted(stdout, "(A,I5.5)", {"  - region ", r}); }

// First and last linear index of a box.
void linearBounds(const Box& b, const Strides& s, long long& first, long long& last) {
  first = linearIndex(b.ibeg, b.jbeg, b.kbeg, s.di, s.dij);
  last = linearIndex(b.iend, b.jend, b.kend, s.di, s.dij);
}

void generateSolution(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  reg.movingGrid = 0;  // an initial solution carries no grid speeds
  const bool turbulent = reg.flowModel == FLOW_NAVIER_STOKES && reg.turbModel != TURB_NONE;
  long long first = 0, last = 0;
  linearBounds(cellRangeWithDummies(reg, lev), cellStrides(reg, lev), first, last);
  allocateOrStop(g, [&] {
    l.cv.allocate(1, 5, first, last);
    if (turbulent) l.turbVar.allocate(1, l.nTurbEq, first, last);
  });
  setInitialFlow(reg, lev);
  writeSolutionRegion(g, r);
  l.cv.deallocate();
  if (turbulent) l.turbVar.deallocate();
}

// Reads the level-1 nodes of region r from the grid file into its xyz.
void readRegionNodes(Global& g, int r) {
  Region& reg = regionOf(g, r);
  Level& l = levelOf(reg, 1);
  long long first = 0, last = 0;
  linearBounds(nodeRangeWithDummies(reg, 1), nodeStrides(reg, 1), first, last);
  allocateOrStop(g, [&] { l.xyz.allocate(1, 3, first, last); });
  readGridRegion(g, r);
}

void storeWallCoordinates(Global& g, int r) {
  Region& reg = regionOf(g, r);
  reg.curLevel = 1;
  reg.movingGrid = 0;
  readRegionNodes(g, r);
  writeWallCoordinates(g, r);
  levelOf(reg, 1).xyz.deallocate();
}

// The grid file of the case must hold the regions of the topology, also
// where no grid is needed: every region is read as the wall coordinates read
// it (region number, cell counts, all coordinates), one at a time, so that
// the grid of another case, a grid of the other form, a file cut short and
// a name that holds no file (a directory, pipe, socket or device) stop before
// a solution is written. Only a missing file of a case that needs no grid
// (needed false) is left to the programs that read the grid.
void checkGridFile(Global& g, bool needed) {
  const std::string name = gridFileName(g, g.inputDir, g.startTime);
  struct stat st;
  if (!needed && stat(name.c_str(), &st) != 0 && errno == ENOENT) return;
  const double time = g.physTime;  // the grid's time is not the solution's
  for (int r = 1; r <= g.nRegions; ++r) {
    readRegionNodes(g, r);
    levelOf(regionOf(g, r), 1).xyz.deallocate();
  }
  g.physTime = time;
}

}  // namespace

int main(int argc, char** argv) {
  Global g;
  watchInputFiles();
  g.inputDir = "./";
  g.outputDir = "./";
  g.verbLevel = 0;  // the topology reader prints no totals
  g.nProcs = 1;
  g.myProc = 0;

  printProgramBanner({"Vorn3D: Solution Preprocessing"});
  g.progName = argc > 0 ? argv[0] : "";
  if (argc < 3 || isBlank(argv[1]) || isBlank(argv[2])) stopWithUsage(USAGE);
  g.casename = trimTrailingBlanks(argv[1]);
  const std::string levelArg = argv[2];

  line("Reading region topology ...");
  readRegionTopology(g);
  findSourcePatches(g);
  checkPatchRanges(g, 1);

  line("Reading user input file  ...");
  setDefaults(g);
  readInputFile(g);
  deriveSettings(g);
  if (g.turbOn == 1) turbDeriveSettings(g);
  readInitflowSection(g);

  // The initial solution is that of iteration or time 0.
  if (g.flowType == FLOW_STEADY) {
    g.iter = 0;
  } else {
    g.startTime = 0.0;
    g.physTime = 0.0;
  }

  line("Setting up grid levels ...");
  // The level is the first character of the argument: a digit, or a blank for 0.
  int level = readDigitArgument("vnprep", "the grid level", levelArg);
  if (level < 1) level = 1;
  g.startLevel = level;
  g.curLevel = level;
  if (level > g.nLevels)
    errorStop(g, ERR_NO_SUCH_GRID_LEVEL,
              formatField("('Grid level=',I2,' (max. level= ',I1,').')", {level, g.nLevels}));
  for (Region& reg : g.regions) {
    reg.curLevel = level;
    for (int l = 2; l <= g.nLevels; ++l) {
      const Level& fine = levelOf(reg, l - 1);
      Level& coarse = levelOf(reg, l);
      coarse.icells = fine.icells / 2;
      coarse.jcells = fine.jcells / 2;
      coarse.kcells = fine.kcells / 2;
    }
  }

  // The regions must fit the grid file before anything is allocated for them
  // (a case without turbulence needs no grid file here; without one nothing
  // bounds them). A turbulent case needs the grid for its wall coordinates:
  // it is opened before a solution is written.
  checkGridFileSize(g);
  checkRegionFaces(g, 1);
  checkGridFile(g, g.turbOn == 1);

  line("Generating and storing solution ...");
  g.resDensRef = 1.0;
  g.resTurbRef = 1.0;
  for (int r = 1; r <= g.nRegions; ++r) {
    printRegion(r);
    generateSolution(g, r);
  }

  if (g.turbOn == 1) {
    line("Storing coordinates of wall nodes ...");
    for (int r = 1; r <= g.nRegions; ++r) {
      printRegion(r);
      storeWallCoordinates(g, r);
    }
  }

  writeFormatted(stdout, "(/,A)", {"Finished."});
  return 0;
}
