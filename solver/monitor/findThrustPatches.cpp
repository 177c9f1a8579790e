#include <algorithm>
#include <cstdio>

#include "Format.h"
#include "Monitor.h"

namespace vorn {

namespace {

// True when the thrust plane (coordinate X on axis a) cuts or touches the first
// cell layer of the patch everywhere: for every node of the patch face, the
// plane lies between it and the node one step inward.
bool planeCutsPatch(const Region& reg, int lev, const Patch& p, int a, double x) {
  const Level& l = levelOf(reg, lev);
  const Box b = patchNodeRange(reg, p, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Step st = faceStep(p);
  const int inward = st.di + st.dj * ns.di + st.dk * ns.dij;
  for (int k = b.kbeg; k <= b.kend; ++k) {
    for (int j = b.jbeg; j <= b.jend; ++j) {
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const int n = linearIndex(i, j, k, ns);
        const double x1 = l.xyz(a, n);
        const double x2 = l.xyz(a, n + inward);
        if (x < std::min(x1, x2) || x > std::max(x1, x2)) return false;
      }
    }
  }
  return true;
}

// Sets the thrust flags of all patches of one level; lists the flagged ones
// when `list` is set.
void flagThrustPatches(Global& g, Region& reg, int r, int lev, bool list) {
  Level& l = levelOf(reg, lev);
  const int a = g.thrustPlane;
  const double x = g.thrustCoord;

  const Box nb = nodeRangeWithDummies(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  double xmin = l.xyz(a, linearIndex(nb.ibeg, nb.jbeg, nb.kbeg, ns));
  double xmax = xmin;
  for (int k = nb.kbeg; k <= nb.kend; ++k) {
    for (int j = nb.jbeg; j <= nb.jend; ++j) {
      for (int i = nb.ibeg; i <= nb.iend; ++i) {
        const double v = l.xyz(a, linearIndex(i, j, k, ns));
        xmin = std::min(xmin, v);
        xmax = std::max(xmax, v);
      }
    }
  }

  const bool inside = !(x < xmin || x > xmax);
  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    Patch& p = patchOf(l, ip);
    p.thrust = 0;
    if (!inside) continue;
    if (!patchType(p.bcType).thrustCandidate) continue;
    if (!planeCutsPatch(reg, lev, p, a, x)) continue;
    p.thrust = 1;
    if (list && g.verbLevel == VERBOSITY_LISTING)
      std::fputs(fortranFormat("(A,I5,A,I3)", {"   - region ", r, ", patch ", ip}).c_str(), stdout);
  }
}

}  // namespace

// Marks the outflow and connection patches of region r that the thrust plane
// crosses. The level current at start-up is searched and listed; the finer
// levels, which grid sequencing moves to later, are flagged the same way
// without a listing (the coarse levels were built before any flag was set).
void findThrustPatches(Global& g, int r) {
  Region& reg = regionOf(g, r);
  flagThrustPatches(g, reg, r, reg.curLevel, true);
  for (int lev = reg.curLevel - 1; lev >= 1; --lev) flagThrustPatches(g, reg, r, lev, false);
}

}  // namespace vorn
