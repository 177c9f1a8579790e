#include "GridMotion.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "VariableSet.h"

namespace vorn {

namespace {

void dualTimeFamilyFluxes(const Strides& s, const Box& faces, const RealArray& swept, const RealArray& sweptOld,
                  RealArray& gridSpeed, double deltaT, const BackwardDifference& d) {
  const double rdt = 0.5 / deltaT;
  const double a = 2.0 * d.now, b = 2.0 * d.nm1;
  for (int k = faces.kbeg; k <= faces.kend; ++k) {
    const int first = linearIndex(faces.ibeg, faces.jbeg, k, s);
    for (int j = faces.jbeg; j <= faces.jend; ++j) {
      const int row = first + (j - faces.jbeg) * s.di;
      for (int n = row; n <= row + faces.iend - faces.ibeg; ++n) gridSpeed(n) = (a * swept(n) - b * sweptOld(n)) * rdt;
    }
  }
}

}  // namespace

// The grid fluxes of a physical step of dual time stepping: the backward
// difference of the face positions, (now dV(n+1) - nm1 dV(n)) / dt from the
// volumes swept in this step's motion and in the one before (with equal
// steps (3 dV(n+1) - dV(n)) / (2 dt)). Summed over the faces of a cell it is
// the volume change (now V(n+1) - n V(n) + nm1 V(n-1)) / dt of the
// physical-time term, as now - n + nm1 = 0, so that a uniform flow stays
// uniform, with steps of unequal length too.
void dualTimeGridFluxes(Global& g) {
  const BackwardDifference d = backwardDifference(g);
  for (Region& reg : g.regions) {
    if (!isMovingRegion(g, reg)) continue;
    for (int lev = 1; lev <= g.nLevels; ++lev) {
      Level& l = levelOf(reg, lev);
      const Strides s = nodeStrides(reg, lev);
      const int ni = l.icells, nj = l.jcells, nk = l.kcells;
      dualTimeFamilyFluxes(s, Box{1, ni + 1, 1, nj, 1, nk}, l.sweptI, l.sweptOldI, l.gridSpeedI, g.deltaT, d);
      dualTimeFamilyFluxes(s, Box{1, ni, 1, nj + 1, 1, nk}, l.sweptJ, l.sweptOldJ, l.gridSpeedJ, g.deltaT, d);
      dualTimeFamilyFluxes(s, Box{1, ni, 1, nj, 1, nk + 1}, l.sweptK, l.sweptOldK, l.gridSpeedK, g.deltaT, d);
    }
  }
}

}  // namespace vorn
