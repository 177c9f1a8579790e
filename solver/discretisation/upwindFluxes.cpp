#include <utility>
#include <vector>

#include "FaceLoops.h"
#include "UpwindKernels.h"

namespace vorn {

namespace {

// Averaged convective fluxes of the faces between interior cells, then the
// patches: walls through wallPatchFluxes, symmetry planes through
// upwindMirrorPatchFluxes, singular lines nothing, all others through
// upwindPatchFluxes.
template <int ORDER>
void upwindFluxesOrder(Global& g, Region& reg, bool afterDissipation) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  // The face fluxes formed by the dissipation of this state, when it has just
  // been computed by roeDissipation2; taken once.
  const bool useHeld = ORDER == 2 && afterDissipation && l.faceFluxesHeld;
  l.faceFluxesHeld = false;
  const Box interior = cellRange(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const auto cv = disc::viewOf(std::as_const(l.cv));
  const auto dv = disc::viewOf(std::as_const(l.dv));
  const disc::CellGamma cellGamma(l);
  const auto rhs = disc::viewOf(l.rhs);
  const long long gsFlag = l.gridSpeedFlag;
  disc::LimiterThresholds factors{};
  if constexpr (ORDER == 2) {
    const double refs[3] = {g.limRefDens, g.limRefVel, g.limRefPress};
    factors = disc::limiterFactors(reg.limfac, g.limRefVol, refs);
  }

  const RealArray* faceVec[3] = {&l.si, &l.sj, &l.sk};
  const RealArray* speed[3] = {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK};
  const RealArray* limVol[3] = {&l.limVolI, &l.limVolJ, &l.limVolK};
  const RealArray* faceFlux[3] = {&l.faceFluxI, &l.faceFluxJ, &l.faceFluxK};
  std::vector<double> buf;
  std::vector<char> held;
  std::vector<double> line;
  std::vector<char> linePresent;
  for (int dir = 0; dir < 3; ++dir) {
    const auto sv = disc::viewOf(*faceVec[dir]);
    const auto gv = disc::viewOf(*speed[dir]);
    const auto limH3 = disc::viewOf(*limVol[dir]);
    const long long step = disc::dirStride(cs, dir);
    const Box faces = disc::faceBox(interior, dir, 1, 0);
    if (useHeld) {
      const auto fv = disc::viewOf(*faceFlux[dir]);
      disc::addFaceBalance<true>(faces, dir, cs, ns, rhs, buf, held,
                                 [&](long long c, long long, int, int, int, double* f) {
        const double* h = fv.at(c);
        for (int m = 0; m < 5; ++m) f[m] = h[m];
        return true;
      });
      continue;
    }
    auto face = [&](long long c, long long node, int, int, int, double* f) {
      const long long cl = c - step;
      disc::FluxSide left, right;
      if constexpr (ORDER == 1) {
        left = disc::fluxSideOf(cv.at(cl), dv.at(cl));
        right = disc::fluxSideOf(cv.at(c), dv.at(c));
      } else {
        const long long cll = cl - step, cr = c + step;
        const disc::LimiterThresholds e = disc::faceThresholds(factors, limH3.at(node)[0]);
        disc::Prim ql, qr;
        disc::musclStates(disc::primOf(cv.at(cll), dv.at(cll)), disc::primOf(cv.at(cl), dv.at(cl)),
                          disc::primOf(cv.at(c), dv.at(c)), disc::primOf(cv.at(cr), dv.at(cr)), e, ql, qr);
        const double gammaL = cellGamma(cl), gammaR = cellGamma(c);
        left = disc::fluxSideOfFactor(ql, cellGamma.factor(gammaL));
        right = disc::fluxSideOfFactor(qr, cellGamma.factor(gammaR));
      }
      const double* s = sv.at(node);
      disc::averagedFlux(left, right, s[0], s[1], s[2], gv.at(node * gsFlag)[0], f);
      return true;
    };
    if constexpr (ORDER == 1) {
      disc::addFaceBalance<true>(faces, dir, cs, ns, rhs, buf, held, face);
    } else {
      // A line of faces along i: groups of consecutive faces one per lane of
      // the widest vectors, each lane with the operations of the one-face
      // routines, the rest one by one.
      using T = Wide;
      constexpr int L = kLanes<T>;
      auto lineOfFaces = [&](long long c0, long long n0, int ibeg, int iend, int j, int k, double* vals,
                             char* present) {
        const int count = iend - ibeg + 1;
        int q = 0;
        for (; q + L <= count; q += L) {
          const long long c = c0 + q, node = n0 + q, cl = c - step;
          T factorL, factorR;
          for (int m = 0; m < L; ++m) {
            factorL[m] = cellGamma.factor(cellGamma(cl + m));
            factorR[m] = cellGamma.factor(cellGamma(c + m));
          }
          disc::PrimLanes<T> left, right;
          T gs;
          disc::faceStateLanes(cv, dv, limH3, gv, gsFlag, factors, c, node, step, left, right, gs);
          const double* s = sv.at(node);
          T f[5];
          disc::averagedFluxLanes(left, right, factorL, factorR, lanesFrom<T>(s, sv.n), lanesFrom<T>(s + 1, sv.n),
                                  lanesFrom<T>(s + 2, sv.n), gs, f);
          disc::storeFaceLanes(vals + 5 * q, f);
          for (int m = 0; m < L; ++m) present[q + m] = 1;
        }
        for (; q < count; ++q) present[q] = face(c0 + q, n0 + q, ibeg + q, j, k, vals + 5 * q);
      };
      disc::addFaceBalanceLines<true>(faces, dir, cs, ns, rhs, buf, held, line, linePresent, lineOfFaces);
    }
  }

  // A symmetry plane takes the flux of an interior face between the boundary
  // cell and its mirror image, so that a half flow is the half of the whole
  // flow: the cell's pressure alone would leave out the normal momentum the
  // averaged flux carries (rho vn^2) and, at second order, the
  // reconstruction of the pressure at the face.
  for (int p = 1; p <= reg.nPatches; ++p) {
    Patch& patch = patchOf(l, p);
    const PatchTypeInfo& type = patchType(patch.bcType);
    if (type.mirrorPlane) {
      upwindMirrorPatchFluxes(g, reg, patch, ORDER);
      continue;
    }
    switch (type.flux) {
      case FaceFlux::WallPressure:
        wallPatchFluxes(g, reg, patch);
        break;
      case FaceFlux::None:
        break;  // no convective flux through a collapsed face
      case FaceFlux::DummyCells:
        upwindPatchFluxes(g, reg, patch, ORDER);
        break;
    }
  }
}

}  // namespace

void upwindFluxes1(Global& g, Region& reg) { upwindFluxesOrder<1>(g, reg, false); }

void upwindFluxes2(Global& g, Region& reg) { upwindFluxesOrder<2>(g, reg, false); }

void upwindFluxes2AfterDissipation(Global& g, Region& reg) { upwindFluxesOrder<2>(g, reg, true); }

}  // namespace vorn
