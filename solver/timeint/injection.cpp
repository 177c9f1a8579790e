#include <algorithm>
#include <vector>

#include "Allocation.h"
#include "Boundary.h"
#include "ModError.h"
#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

namespace {

// Interior cells of level lf + 1: volume-weighted means of cv (and of tv when
// the region has transport variables) over the eight fine cells, divided by
// the summed fine volumes.
void injectInterior(Region& reg, int lf) {
  const int lc = lf + 1;
  const Level& fine = levelOf(reg, lf);
  Level& coarse = levelOf(reg, lc);
  const Strides sf = cellStrides(reg, lf);
  const Strides sc = cellStrides(reg, lc);
  const Box bc = cellRange(reg, lc);
  const int nTv = fine.nTv;

  for (int kc = bc.kbeg; kc <= bc.kend; ++kc) {
    for (int jc = bc.jbeg; jc <= bc.jend; ++jc) {
      for (int ic = bc.ibeg; ic <= bc.iend; ++ic) {
        const int f0 = linearIndex(2 * ic - 1, 2 * jc - 1, 2 * kc - 1, sf);
        const int cells[8] = {f0,          f0 + 1,          f0 + sf.di,          f0 + 1 + sf.di,
                              f0 + sf.dij, f0 + 1 + sf.dij, f0 + sf.di + sf.dij, f0 + 1 + sf.di + sf.dij};
        const int c = linearIndex(ic, jc, kc, sc);
        const double vsum = sumOfEight([&](int f) { return fine.vol(cells[f]); });
        double* out = coarse.cv.at(c);
        for (int n = 0; n < 5; ++n)
          out[n] = sumOfEight([&](int f) { return fine.vol(cells[f]) * fine.cv.at(cells[f])[n]; }) / vsum;
        if (nTv > 0) {
          double* tout = coarse.tv.at(c);
          for (int n = 0; n < nTv; ++n)
            tout[n] = sumOfEight([&](int f) { return fine.vol(cells[f]) * fine.tv.at(cells[f])[n]; }) / vsum;
        }
      }
    }
  }
}

}  // namespace

void injection(Global& g) {
  const int lf = g.curLevel;
  const int lc = lf + 1;

  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    injectInterior(reg, lf);
    injectPatchDummies(reg, lf);
    injectEdgeDummies(reg, lf);
    injectCornerDummies(reg, lf);
  }

  setCurrentLevel(g, lc);
  const int gasFlag = g.gasPropsPending[static_cast<std::size_t>(lc - 1)];
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    if (g.nProcs > 1) sendDummyCells(g, r);
    // The coarse transport variables are the averaged fine ones: only the
    // thermodynamic variables are computed from the coarse state.
    const LevelCells span = levelCellSpan(reg, lc);
    dependentVariables(reg, span.first, span.last, gasFlag, 0);
  }
  g.gasPropsPending[static_cast<std::size_t>(lc - 1)] = 0;

  for (int r = 1; r <= g.nRegions; ++r)
    if (isOwned(g, regionOf(g, r))) boundaryConditions(g, r);
  for (int r = 1; r <= g.nRegions; ++r)
    if (isOwned(g, regionOf(g, r))) completeDummyCells(g, r);
  if (g.nProcs > 1)
    for (int r = 1; r <= g.nRegions; ++r)
      if (isOwned(g, regionOf(g, r))) transferBuffers(g, r, 0, 0);

  // The corrections that go back up are measured from this state, dummy
  // cells included.
  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    Level& coarse = levelOf(reg, lc);
    const LevelCells span = levelCellSpan(reg, lc);
    std::copy(coarse.cv.at(span.first), coarse.cv.at(span.last) + 5, coarse.cvTransferred.at(span.first));
  }

  setCurrentLevel(g, lf);
}

}  // namespace vorn
