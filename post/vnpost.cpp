// vnpost: plot files of the grid, or of grid and solution, of a case.
// Command line "vnpost <casename> <type> <format> <level> <time/iter> [file]".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Allocation.h"
#include "CaseInput.h"
#include "CoarseLevels.h"
#include "CommandLine.h"
#include "Format.h"
#include "GasModel.h"
#include "Global.h"
#include "GridFile.h"
#include "GridRegionReader.h"
#include "IndexHelpers.h"
#include "InputFiles.h"
#include "ModError.h"
#include "Post.h"
#include "Text.h"
#include "TurbModel.h"
#include "readInputUtil.h"

namespace {

using namespace vorn;

constexpr const char* USAGE =
    "Usage:\n"
    "\n"
    "vnpost <casename> <type> <format> <level> <time/iter> [file]\n"
    "\n"
    "  type      = 1 - grid only\n"
    "            = 2 - grid+solution\n"
    "\n"
    "  format    = 1 - Lumo2/3D\n"
    "            = 2 - Tecplot\n"
    "\n"
    "  level     = grid level (>0)\n"
    "\n"
    "  time/iter = time or iteration number\n"
    "\n"
    "  file      = control file (optional)\n"
    "\n";

// One-digit number from the first character of the argument; a blank reads as 0.
int readDigit(std::string_view what, std::string_view arg) { return readDigitArgument("vnpost", what, arg); }

int clamp12(int v) { return std::clamp(v, 1, 2); }

// The arrays of one region: coordinates of every level, the flow arrays of its
// plot level.
void allocateRegion(Global& g, Region& reg, int postType) {
  allocateOrStop(g, [&] {
    for (int l = 1; l <= g.nLevels; ++l) {
      const Box nodes = nodeRangeWithDummies(reg, l);
      const Strides ns = nodeStrides(reg, l);
      levelOf(reg, l).xyz.allocate(1, 3, linearIndex(nodes.ibeg, nodes.jbeg, nodes.kbeg, ns),
                                   linearIndex(nodes.iend, nodes.jend, nodes.kend, ns));
    }
    const int lev = reg.curLevel;
    Level& l = levelOf(reg, lev);
    const Box nodes = nodeRangeWithDummies(reg, lev);
    const Strides ns = nodeStrides(reg, lev);
    const int n0 = linearIndex(nodes.ibeg, nodes.jbeg, nodes.kbeg, ns);
    const int n1 = linearIndex(nodes.iend, nodes.jend, nodes.kend, ns);
    if (reg.movingGrid != 0) {
      l.gridSpeedI.allocate(n0, n1);
      l.gridSpeedJ.allocate(n0, n1);
      l.gridSpeedK.allocate(n0, n1);
    }
    if (postType != POST_TYPE_GRID_SOLUTION) return;
    const Box cells = cellRangeWithDummies(reg, lev);
    const Strides cs = cellStrides(reg, lev);
    const int c0 = linearIndex(cells.ibeg, cells.jbeg, cells.kbeg, cs);
    const int c1 = linearIndex(cells.iend, cells.jend, cells.kend, cs);
    l.cv.allocate(1, 5, c0, c1);
    l.dv.allocate(1, l.nDv, c0, c1);
    l.gasProps.allocate(1, l.nGas, 0, 1);
    if (reg.flowModel == FLOW_NAVIER_STOKES) {
      l.tv.allocate(1, l.nTv, c0, c1);
      if (reg.turbModel != TURB_NONE) l.turbVar.allocate(1, l.nTurbEq, c0, c1);
    }
  });
}

void freeRegion(Region& reg) {
  for (Level& l : reg.level) {
    l.xyz.deallocate();
    l.gridSpeedI.deallocate();
    l.gridSpeedJ.deallocate();
    l.gridSpeedK.deallocate();
    l.cv.deallocate();
    l.dv.deallocate();
    l.gasProps.deallocate();
    l.tv.deallocate();
    l.turbVar.deallocate();
  }
}

// The plots of region r: without a control file its volume zone; with one
// the volumes, surfaces and lines whose entries hold it.
void writeRegionPlots(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int postType,
                      int postFormat) {
  const bool tecplot = postFormat == POST_FORMAT_TECPLOT;
  if (control.defined == 0) {
    tecplot ? writeVolTec3d(g, control, r, lev, viscFlag, postType)
            : writeVolLumo3d(g, control, r, lev, viscFlag, postType);
    return;
  }
  // A Tecplot file gets a zone per VOLUME entry; a Lumo3D file with volume
  // zones one zone for every region it counts, which its patch blocks follow.
  if (tecplot) {
    for (const VolumeEntry& v : control.volumes)
      if (holdsRegion(v, r)) writeVolTec3d(g, control, r, lev, viscFlag, postType);
  } else if (control.nVolumes > 0 && regionSelected(control, r)) {
    writeVolLumo3d(g, control, r, lev, viscFlag, postType);
  }
  const int nPatches = regionOf(g, r).nPatches;
  for (int e = 1; e <= control.nSurfaces; ++e) {
    const SurfaceEntry& s = control.surfaces[static_cast<std::size_t>(e - 1)];
    if (!holdsRegion(s, r)) continue;
    for (int p = s.patchBeg; p <= std::min(s.patchEnd, nPatches); ++p)
      tecplot ? writeSurfTec3d(g, control, r, lev, viscFlag, e, p, postType)
              : writeSurfLumo3d(g, control, r, lev, viscFlag, e, p, postType);
  }
  if (postType != POST_TYPE_GRID_SOLUTION) return;
  for (int e = 1; e <= control.nLines; ++e)
    if (holdsRegion(control.lines[static_cast<std::size_t>(e - 1)], r))
      tecplot ? writeLineTec2d(g, control, r, lev, e, viscFlag) : writeLineLumo2d(g, control, r, lev, e, viscFlag);
  for (int e = 1; e <= control.nCoordLines; ++e)
    if (holdsRegion(control.coordLines[static_cast<std::size_t>(e - 1)], r))
      tecplot ? writeCoordTec2d(g, control, r, lev, e, viscFlag) : writeCoordLumo2d(g, control, r, lev, e, viscFlag);
}

// The names of every plot file of the run, in the order they are begun: the
// line files, the 3-D file (when volumeFile), then the Tecplot surface files
// region by region.
std::vector<std::string> plotFileNames(const Global& g, const PlotControl& control, bool lineFiles, bool volumeFile,
                                       int postFormat) {
  const bool tecplot = postFormat == POST_FORMAT_TECPLOT;
  std::vector<std::string> names;
  if (lineFiles) {
    for (int e = 1; e <= control.nLines; ++e) names.push_back(lineFileName(g, "_line", e, postFormat));
    for (int e = 1; e <= control.nCoordLines; ++e) names.push_back(lineFileName(g, "_coord", e, postFormat));
  }
  if (volumeFile) names.push_back(plotFileName(g, "", tecplot ? ".tec" : ".l3d"));
  if (!tecplot || control.defined == 0) return names;
  for (int r = 1; r <= g.nRegions; ++r)
    for (const SurfaceEntry& s : control.surfaces) {
      if (!holdsRegion(s, r)) continue;
      for (int p = s.patchBeg; p <= std::min(s.patchEnd, regionOf(g, r).nPatches); ++p)
        names.push_back(plotFileName(g, "_surf" + integerField(r, 3, 3) + "_" + integerField(p, 4, 4), ".tec"));
    }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  Global g;
  watchInputFiles();
  g.inputDir = "./";
  g.outputDir = "./";
  g.nProcs = 1;
  g.myProc = 0;
  g.verbLevel = 0;

  printProgramBanner({"Vorn3D: Solution Postprocessing"});

  const std::vector<std::string> args = commandArguments(argc, argv, 7);
  for (int i = 1; i <= 5; ++i)
    if (isBlank(args[static_cast<std::size_t>(i)])) stopWithUsage(USAGE);
  g.progName = args[0];
  g.casename = trimTrailingBlanks(args[1]);

  const int postType = clamp12(readDigit("<type>", args[2]));
  const int postFormat = clamp12(readDigit("<format>", args[3]));

  std::fputs("Reading region topology ...\n", stdout);
  readRegionTopology(g);
  findSourcePatches(g);
  checkPatchRanges(g, 1);

  std::fputs("Reading user input ...\n", stdout);
  setDefaults(g);
  readInputFile(g);
  deriveSettings(g);
  if (g.turbOn != 0) turbDeriveSettings(g);
  checkGasSettings(g);

  std::vector<std::string_view> timeItems = freeFormatItems(args[5]);
  // A value that begins with a comma is none (NumberText.h).
  const std::size_t timeAt = timeItems.empty() ? 0 : static_cast<std::size_t>(timeItems[0].data() - args[5].data());
  if (valueBeginsWithComma(args[5], timeAt)) timeItems.clear();
  // A comma glued to digits after the value ("0,6") is a decimal comma, of
  // which the 0 alone would be read.
  const bool decimalComma = !timeItems.empty() && decimalCommaAfter(args[5], timeItems[0]);
  if (g.flowType == FLOW_STEADY) {
    const std::optional<int> iter = timeItems.empty() || decimalComma ? std::nullopt : parseInt(timeItems[0]);
    if (!iter) argumentReadFailure("vnpost", "<time/iter>", args[5], "an iteration number is expected");
    g.iter = *iter;
  } else {
    const std::optional<double> time = timeItems.empty() || decimalComma ? std::nullopt : parseReal(timeItems[0]);
    if (!time)
      argumentReadFailure("vnpost", "<time/iter>", args[5],
                          decimalComma ? "a time is expected (the decimal mark is a point)" : "a time is expected");
    g.startTime = *time;
    g.physTime = *time;
  }

  std::fputs("Setting up grid levels ...\n", stdout);
  const int level = std::max(readDigit("<level>", args[4]), 1);
  g.startLevel = level;
  g.curLevel = level;
  if (level > g.nLevels)
    errorStop(g, ERR_NO_SUCH_GRID_LEVEL,
              formatField("('Grid level=',I2,' (max. level= ',I1,').')", {level, g.nLevels}));
  for (Region& reg : g.regions) reg.curLevel = level;
  coarsenLevels(g);
  checkPatchRanges(g, level);
  checkGridFileSize(g);
  checkRegionFaces(g, level);

  PlotControl control;
  if (!isBlank(args[6])) {
    std::fputs("Reading control file ...\n", stdout);
    readControlFile(g, std::string(trimTrailingBlanks(args[6])), control);
    control.defined = 1;
  } else {
    control.nZones = g.nRegions;
    control.defined = 0;
  }

  std::fputs(postType == POST_TYPE_GRID ? "Reading grid and writing plot file ...\n"
                                        : "Reading grid+solution and writing plot file ...\n",
             stdout);

  const bool viscous = std::any_of(g.regions.begin(), g.regions.end(),
                                   [](const Region& r) { return r.flowModel == FLOW_NAVIER_STOKES; });
  const int viscFlag = viscous ? 1 : 0;

  const bool tecplot = postFormat == POST_FORMAT_TECPLOT;
  // Line files of a control file, only for plots of the solution. The 3-D
  // file: always without a control file; with one when it selects volumes,
  // or surfaces in the Lumo3D form (Tecplot surfaces go to files of their
  // own).
  const bool lineFiles = control.defined == 1 && postType == POST_TYPE_GRID_SOLUTION;
  const bool volumeFile = control.defined == 0 || control.nVolumes > 0 || (!tecplot && control.nSurfaces > 0);
  // Every name the run writes is checked before the first plot file is
  // begun: a device, a directory or an input under one of them, or a folder
  // that takes no file, stops the run before anything is written.
  std::vector<std::string> plots = plotFileNames(g, control, lineFiles, volumeFile, postFormat);
  for (const std::string& name : plots) refuseUnwritableOutput(g, name);
  if (!plots.empty())
    checkOutputFolder(g, *std::max_element(plots.begin(), plots.end(), [](const std::string& a, const std::string& b) {
      return a.size() < b.size();
    }));
  if (lineFiles) {
    for (int e = 1; e <= control.nLines; ++e)
      tecplot ? openLineTec2d(g, control, e, viscFlag) : openLineLumo2d(g, control, e, viscFlag);
    for (int e = 1; e <= control.nCoordLines; ++e)
      tecplot ? openCoordTec2d(g, control, e, viscFlag) : openCoordLumo2d(g, control, e, viscFlag);
  }
  if (volumeFile) {
    if (tecplot)
      openTec3d(g, control, control.defined == 0 ? 3 : 1, postType, viscFlag);
    else
      openLumo3d(g, control, 1, postType, viscFlag);
  }

  for (int r = 1; r <= g.nRegions; ++r) {
    std::fputs(fortranFormat("(A,I5.5)", {"  - region ", r}).c_str(), stdout);
    Region& reg = regionOf(g, r);
    const int lev = reg.curLevel;
    allocateRegion(g, reg, postType);

    readGridRegion(g, r);
    // A grid of time 0 in an unsteady case: the plot of the grid alone keeps
    // the requested time, so every plot file of the run carries it.
    if (r == 1 && g.flowType == FLOW_UNSTEADY && postType == POST_TYPE_GRID && g.physTime == 0.0)
      g.physTime = g.startTime;
    coarsenGridNodes(reg, g.nLevels);
    copyDummyNodes(reg, g.nLevels);

    if (postType == POST_TYPE_GRID_SOLUTION) {
      readSolutionRegion(g, r);
      const Box cells = cellRangeWithDummies(reg, lev);
      const Strides cs = cellStrides(reg, lev);
      const int first = linearIndex(cells.ibeg, cells.jbeg, cells.kbeg, cs);
      const int last = linearIndex(cells.iend, cells.jend, cells.kend, cs);
      dependentVariables(reg, first, last, 1, 1);
      if (reg.flowModel == FLOW_NAVIER_STOKES && reg.turbModel != TURB_NONE) {
        turbEddyViscosity(reg, first, last);
        turbWallTreatment(g, r);
      }
    }

    writeRegionPlots(g, control, r, lev, viscFlag, postType, postFormat);
    freeRegion(reg);
  }

  if (volumeFile) tecplot ? closeTec3d(g) : closeLumo3d(g);
  if (lineFiles) closeLineFiles(g, control, postFormat);

  std::fputs("\nFinished.\n", stdout);
  std::fflush(nullptr);
  return 0;
}
