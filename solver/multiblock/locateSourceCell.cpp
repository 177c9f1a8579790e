#include "IndexHelpers.h"
#include "Multiblock.h"

namespace vorn {

namespace {

// How a dummy cell lies behind a patch: as a face cell (both in-face indices
// inside the patch), an edge cell (one inside, the patch reaching the cell's
// side in the other) or a corner cell (the patch reaching it in both).
enum Pass { FACE_CELL = 1, EDGE_CELL = 2, CORNER_CELL = 3 };

bool matches(int pass, int face, const int c[3], const int n[3], const Box& b) {
  const int lo[3] = {b.ibeg, b.jbeg, b.kbeg};
  const int hi[3] = {b.iend, b.jend, b.kend};
  const int normal = (face - 1) / 2;
  const bool beyond = (face % 2 == 1) ? c[normal] < 1 : c[normal] > n[normal];
  if (!beyond) return false;

  const int a = (normal + 1) % 3, d = (normal + 2) % 3;
  auto inside = [&](int m) { return lo[m] <= c[m] && c[m] <= hi[m]; };
  auto reaches = [&](int m) { return (c[m] < 1 && lo[m] == 1) || (c[m] > n[m] && hi[m] == n[m]); };
  switch (pass) {
    case FACE_CELL: return inside(a) && inside(d);
    case EDGE_CELL: return (inside(a) && reaches(d)) || (reaches(a) && inside(d));
    default: return reaches(a) && reaches(d);
  }
}

}  // namespace

void locateSourceCell(const Global& g, int region, int lev, int& i, int& j, int& k, int& found, SourceCell& step) {
  const Region& reg = regionOf(g, region);
  const Level& l = levelOf(reg, lev);
  found = 0;
  step.srcRegion = region;
  if (reg.nPatches <= 0) return;

  const int n[3] = {l.icells, l.jcells, l.kcells};
  const int c[3] = {i, j, k};
  for (int pass = FACE_CELL; pass <= CORNER_CELL; ++pass) {
    for (int p = 1; p <= reg.nPatches; ++p) {
      const Patch& patch = patchOf(l, p);
      if (!patchType(patch.bcType).copiesSource) continue;
      if (!matches(pass, patch.face, c, n, patchCellRange(reg, patch, lev))) continue;

      step.srcRegion = patch.srcRegion;
      const Region& src = regionOf(g, step.srcRegion);
      const Patch& srcPatch = patchOf(levelOf(src, lev), patch.srcPatch);
      mapCellThroughPatch(reg, src, patch, srcPatch, lev, i, j, k, step.srcCell, found);
      if (patchType(patch.bcType).periodicity == Periodicity::Rotational) {
        step.rotate = 1;
        step.angle = patch.angle;
      } else {
        step.rotate = 0;
        step.angle = 0.0;
      }
      return;
    }
  }
}

}  // namespace vorn
