/*
 * Starts the residual rhs as minus the stored dissipation and then adds the convective fluxes of
 * the region's scheme, so diss must be final before either entry runs. One entry covers the dummy
 * layers too, the other initialises interior cells only. Both end in schemeFluxes, which adds
 * nothing for a scheme and order it does not list.
 */
#include "Discretisation.h"
#include "IndexHelpers.h"

namespace vorn {

namespace {

// The convective fluxes of the region's scheme, added into rhs.
void schemeFluxes(Global& g, Region& reg, bool afterDissipation) {
  if (reg.discr == SCHEME_UPWIND) {
    // Coarse levels take first order whatever reg.order says; second order runs on the start level
    // alone.
    if (reg.curLevel != g.startLevel || reg.order == ORDER_FIRST) upwindFluxes1(g, reg);
    else if (reg.order == ORDER_SECOND && afterDissipation) upwindFluxes2AfterDissipation(g, reg);
    else if (reg.order == ORDER_SECOND) upwindFluxes2(g, reg);
  } else if (reg.discr == SCHEME_CENTRAL && (reg.order == ORDER_FIRST || reg.order == ORDER_SECOND)) {
    centralFluxes(g, reg);
  }
}

}  // namespace

void convectiveFluxes(Global& g, Region& reg, bool afterDissipation) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);

  // The residual starts as minus the dissipation, dummy layers included.
  const Box all = cellRangeWithDummies(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const long long first = linearIndex(all.ibeg, all.jbeg, all.kbeg, cs.di, cs.dij);
  const long long last = linearIndex(all.iend, all.jend, all.kend, cs.di, cs.dij);
  if (last >= first) {
    double* rhs = lv.rhs.at(first);
    const double* diss = lv.diss.at(first);
    // The range is one contiguous run of five values per cell: cells 10 to 12 give n = 15.
    const long long n = 5 * (last - first + 1);
    for (long long m = 0; m < n; ++m) rhs[m] = -diss[m];
  }

  schemeFluxes(g, reg, afterDissipation);
}

void convectiveFluxesInterior(Global& g, Region& reg, bool afterDissipation) {
  // The central scheme returns before the loop below, so on this path rhs is not set to -diss
  // here.
  if (reg.discr == SCHEME_CENTRAL && (reg.order == ORDER_FIRST || reg.order == ORDER_SECOND)) {
    centralFluxes(g, reg, true);
    return;
  }
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const Box in = cellRange(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  for (int k = in.kbeg; k <= in.kend; ++k)
    for (int j = in.jbeg; j <= in.jend; ++j) {
      const long long first = linearIndex(in.ibeg, j, k, cs.di, cs.dij);
      double* rhs = lv.rhs.at(first);
      const double* diss = lv.diss.at(first);
      const long long n = 5LL * (in.iend - in.ibeg + 1);
      for (long long m = 0; m < n; ++m) rhs[m] = -diss[m];
    }
  schemeFluxes(g, reg, afterDissipation);
}

}  // namespace vorn
