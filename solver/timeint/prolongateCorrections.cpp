#include "Boundary.h"
#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

namespace {

// The corrections of coarse level lc, interpolated into the interior cells of
// level lc - 1 that the coarse cells cover.
void interpolateCorrections(Region& reg, int lc) {
  const int lf = lc - 1;
  const Level& coarse = levelOf(reg, lc);
  Level& fine = levelOf(reg, lf);
  const Strides sc = cellStrides(reg, lc);
  const Strides sf = cellStrides(reg, lf);
  const Box bc = cellRange(reg, lc);

  const double* corr = coarse.cvOld.at(0);
  double* cv = fine.cv.at(0);
  const long long nc = coarse.cvOld.stride(), nf = fine.cv.stride();
  for (int kc = bc.kbeg; kc <= bc.kend; ++kc) {
    for (int jc = bc.jbeg; jc <= bc.jend; ++jc) {
      for (int ic = bc.ibeg; ic <= bc.iend; ++ic) {
        const double* parent = corr + nc * linearIndex(ic, jc, kc, sc);
        for (int b = 0; b < 8; ++b) {
          const int ai = b & 1, aj = (b >> 1) & 1, ak = (b >> 2) & 1;
          // Neighbour steps towards the side of the parent on which the fine cell lies.
          const long long si = nc * (ai ? 1 : -1);
          const long long sj = nc * (aj ? sc.di : -sc.di);
          const long long sk = nc * (ak ? sc.dij : -sc.dij);
          const long long f = linearIndex(2 * ic - 1 + ai, 2 * jc - 1 + aj, 2 * kc - 1 + ak, sf);
          prolongateCellCorrection(cv + nf * f, parent, si, sj, sk);
        }
      }
    }
  }
}

}  // namespace

// The correction of every cell of the coarse level, dummy cells included, is
// its change since the level received its state from the finer level, over
// both visits of a W-cycle: behind connections the neighbour's correction,
// behind symmetry planes the mirrored one, and zero behind the other patches
// whose conditions act on the start level only (their dummy cells keep the
// transferred values on coarse levels); edge and corner cells follow the
// completion of the dummy cells likewise. Slip walls take the mirrored
// correction as symmetry planes do.
void prolongateCorrections(Global& g) {
  const int lc = g.curLevel;
  const int lf = lc - 1;

  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    Level& coarse = levelOf(reg, lc);
    const LevelCells span = levelCellSpan(reg, lc);
    const double* cv = coarse.cv.at(span.first);
    const double* base = coarse.cvTransferred.at(span.first);
    double* corr = coarse.cvOld.at(span.first);
    const long long nv = 5LL * (span.last - span.first + 1);
    for (long long n = 0; n < nv; ++n) corr[n] = cv[n] - base[n];

    mirrorCorrections(reg, coarse.cvOld);
    if (g.mgSmoocf > 0.0) smoothCorrections(reg, coarse.cvOld, g.mgSmoocf, g.work1);
    interpolateCorrections(reg, lc);
  }

  setCurrentLevel(g, lf);
  const int onStart = lf == g.startLevel ? 1 : 0;
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    Level& fine = levelOf(reg, lf);
    // On the start level every dummy cell is set afresh; on a coarser level
    // those that no condition refreshes keep their transferred values, which
    // its forcing term was formed with.
    if (onStart) {
      fillDummyFaces(reg, lf, fine.cv);
      fillDummyEdges(reg, lf, fine.cv);
      fillDummyCorners(reg, lf, fine.cv);
    }
    if (g.nProcs > 1) sendDummyCells(g, r);
    // Only the interior cells changed. The refill below sets every dummy
    // cell of the start level together with its dependent variables, from
    // interior cells alone; on a coarser level it sets those behind the
    // conditions that act there, and the others keep their transferred state
    // with the variables formed from it.
    dependentVariables(reg, cellRange(reg, lf), onStart);
  }
  for (int r = 1; r <= g.nRegions; ++r)
    if (isOwned(g, regionOf(g, r))) boundaryConditions(g, r);
  for (int r = 1; r <= g.nRegions; ++r)
    if (isOwned(g, regionOf(g, r))) completeDummyCells(g, r);
  if (g.nProcs > 1)
    for (int r = 1; r <= g.nRegions; ++r)
      if (isOwned(g, regionOf(g, r))) transferBuffers(g, r, 0, 0);

  setCurrentLevel(g, lc);
}

}  // namespace vorn
