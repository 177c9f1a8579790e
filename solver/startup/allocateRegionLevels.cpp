#include "Allocation.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "StartUp.h"

namespace vorn {

namespace {

// First and last linear index of a box with the given strides.
struct LinearRange {
  long long lo, hi;
};

LinearRange linearRange(const Box& b, const Strides& s) {
  return {linearIndex(b.ibeg, b.jbeg, b.kbeg, s.di, s.dij), linearIndex(b.iend, b.jend, b.kend, s.di, s.dij)};
}

void allocateLevel(const Global& g, Region& reg, int lev) {
  Level& l = levelOf(reg, lev);
  const LinearRange cd = linearRange(cellRangeWithDummies(reg, lev), cellStrides(reg, lev));
  const LinearRange nd = linearRange(nodeRangeWithDummies(reg, lev), nodeStrides(reg, lev));
  const int ni1 = l.icells + 1, nj1 = l.jcells + 1, nk1 = l.kcells + 1;  // interior node counts
  const bool moving = reg.movingGrid != 0;
  const bool unsteady = g.flowType == FLOW_UNSTEADY;
  const bool dualTime = unsteady && g.solverType == SOLVER_DUAL_TIME;

  auto cells = [&](RealArray& a, int components) { a.allocate(1, components, cd.lo, cd.hi); };
  auto nodes = [&](RealArray& a) { a.allocate(1, 3, nd.lo, nd.hi); };

  nodes(l.xyz);
  if (moving) {
    nodes(l.xyzOld);
    if (lev == 1) {
      l.arcLenI.allocate(1, nj1, 1, nk1);
      l.arcLenJ.allocate(1, nk1, 1, ni1);
      l.arcLenK.allocate(1, ni1, 1, nj1);
      if (g.gridMotionType == GRID_MOTION_GLOBAL) nodes(l.xyzWork);
    }
  }
  nodes(l.si);
  nodes(l.sj);
  nodes(l.sk);
  l.vol.allocate(cd.lo, cd.hi);
  cells(l.xyzCentre, 3);

  // A static grid keeps two zero grid speeds, which every face reads through
  // its index times gridSpeedFlag = 0.
  for (RealArray* gs : {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK}) {
    if (moving)
      gs->allocate(nd.lo, nd.hi);
    else
      gs->allocate(0, 1);
    gs->fill(0.0);
  }
  // The volume factor of the limiter thresholds of the upwind second order.
  if (reg.discr == SCHEME_UPWIND && reg.order == ORDER_SECOND)
    for (RealArray* lv : {&l.limVolI, &l.limVolJ, &l.limVolK}) lv->allocate(nd.lo, nd.hi);
  // The face fluxes that the Roe dissipation of second order (without
  // preconditioning) hands to the fluxes; any level may be the finest in use.
  // Unsteady runs step without preconditioning in their explicit steps.
  const bool plainRoe = g.precondOn == 0 || g.flowType == FLOW_UNSTEADY;
  if (reg.discr == SCHEME_UPWIND && reg.order == ORDER_SECOND && plainRoe)
    for (RealArray* ff : {&l.faceFluxI, &l.faceFluxJ, &l.faceFluxK}) cells(*ff, 5);
  // The face normals and areas of the Roe dissipation.
  if (reg.discr == SCHEME_UPWIND && plainRoe)
    for (RealArray* fn : {&l.faceNormalI, &l.faceNormalJ, &l.faceNormalK}) fn->allocate(1, 4, nd.lo, nd.hi);
  if (moving) {
    nodes(l.siOld);
    nodes(l.sjOld);
    nodes(l.skOld);
    l.volOld.allocate(cd.lo, cd.hi);
    l.volNm1.allocate(cd.lo, cd.hi);
    for (RealArray* sw : {&l.sweptI, &l.sweptJ, &l.sweptK, &l.sweptOldI, &l.sweptOldJ, &l.sweptOldK})
      sw->allocate(nd.lo, nd.hi);
  }

  l.tstep.allocate(cd.lo, cd.hi);
  cells(l.srad, 3);
  cells(l.cv, 5);
  cells(l.cvOld, 5);
  cells(l.dv, l.nDv);
  cells(l.rhs, 5);
  cells(l.diss, 5);
  if (l.nTv >= 1) cells(l.tv, l.nTv);
  if (l.nGrad >= 1) {
    cells(l.grad, l.nGrad);
    // The normal derivatives of the viscous faces, kept with the grid.
    for (RealArray* d : {&l.centreDerivI, &l.centreDerivJ, &l.centreDerivK}) d->allocate(1, 4, nd.lo, nd.hi);
    const long long faceCells[3] = {static_cast<long long>(l.jcells) * l.kcells,
                                    static_cast<long long>(l.kcells) * l.icells,
                                    static_cast<long long>(l.icells) * l.jcells};
    for (int f = 0; f < 6; ++f) l.mirrorDeriv[static_cast<std::size_t>(f)].allocate(1, 4, 0, faceCells[f / 2] - 1);
  }
  l.gasProps.allocate(1, l.nGas, 0, 1);

  if (lev >= 2 && g.mgCycle != MG_NONE) {
    cells(l.rhsRestricted, 5);
    cells(l.forcing, 5);
    cells(l.cvTransferred, 5);
  }
  if (unsteady) cells(l.rhsSum, 5);
  if (dualTime && lev == 1) {
    cells(l.cvn, 5);
    cells(l.cvnm1, 5);
    cells(l.cvnm2, 5);
    cells(l.timeSource, 5);
  }
  if ((reg.smoocf > 0.0 || reg.turbSmoocf > 0.0) && (!unsteady || dualTime)) cells(l.smoothCoef, 3);
}

}  // namespace

void allocateRegionLevels(Global& g, int r) {
  Region& reg = regionOf(g, r);
  reg.wallPoints.deallocate();  // read later from the wall-coordinates file
  allocateOrStop(g, [&] { for (int lev = 1; lev <= g.nLevels; ++lev) allocateLevel(g, reg, lev); });
}

}  // namespace vorn
