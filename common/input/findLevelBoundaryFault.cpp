#include <array>
#include <vector>

#include "Allocation.h"
#include "CaseInput.h"
#include "CoarseLevels.h"
#include "PatchTypes.h"

namespace vorn {

namespace {

// The directions (1 i, 2 j, 3 k) of a face's first and second in-face range:
// (j, k) on faces 1 and 2, (k, i) on 3 and 4, (i, j) on 5 and 6.
int rangeDirection(int face, int pos) {
  const int normal = (face + 1) / 2;
  return pos == 1 ? normal % 3 + 1 : (normal + 1) % 3 + 1;
}

// The patch's own range and source range at position pos (1, 2): the source
// range that runs along the own range is the same position when the two are
// aligned, the other one when not.
void ranges(const Patch& p, int pos, int& b, int& e, int& sb, int& se) {
  b = pos == 1 ? p.beg1 : p.beg2;
  e = pos == 1 ? p.end1 : p.end2;
  const int srcPos = p.aligned == 1 ? pos : 3 - pos;
  sb = srcPos == 1 ? p.srcBeg1 : p.srcBeg2;
  se = srcPos == 1 ? p.srcEnd1 : p.srcEnd2;
}

// Whether the coarse cells of own range b..e face, through the connection,
// the coarse cells of its source range sb..se (which may run backwards) that
// hold the same finer cells: the finer cells at both ends of the coarse own
// range face the finer cells at the ends of the coarse source range.
bool coarseCellsFace(int b, int e, int sb, int se) {
  int cb = b, ce = e, csb = sb, cse = se;
  coarsenCellRange(cb, ce);
  if (cb > ce) return true;  // no coarse cell left
  coarsenSourceRange(csb, cse);
  const int dir = se < sb ? -1 : 1;
  const auto facing = [&](int o) { return sb + dir * (o - b); };
  const int first = dir > 0 ? 2 * csb - 1 : 2 * csb, last = dir > 0 ? 2 * cse : 2 * cse - 1;
  return facing(2 * cb - 1) == first && facing(2 * ce) == last;
}

// The fault of patch p (its ranges on level lev - 1 in region cells n) on
// level lev; kind Boundary with cell 0 and dir 0: none. scale is the number of
// level-1 cells in a cell of level lev - 1.
LevelBoundaryFault patchFault(const Patch& p, const std::array<int, 3>& n, int lev, int scale) {
  LevelBoundaryFault f;
  for (int pos = 1; pos <= 2; ++pos) {
    int b, e, sb, se;
    ranges(p, pos, b, e, sb, se);
    const int d = rangeDirection(p.face, pos);
    const int count = n[static_cast<std::size_t>(d - 1)];
    if (b > 1 && (b - 1) % 2 != 0) return {0, 0, lev, LevelFaultKind::Boundary, d, (b - 1) * scale, 0};
    if (e < count && e % 2 != 0) return {0, 0, lev, LevelFaultKind::Boundary, d, e * scale, 0};
  }
  if (!isConnection(p.bcType)) return f;
  const int normal = (p.face + 1) / 2;
  const int across = n[static_cast<std::size_t>(normal - 1)];
  if (p.face % 2 == 0 && across % 2 != 0) return {0, 0, lev, LevelFaultKind::Face, normal, 0, across};
  for (int pos = 1; pos <= 2; ++pos) {
    int b, e, sb, se;
    ranges(p, pos, b, e, sb, se);
    const int d = rangeDirection(p.face, pos);
    if (!coarseCellsFace(b, e, sb, se))
      return {0, 0, lev, LevelFaultKind::Partner, d, 0, n[static_cast<std::size_t>(d - 1)]};
  }
  return f;
}

}  // namespace

LevelBoundaryFault findLevelBoundaryFault(const Global& g, int levels) {
  // The level-1 cell counts and patches of every region, coarsened level by
  // level as a run coarsens them.
  std::vector<std::array<int, 3>> cells;
  std::vector<std::vector<Patch>> patches;
  allocateOrStop(g, [&] {
    for (const Region& reg : g.regions) {
      const Level& l = levelOf(reg, 1);
      cells.push_back({l.icells, l.jcells, l.kcells});
      patches.push_back(l.patch);
    }
  });
  int scale = 1;
  for (int lev = 2; lev <= levels; ++lev) {
    for (int r = 1; r <= g.nRegions; ++r) {
      const std::vector<Patch>& list = patches[static_cast<std::size_t>(r - 1)];
      const std::array<int, 3>& n = cells[static_cast<std::size_t>(r - 1)];
      for (int p = 1; p <= regionOf(g, r).nPatches; ++p) {
        LevelBoundaryFault f = patchFault(list[static_cast<std::size_t>(p - 1)], n, lev, scale);
        if (f.dir == 0) continue;
        f.region = r;
        f.patch = p;
        return f;
      }
    }
    for (int r = 1; r <= g.nRegions; ++r) {
      for (int& c : cells[static_cast<std::size_t>(r - 1)]) c /= 2;
      for (Patch& p : patches[static_cast<std::size_t>(r - 1)]) coarsenPatchRanges(p);
    }
    scale *= 2;
  }
  return {};
}

}  // namespace vorn
