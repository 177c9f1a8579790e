/*
 * Stops the run with one message when the grid levels asked for do not fit the patches of level 1.
 * The search is left to findLevelBoundaryFault; this code turns the fault it returns into text,
 * giving the patch in level-1 cells, the reason and the number of levels that would fit.
 */
#include <algorithm>
#include <string>

#include "CaseInput.h"
#include "FileNames.h"
#include "Format.h"
#include "InputPlace.h"
#include "ModError.h"
#include "PatchRanges.h"
#include "readInputUtil.h"

namespace vorn {

namespace {

std::string range(int beg, int end) { return std::to_string(beg) + ".." + std::to_string(end); }

// "k 1..3 and i 5..12": the patch's own ranges with their directions.
std::string rangeText(int face, int beg1, int end1, int beg2, int end2) {
  return std::string(directionName(rangeDirection(face, 1))) + " " + range(beg1, end1) + " and " +
         directionName(rangeDirection(face, 2)) + " " + range(beg2, end2);
}

// "level 3, which holds 4 cells of level 1 in each direction"
std::string levelCells(int level) {
  return "level " + std::to_string(level) + ", which holds " + std::to_string(1 << (level - 1)) +
         " cells of level 1 in each direction";
}

}  // namespace

// The fault returned is the one on the lowest faulty level of all regions, the first region
// winning a tie. Every level below it therefore fits everywhere, which is what lets the message
// give f.level - 1 as the limit.
void checkLevelBoundaries(const Global& g) {
  const LevelBoundaryFault f = findLevelBoundaryFault(g, g.nLevels);
  if (f.region == 0) return;
  const Region& reg = regionOf(g, f.region);
  const Patch& p = patchOf(levelOf(reg, 1), f.patch);
  const std::string d = directionName(f.dir);
  const std::string level = std::to_string(f.level), above = std::to_string(f.level - 1);
  std::string text = formatField("('Region ',I5,', patch ',I3,', BC type ',I3)", {f.region, f.patch, p.bcType}) +
                     ", cells " + rangeText(p.face, p.beg1, p.end1, p.beg2, p.end2) + " of level 1: ";
  std::string rule = "every boundary of a connection must lie on a cell boundary of every grid level";
  switch (f.kind) {
    // f.cell is already scaled to level 1: a patch ending at cell 3 of level 2 gives 3 * 2 = 6,
    // and the boundary between cells 6 and 7 cuts the level-3 cell that holds 5..8.
    case LevelFaultKind::Boundary:
      text += "its boundary between cells " + d + " " + std::to_string(f.cell) + " and " +
              std::to_string(f.cell + 1) + " lies inside a cell of " + levelCells(f.level);
      break;
    case LevelFaultKind::Face:
      text += "the region has " + std::to_string(f.count) + " cells in " + d + " on level " + above +
              ", an odd count, so that on level " + level + " the connected face lies inside its cells";
      break;
    // With 5 cells and a source running backwards, own cells 1 and 2 face 5 and 4, but halving
    // pairs the source cells as 1-2 and 3-4 and drops 5.
    case LevelFaultKind::Partner:
      text += "on level " + level + " its cells along " + d + " do not face the cells of its partner, region " +
              std::to_string(p.srcRegion) + " patch " + std::to_string(p.srcPatch) +
              ", that hold the same cells of level " + above + " (" + std::to_string(f.count) + " cells along " + d +
              " on level " + above + ", an odd count, whose last cell level " + level + " leaves out on one side only)";
      break;
    case LevelFaultKind::Fold: {
      // The cells of level 1 that the cell facing itself holds, within the patch.
      const int s = 1 << (f.level - 1);
      // f.a1 and f.a2 count cells of the coarse level: at level 3, s is 4 and index 2 covers
      // level-1 cells 5..8, cut to the patch.
      text += "the patch is its own partner and folds back onto itself inside a cell of " + levelCells(f.level) +
              ": the cell of level " + level + " over the cells " +
              rangeText(p.face, std::max(p.beg1, (f.a1 - 1) * s + 1), std::min(p.end1, f.a1 * s),
                        std::max(p.beg2, (f.a2 - 1) * s + 1), std::min(p.end2, f.a2 * s)) +
              " of level 1 would be its own neighbour across the face";
      rule = "every boundary of a connection, and the fold of a patch that is its own partner, must lie on a cell "
             "boundary of every grid level";
      break;
    }
    // This fault can hit a patch that is no connection, so the rule about connection boundaries is
    // replaced.
    case LevelFaultKind::Empty:
      text += "it holds no whole cell of " + levelCells(f.level) + " (along " + d + ")";
      rule = "every patch must hold a whole cell of every grid level";
      break;
  }
  text += "; " + rule + ", which allows at most " + above + (f.level - 1 == 1 ? " level here" : " levels here");
  errorStop(g, ERR_PATCH_OFF_COARSE_CELLS,
            withPlace(text, InputPlace{.file = caseFileName(g, g.inputDir, ".rtp")}.text()));
}

}  // namespace vorn
