// Stand-ins for routines of other areas that the boundary routines call.
// Those that do exactly what the real routine does in every case that reaches
// them compute; the others stop.
#include <cmath>

#include "Boundary.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "Routines.h"

namespace vorn {

namespace {

[[noreturn]] void pending(const char* name) {
  static const Global stopRecord;
  errorStop(stopRecord, ERR_OPTION_UNKNOWN, name);
}

}  // namespace

void bcSlipWall(Region&, Patch&, int) { pending("bcSlipWall"); }
void bcNoslipWall(Global& g, Region&, Patch&, int) { errorStop(g, ERR_OPTION_UNKNOWN, "bcNoslipWall"); }
void bcInjection(Region&, Patch&, int) { pending("bcInjection"); }

// Thermodynamic dependent variables of a perfect gas; gas properties and
// laminar viscosity are not available here.
void dependentVariables(Region& reg, int first, int last, int gasFlag, int viscFlag) {
  if (gasFlag != 0 || (reg.flowModel == 1 && viscFlag != 0)) pending("dependentVariables");
  Level& l = levelOf(reg, reg.curLevel);
  for (int c = first; c <= last; ++c) {
    const double cp = l.gasProps(1, c * l.gasPerCell[0]);
    const double r = 8314.3 / l.gasProps(2, c * l.gasPerCell[1]);
    const double gamma = cp / (cp - r);
    const double* q = l.cv.at(c);
    double* d = l.dv.at(c);
    const double rrho = 1.0 / q[0];
    d[0] = q[1] * rrho;
    d[1] = q[2] * rrho;
    d[2] = q[3] * rrho;
    d[4] = (gamma - 1.0) * (q[4] - 0.5 * q[0] * (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
    d[3] = d[4] / (q[0] * r);
    d[5] = std::sqrt(d[3] * cp * (gamma - 1.0));
  }
}

void fillDummyFaces(Region& reg, int lev, RealArray& a) {
  const int nd = reg.dumcells;
  const int nc = static_cast<int>(a.hi1() - a.lo1() + 1);
  const Strides st = cellStrides(reg, lev);
  Level& l = levelOf(reg, lev);
  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    const Patch& p = patchOf(l, ip);
    const Box box = patchCellRange(reg, p, lev);
    const Step s = faceStep(p);
    const int sl = s.di + s.dj * st.di + s.dk * st.dij;
    for (int m = 1; m <= nd; ++m)
      for (int k = box.kbeg; k <= box.kend; ++k)
        for (int j = box.jbeg; j <= box.jend; ++j)
          for (int i = box.ibeg; i <= box.iend; ++i) {
            const int b = linearIndex(i, j, k, st);
            const double* in = a.at(b);
            double* out = a.at(b - m * sl);
            for (int c = 0; c < nc; ++c) out[c] = in[c];
          }
  }
}

}  // namespace vorn
