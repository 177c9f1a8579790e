#include <algorithm>
#include <cmath>
#include <limits>

#include "Discretisation.h"
#include "PatchFaces.h"
#include "WallBc.h"

namespace vorn {

// No mass crosses a wall face: its flux is the face pressure times the
// outward face vector, plus the pressure work on a moving face. Injection
// faces with a positive temperature carry the injected state instead.
void wallPatchFluxes(Global& g, Region& reg, Patch& patch) {
  wallPatchFluxes(g, reg, patch, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void wallPatchFluxes(Global&, Region& reg, Patch& patch, int kFirst, int kLast) {
  const PatchTypeInfo& type = patchType(patch.bcType);
  if (type.flux != FaceFlux::WallPressure) return;
  const WallKind wall = type.wall;
  const bool mirrorPlane = type.mirrorPlane;
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const PatchFaces pf = patchFaces(reg, patch, lev);
  if (pf.box.empty()) return;

  const int ndv = static_cast<int>(lv.dv.stride());
  const double d = pf.sign;
  const double* gs0 = pf.speed->at(0);
  const double* sv0 = pf.s->at(0);
  const long long base = pf.cell(pf.box.ibeg, pf.box.jbeg, pf.box.kbeg);
  const double* dv = lv.dv.at(base);
  double* rhs = lv.rhs.at(base);
  const bool euler = reg.flowModel == FLOW_EULER;

  const int kBeg = std::max(pf.box.kbeg, kFirst), kEnd = std::min(pf.box.kend, kLast);

  // Slip and no-slip walls and mirror planes: the face pressure from the
  // boundary cell b (and its neighbours along the inward step), the same rule
  // for every face; the faces of a row step one cell and one node along i.
  auto pressureFaces = [&](auto faceP) {
    for (int k = kBeg; k <= kEnd; ++k)
      for (int j = pf.box.jbeg; j <= pf.box.jend; ++j) {
        const long long b0 = pf.cell(pf.box.ibeg, j, k) - base;
        const long long f0 = pf.face(pf.box.ibeg, j, k);
        for (int i = 0; i <= pf.box.iend - pf.box.ibeg; ++i) {
          const long long b = b0 + i, face = f0 + i;
          const double* sv = sv0 + 3 * face;
          const double sx = d * sv[0], sy = d * sv[1], sz = d * sv[2];
          const double vt = d * gs0[pf.speedFlag * face];
          const double pf1 = faceP(b);
          double* r = rhs + 5 * b;
          r[1] += pf1 * sx;
          r[2] += pf1 * sy;
          r[3] += pf1 * sz;
          r[4] += pf1 * vt;
        }
      }
  };
  auto p = [&](long long b) { return dv[ndv * b + 4]; };
  if (wall == WallKind::Slip) {
    pressureFaces([&](long long b) { return (3.0 * p(b) - p(b + pf.cellStep)) * 0.5; });
    return;
  }
  if (wall == WallKind::NoSlip) {
    pressureFaces(p);
    return;
  }
  if (mirrorPlane) {
    pressureFaces([&](long long b) { return (p(b - pf.cellStep) + p(b)) * 0.5; });
    return;
  }

  for (int k = kBeg; k <= kEnd; ++k)
    for (int j = pf.box.jbeg; j <= pf.box.jend; ++j)
      for (int i = pf.box.ibeg; i <= pf.box.iend; ++i) {
        const long long c = pf.cell(i, j, k);
        const long long b = c - base;
        const double p1 = dv[ndv * b + 4];
        const double p2 = dv[ndv * (b + pf.cellStep) + 4];
        const long long face = pf.face(i, j, k);
        const double* sv = sv0 + 3 * face;
        const double sx = d * sv[0], sy = d * sv[1], sz = d * sv[2];
        const double vt = d * gs0[pf.speedFlag * face];
        double* r = rhs + 5 * b;

        const double* bcv = patch.bcValues.at(bcColumn(patch, i, j, k));
        if (bcv[1] > 0.0) {
          // Injected state through the face.
          const double area = std::sqrt(sx * sx + sy * sy + sz * sz);
          const double nx = sx / area, ny = sy / area, nz = sz / area;
          const long long gc = c * lv.gasPerCell[0], gm = c * lv.gasPerCell[1];
          InjectionState st;
          bcInjectionState(patch.distrib, bcv[0], bcv[1], bcv + 2, nx, ny, nz, lv.gasProps(1, gc), lv.gasProps(2, gm),
                           p1, st);
          const double v = st.un * sx + st.vn * sy + st.wn * sz;
          r[0] += st.rho * v;
          r[1] += st.rhoU * v + p1 * sx;
          r[2] += st.rhoV * v + p1 * sy;
          r[3] += st.rhoW * v + p1 * sz;
          r[4] += (st.rhoE + p1) * v + p1 * vt;
          continue;
        }
        const double pf1 = euler ? (3.0 * p1 - p2) * 0.5 : p1;
        r[1] += pf1 * sx;
        r[2] += pf1 * sy;
        r[3] += pf1 * sz;
        r[4] += pf1 * vt;
      }
}

}  // namespace vorn
