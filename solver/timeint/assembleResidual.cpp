#include <algorithm>

#include "Discretisation.h"
#include "LevelArrays.h"
#include "Residual.h"
#include "TimeInt.h"

namespace vorn {

// Every term is added cell by cell in the same order whichever caller asks,
// so that a level's residual has the same bits in a stage, in the residual
// that is restricted and in a Runge-Kutta stage.
bool assembleResidual(Global& g, Region& reg, const ResidualTerms& terms) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const LevelCells span = levelCellSpan(reg, lev);
  const int nCells = span.last - span.first + 1;
  const long long nv = 5LL * nCells;

  // Fluxes and dissipation alone: the caller takes each plane as the sweep
  // completes it. The sweep writes no dummy cell of rhs, which stay zero as
  // every call leaves them (below), and reads diss of interior cells alone, so
  // the dummy cells of both are left as they are.
  const bool dualTime = terms.physicalTime && g.solverType == SOLVER_DUAL_TIME && g.dualTimeSource != 0;
  const bool physicalTime = dualTime && lev == 1;
  const bool coarseTimeTerm = dualTime && lev > 1 && g.startLevel == 1;
  const bool planes = terms.planeDone && reg.flowModel == FLOW_EULER && reg.discr == SCHEME_CENTRAL &&
                      (reg.order == ORDER_FIRST || reg.order == ORDER_SECOND) && g.precondOn == 0 &&
                      g.accelType == ACCEL_OFF && !terms.formForcing && !terms.addForcing && !physicalTime &&
                      !coarseTimeTerm &&
                      l.icells >= 1 && l.jcells >= 1 && l.kcells >= 1;
  if (planes) {
    if (terms.dissipative) {
      levelOf(reg, lev).faceFluxesHeld = false;
      centralDissipationFluxes(g, reg, terms.diss, lev != g.startLevel, terms.planeDone);
    } else {
      if (terms.diss.kind == DissStart::Clear) std::fill(l.diss.at(span.first), l.diss.at(span.first) + nv, 0.0);
      centralFluxes(g, reg, true, terms.planeDone);
    }
    return true;
  }

  bool fluxesDone = false;  // inviscid central scheme: with the dissipation in one sweep
  if (terms.dissipative) {
    // A fresh diss: the dummy cells cleared here, the interior cells by the
    // dissipation as it reaches them. The fused central sweep and the upwind
    // residual (below: interior cells alone) read diss of interior cells
    // alone, so what the dissipation and viscous fluxes add into dummy cells
    // is never read and these are left as they are.
    if (terms.diss.kind == DissStart::Clear && reg.discr != SCHEME_UPWIND && !fusedCentralSweep(g, reg))
      zeroDummyLayers(reg, l.diss);
    fluxesDone = dissipationWithFluxes(g, reg, terms.diss);
    if (reg.flowModel == FLOW_NAVIER_STOKES) viscousFluxes(g, reg);
  } else if (terms.diss.kind == DissStart::Clear) {
    std::fill(l.diss.at(span.first), l.diss.at(span.first) + nv, 0.0);
  }

  // The residual of the interior cells; those of the dummy cells are cleared
  // below.
  if (!fluxesDone) convectiveFluxesInterior(g, reg, terms.dissipative);
  accelerationSource(g, reg);

  double* rhs = l.rhs.at(span.first);

  // Physical-time terms of dual time stepping on the finest grid. They are
  // part of the residual that the preconditioning acts on: the inner
  // iterations then converge to the backward-difference equations whether
  // the pseudo-time steps are preconditioned or not.
  // A coarse level of the cycle takes the part of the term that depends on
  // its own state (the stored levels' part is a constant that the forcing
  // carries down), so that its corrections feel the time step as the finest
  // level's do and as the point-implicit divisor of its stages assumes.
  // Without it the coarse problem is the steady one: its corrections ignore
  // that the time step holds the solution back, and W-cycles, which visit the
  // coarse levels twice, diverged in the inner iterations.
  if (physicalTime || coarseTimeTerm) {
    const double* src = physicalTime ? l.timeSource.at(span.first) : nullptr;
    const double* cv = l.cv.at(span.first);
    const double* vol = l.vol.at(span.first);
    const double rdt = backwardDifference(g).now / g.deltaT;
    for (int c = 0; c < nCells; ++c) {
      const double f = rdt * vol[c];
      for (int m = 5 * c; m < 5 * c + 5; ++m) rhs[m] = rhs[m] - (src != nullptr ? src[m] : 0.0) + f * cv[m];
    }
  }
  // The update of a stage of dual time stepping divides by 1 + x (its
  // point-implicit physical-time term); the preconditioning matches it, so
  // it differs from stage to stage. The forcing of a coarse level must then
  // be formed and added before the preconditioning: a forcing formed from
  // stage 1's preconditioned residuals would not cancel the residual of the
  // later stages at the finest level's solution, and the cycles would settle
  // where the coarse corrections balance the finest level's step instead.
  // Steady runs precondition every stage alike, and the forcing is formed
  // from preconditioned residuals.
  const bool precondition = terms.preconditioned && g.precondOn != 0;
  const bool precondLast = precondition && g.solverType == SOLVER_DUAL_TIME;
  if (precondition && !precondLast) precondResidual(g, reg, 0.0);

  // The dummy cells of rhs are zero from allocation on and every call leaves
  // them so. The inviscid central scheme's sweep, without body force or
  // physical-time terms, writes interior cells alone: they need no clearing.
  if (!fluxesDone || g.accelType != ACCEL_OFF || physicalTime || coarseTimeTerm) zeroDummyLayers(reg, l.rhs);

  // Forcing term of a coarse multigrid level, in the interior cells alone:
  // nothing reads it in the dummy cells, and those of rhs stay zero.
  if (terms.formForcing || terms.addForcing) {
    double* forcing = l.forcing.at(span.first);
    const double* restricted = l.rhsRestricted.at(span.first);
    const Box in = cellRange(reg, lev);
    const Strides s = cellStrides(reg, lev);
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j) {
        const long long first = 5LL * (linearIndex(in.ibeg, j, k, s) - span.first);
        const long long end = first + 5LL * (in.iend - in.ibeg + 1);
        if (terms.formForcing)
          for (long long n = first; n < end; ++n) forcing[n] = restricted[n] - rhs[n];
        if (terms.addForcing)
          for (long long n = first; n < end; ++n) rhs[n] += forcing[n];
      }
  }
  if (precondLast)
    precondResidual(g, reg,
                    backwardDifference(g).now * reg.cfl *
                        levelStageCoefficients(g, reg, lev)[reg.stage - 1] / g.deltaT);
  return false;
}

}  // namespace vorn
