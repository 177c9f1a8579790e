#include <string>

#include "CaseInput.h"
#include "FileNames.h"
#include "Format.h"
#include "InputPlace.h"
#include "ModError.h"
#include "readInputUtil.h"

namespace vorn {

namespace {

constexpr const char* kDirection[] = {"i", "j", "k"};

// "k 1..3 and i 5..12": the patch's own ranges with their directions.
std::string rangeText(const Patch& p) {
  const int normal = (p.face + 1) / 2;
  const int d1 = normal % 3, d2 = (normal + 1) % 3;
  return std::string(kDirection[d1]) + " " + std::to_string(p.beg1) + ".." + std::to_string(p.end1) + " and " +
         kDirection[d2] + " " + std::to_string(p.beg2) + ".." + std::to_string(p.end2);
}

}  // namespace

void checkLevelBoundaries(const Global& g) {
  const LevelBoundaryFault f = findLevelBoundaryFault(g, g.nLevels);
  if (f.region == 0) return;
  const Patch& p = patchOf(levelOf(regionOf(g, f.region), 1), f.patch);
  const std::string d = kDirection[f.dir - 1];
  const std::string level = std::to_string(f.level), above = std::to_string(f.level - 1);
  std::string text = formatField("('Region ',I5,', patch ',I3,', BC type ',I3)", {f.region, f.patch, p.bcType}) +
                     ", cells " + rangeText(p) + " of level 1: ";
  switch (f.kind) {
    case LevelFaultKind::Boundary:
      text += "its boundary between cells " + d + " " + std::to_string(f.cell) + " and " +
              std::to_string(f.cell + 1) + " lies inside a cell of level " + level + ", which holds " +
              std::to_string(1 << (f.level - 1)) + " cells of level 1 in each direction";
      break;
    case LevelFaultKind::Face:
      text += "the region has " + std::to_string(f.count) + " cells in " + d + " on level " + above +
              ", an odd count, so that on level " + level + " the connected face lies inside its cells";
      break;
    case LevelFaultKind::Partner:
      text += "on level " + level + " its cells along " + d + " do not face the cells of its partner, region " +
              std::to_string(p.srcRegion) + " patch " + std::to_string(p.srcPatch) +
              ", that hold the same cells of level " + above + " (" + std::to_string(f.count) + " cells along " + d +
              " on level " + above + ", an odd count, whose last cell level " + level + " leaves out on one side only)";
      break;
  }
  text += "; every patch boundary must lie on a cell boundary of every grid level, which allows at most " + above +
          (f.level - 1 == 1 ? " level here" : " levels here");
  errorStop(g, ERR_PATCH_OFF_COARSE_CELLS,
            withPlace(text, InputPlace{.file = caseFileName(g, g.inputDir, ".rtp")}.text()));
}

}  // namespace vorn
