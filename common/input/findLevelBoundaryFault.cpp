#include <algorithm>
#include <array>
#include <vector>

#include "Allocation.h"
#include "CaseInput.h"
#include "CoarseLevels.h"
#include "PatchRanges.h"
#include "PatchTypes.h"

namespace vorn {

namespace {

// Whether the coarse cells of the own range m.ob..m.oe face, through the
// connection, the coarse cells of its source range m.sb..m.se (which may run
// backwards) that hold the same finer cells: the finer cells at both ends of
// the coarse own range face the finer cells at the ends of the coarse
// source range.
bool coarseCellsFace(const RangeMap& m) {
  int cb = m.ob, ce = m.oe, csb = m.sb, cse = m.se;
  coarsenCellRange(cb, ce);
  if (cb > ce) return true;  // no coarse cell left
  coarsenSourceRange(csb, cse);
  const int first = m.dir > 0 ? 2 * csb - 1 : 2 * csb, last = m.dir > 0 ? 2 * cse : 2 * cse - 1;
  return m.sigma(2 * cb - 1) == first && m.sigma(2 * ce) == last;
}

// Whether connection p of region r has its source on its own face and
// ranges: a patch that is its own partner (partners do not overlap).
bool isOwnPartner(const Patch& p, int r) {
  if (p.srcRegion != r || p.srcFace != p.face) return false;
  for (int pos = 1; pos <= 2; ++pos) {
    const int sb = sourceBeg(p, pos), se = sourceEnd(p, pos);
    if (std::min(sb, se) != ownBeg(p, pos) || std::max(sb, se) != ownEnd(p, pos)) return false;
  }
  return true;
}

// The fault of patch p of region r (its ranges on level lev - 1 in region
// cells n) on level lev; kind Boundary with dir 0: none. scale is the number
// of level-1 cells in a cell of level lev - 1.
LevelBoundaryFault patchFault(const Patch& p, int r, const std::array<int, 3>& n, int lev, int scale) {
  LevelBoundaryFault f;
  const bool connection = isConnection(p.bcType);
  for (int pos = 1; pos <= 2 && connection; ++pos) {
    const int b = ownBeg(p, pos), e = ownEnd(p, pos);
    const int d = rangeDirection(p.face, pos);
    const int count = n[static_cast<std::size_t>(d - 1)];
    if (b > 1 && (b - 1) % 2 != 0) return {0, 0, lev, LevelFaultKind::Boundary, d, (b - 1) * scale, 0};
    if (e < count && e % 2 != 0) return {0, 0, lev, LevelFaultKind::Boundary, d, e * scale, 0};
  }
  // Every patch keeps a cell; the boundaries of a patch that is no
  // connection may lie anywhere.
  for (int pos = 1; pos <= 2; ++pos) {
    int b = ownBeg(p, pos), e = ownEnd(p, pos);
    coarsenCellRange(b, e);
    if (b > e) return {0, 0, lev, LevelFaultKind::Empty, rangeDirection(p.face, pos), 0, 0};
  }
  if (!connection) return f;
  const int normal = normalDirection(p.face);
  const int across = n[static_cast<std::size_t>(normal - 1)];
  if (p.face % 2 == 0 && across % 2 != 0) return {0, 0, lev, LevelFaultKind::Face, normal, 0, across};
  if (isOwnPartner(p, r)) {
    Patch coarse = p;
    coarsenPatchRanges(coarse);
    if (cellFacingItself(coarse, f.a1, f.a2)) {
      f.level = lev;
      f.kind = LevelFaultKind::Fold;
      f.dir = rangeDirection(p.face, 1);
      return f;
    }
  }
  for (int pos = 1; pos <= 2; ++pos) {
    const int d = rangeDirection(p.face, pos);
    if (!coarseCellsFace(rangeMap(p, pos)))
      return {0, 0, lev, LevelFaultKind::Partner, d, 0, n[static_cast<std::size_t>(d - 1)]};
  }
  return f;
}

}  // namespace

LevelBoundaryFault findLevelBoundaryFault(const Global& g, int r, int levels) {
  // The level-1 cell counts and patches of the region, coarsened level by
  // level as a run coarsens them.
  const Region& reg = regionOf(g, r);
  const Level& fine = levelOf(reg, 1);
  std::array<int, 3> n = {fine.icells, fine.jcells, fine.kcells};
  std::vector<Patch> patches;
  allocateOrStop(g, [&] { patches = fine.patch; });
  int scale = 1;
  for (int lev = 2; lev <= levels; ++lev) {
    for (int p = 1; p <= reg.nPatches; ++p) {
      LevelBoundaryFault f = patchFault(patches[static_cast<std::size_t>(p - 1)], r, n, lev, scale);
      if (f.dir == 0) continue;
      f.region = r;
      f.patch = p;
      return f;
    }
    for (int& c : n) c /= 2;
    for (Patch& p : patches) coarsenPatchRanges(p);
    scale *= 2;
  }
  return {};
}

LevelBoundaryFault findLevelBoundaryFault(const Global& g, int levels) {
  LevelBoundaryFault first;
  for (int r = 1; r <= g.nRegions; ++r) {
    const LevelBoundaryFault f = findLevelBoundaryFault(g, r, levels);
    if (f.region != 0 && (first.region == 0 || f.level < first.level)) first = f;
  }
  return first;
}

}  // namespace vorn
