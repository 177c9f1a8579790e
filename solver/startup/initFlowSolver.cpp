#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "ModError.h"
#include "Routines.h"
#include "StartUp.h"
#include "InputPlace.h"

namespace vorn {

namespace {

// Removes a stop file left over from an earlier run; like "rm -f" it leaves
// directories alone and ignores failures. True when nothing of the name is
// left; removed tells whether this call removed it.
bool removeStopFile(const char* name, bool& removed) {
  std::error_code ec;
  auto st = std::filesystem::symlink_status(name, ec);
  removed = !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st) &&
            std::filesystem::remove(name, ec);
  st = std::filesystem::symlink_status(name, ec);
  return !std::filesystem::exists(st);
}

}  // namespace

void initFlowSolver(Global& g) {
  if (isAnnounced(g)) printBanner();

  // The run looks for "STOP.txt" after every iteration: one left from an
  // earlier run is removed, with a line saying so, and one that cannot be
  // removed now would end it after its first. Nothing else of the folder is
  // touched (a file "STOP" is the user's: no run reads it).
  bool removed = false;
  if (!removeStopFile("STOP.txt", removed))
    errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = "STOP.txt"}, " (a stop file that cannot be removed)");
  if (removed && isAnnounced(g)) std::fputs("Removed the stop file STOP.txt left from an earlier run\n", stdout);

  if (isAnnounced(g)) {
    std::fputs(("Case <" + g.casename + "> running\n\n").c_str(), stdout);
  }
  announce(g, "Reading region topology ...");
  readRegionTopology(g);
  findSourcePatches(g);

  announce(g, "Reading user input ...");
  initUserInput(g);

  announce(g, "Checking BCs of regions ...");
  checkRegionFaces(g, g.nLevels);
  checkLevelBoundaries(g);
  checkMinimumCells(g);

  if (g.nRegions > 1) {
    announce(g, "Searching source regions for edge & corner cells ...");
    findSourceRegions(g);
  } else {
    // A single region has no neighbours: no edge or corner dummy cell has a source.
    Region& reg = regionOf(g, 1);
    for (int l = 1; l <= g.nLevels; ++l) {
      Level& lev = levelOf(reg, l);
      for (EdgeSource& e : lev.edge) {
        e.found = 0;
        e.src.clear();
      }
      for (EdgeSource& c : lev.corner) {
        c.found = 0;
        c.src.clear();
      }
    }
  }

  announce(g, "Allocating memory ...");
  allocateMemory(g);

  announce(g, "Reading grid file, exchanging geometry ...");
  initGrid(g);
  checkConnectionGaps(g);
  setPrecondBound(g);

  announce(g, "Computing & checking grid metrics ...");
  computeMetrics(g);

  announce(g, "Reading flow solution ...");
  initSolution(g);

  if (g.thrustType != THRUST_NONE) {
    announce(g, "Searching for thrust patches ...");
    for (int r = 1; r <= g.nRegions; ++r)
      if (isOwned(g, regionOf(g, r))) findThrustPatches(g, r);
  }

  checkOutputNames(g);

  announce(g, "Opening convergence, probe and thrust files ...");
  openConverFile(g);
  openProbeFile(g);
  if (g.thrustType != THRUST_NONE) openThrustFile(g);

  if (isAnnounced(g)) {
    printConverHeader(g);
    std::fflush(stdout);
  }
}

}  // namespace vorn
