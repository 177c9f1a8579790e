#include <algorithm>
#include <utility>
#include <vector>

#include "FaceLoops.h"
#include "UpwindKernels.h"

namespace vorn {

namespace {

// Roe dissipation of all faces of the current level, block boundary faces
// included (those of walls excepted), several faces of a line at a time;
// order 1 takes the states of the two cells of a face, order 2 reconstructs
// them from four cells along the index direction and forms from them also the
// averaged convective flux of the faces between interior cells, held in
// faceFluxI/J/K for upwindFluxesAfterDissipation.
template <int ORDER>
void roeDissipationOrder(Global& g, Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const auto cv = disc::viewOf(std::as_const(l.cv));
  const auto dv = disc::viewOf(std::as_const(l.dv));
  const disc::CellGamma cellGamma(l);
  const auto diss = disc::viewOf(l.diss);
  const long long gsFlag = l.gridSpeedFlag;
  const double beta = reg.beta[reg.stage - 1];
  const double entropy = reg.entropy;
  disc::LimiterThresholds factors{};
  if constexpr (ORDER == 2) {
    const double refs[3] = {g.limRefDens, g.limRefVel, g.limRefPress};
    factors = disc::limiterFactors(reg.limfac, g.limRefVol, refs);
  }

  const RealArray* faceVec[3] = {&l.si, &l.sj, &l.sk};
  const RealArray* speed[3] = {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK};
  const RealArray* limVol[3] = {&l.limVolI, &l.limVolJ, &l.limVolK};
  const RealArray* normal[3] = {&l.faceNormalI, &l.faceNormalJ, &l.faceNormalK};
  // Second order: the averaged convective flux of each face between interior
  // cells is formed here from the same face states and held for the fluxes.
  RealArray* faceFlux[3] = {&l.faceFluxI, &l.faceFluxJ, &l.faceFluxK};
  const Box in = cellRange(reg, lev);
  std::vector<double> buf;
  std::vector<char> held;
  std::vector<double> line;
  std::vector<char> linePresent;
  std::vector<char> closedLine;
  std::vector<const Patch*> linePatches;
  for (int dir = 0; dir < 3; ++dir) {
    const auto sv = disc::viewOf(*faceVec[dir]);
    const auto gv = disc::viewOf(*speed[dir]);
    const auto limH3 = disc::viewOf(*limVol[dir]);
    const auto nv = disc::viewOf(*normal[dir]);
    const auto fluxOut = disc::viewOf(*faceFlux[dir]);
    const long long step = disc::dirStride(cs, dir);
    const Box faces = disc::faceBox(in, dir, 0, 1);
    // First and last face of the direction: on the block boundary.
    const int lowFace = dir == 0 ? faces.ibeg : (dir == 1 ? faces.jbeg : faces.kbeg);
    const int highFace = dir == 0 ? faces.iend : (dir == 1 ? faces.jend : faces.kend);
    auto face = [&](long long c, long long node, int i, int j, int k, double* d) {
      if (disc::closedDissipationFace(reg, l, in, faces, dir, i, j, k)) return false;
      const long long cl = c - step;
      const double gammaL = cellGamma(cl);
      const double gammaR = cellGamma(c);
      const double factorL = cellGamma.factor(gammaL);
      const double factorR = cellGamma.factor(gammaR);
      disc::Prim left, right;
      if constexpr (ORDER == 1) {
        left = disc::primOf(cv.at(cl), dv.at(cl));
        right = disc::primOf(cv.at(c), dv.at(c));
      } else {
        const long long cll = cl - step, cr = c + step;
        const disc::LimiterThresholds e = disc::faceThresholds(factors, limH3.at(node)[0]);
        disc::musclStates(disc::primOf(cv.at(cll), dv.at(cll)), disc::primOf(cv.at(cl), dv.at(cl)),
                          disc::primOf(cv.at(c), dv.at(c)), disc::primOf(cv.at(cr), dv.at(cr)), e, left, right);
        const int along = dir == 0 ? i : (dir == 1 ? j : k);
        if (along != lowFace && along != highFace) {
          const double* s = sv.at(node);
          disc::averagedFlux(disc::fluxSideOfFactor(left, factorL), disc::fluxSideOfFactor(right, factorR), s[0], s[1],
                             s[2], gv.at(node * gsFlag)[0], fluxOut.at(c));
        }
      }
      disc::roeFaceNormalFactors(left, right, gammaL, gammaR, factorL, factorR, nv.at(node), gv.at(node * gsFlag)[0],
                                 entropy, beta, d);
      return true;
    };
    // A line of faces along i: groups of consecutive faces one per lane, the
    // rest one by one. The lanes of closed faces are formed and dropped.
    using T = Wide;
    constexpr int L = kLanes<T>;
    auto lineOfFaces = [&](long long c0, long long n0, int ibeg, int iend, int j, int k, double* vals,
                           char* present) {
      const int count = iend - ibeg + 1;
      const int alongLine = dir == 1 ? j : k;
      int q = 0;
      if (count >= L) {
        closedLine.resize(static_cast<std::size_t>(count));
        linePatches.resize(static_cast<std::size_t>(std::max(iend, 0)) + 1);
        disc::closedDissipationLine(reg, l, in, faces, dir, ibeg, iend, j, k, linePatches.data(), closedLine.data());
      }
      for (; q + L <= count; q += L) {
        const long long c = c0 + q, node = n0 + q, cl = c - step;
        for (int m = 0; m < L; ++m) present[q + m] = !closedLine[static_cast<std::size_t>(q + m)];
        T gammaL, gammaR, factorL, factorR;
        for (int m = 0; m < L; ++m) {
          gammaL[m] = cellGamma(cl + m);
          gammaR[m] = cellGamma(c + m);
          factorL[m] = cellGamma.factor(gammaL[m]);
          factorR[m] = cellGamma.factor(gammaR[m]);
        }
        disc::PrimLanes<T> left, right;
        T gs;
        if constexpr (ORDER == 1) {
          left = disc::primLanesAt<T>(cv, dv, cl);
          right = disc::primLanesAt<T>(cv, dv, c);
          gs = gsFlag ? lanesFrom<T>(gv.at(node), gv.n) : T{} + gv.at(0)[0];
        } else {
          disc::faceStateLanes(cv, dv, limH3, gv, gsFlag, factors, c, node, step, left, right, gs);
          // The averaged flux of the faces between interior cells.
          bool fluxLane[L];
          bool anyFlux = false, allFlux = true;
          for (int m = 0; m < L; ++m) {
            const int along = dir == 0 ? ibeg + q + m : alongLine;
            fluxLane[m] = along != lowFace && along != highFace;
            anyFlux = anyFlux || fluxLane[m];
            allFlux = allFlux && fluxLane[m];
          }
          if (anyFlux) {
            const double* s = sv.at(node);
            T f[5];
            disc::averagedFluxLanes(left, right, factorL, factorR, lanesFrom<T>(s, sv.n), lanesFrom<T>(s + 1, sv.n),
                                    lanesFrom<T>(s + 2, sv.n), gs, f);
            if (allFlux) {
              disc::storeFaceLanes(fluxOut.at(c), f);
            } else {
              for (int m = 0; m < L; ++m) {
                if (!fluxLane[m]) continue;
                double* out = fluxOut.at(c + m);
                for (int v = 0; v < 5; ++v) out[v] = f[v][m];
              }
            }
          }
        }
        const double* n = nv.at(node);
        T d[5];
        disc::roeFaceLanes(left, right, gammaL, gammaR, factorL, factorR, lanesFrom<T>(n, nv.n),
                           lanesFrom<T>(n + 1, nv.n), lanesFrom<T>(n + 2, nv.n), lanesFrom<T>(n + 3, nv.n), gs,
                           entropy, beta, d);
        disc::storeFaceLanes(vals + 5 * q, d);
      }
      for (; q < count; ++q) present[q] = face(c0 + q, n0 + q, ibeg + q, j, k, vals + 5 * q);
    };
    disc::addFaceBalanceLines<false>(faces, dir, cs, ns, diss, buf, held, line, linePresent, lineOfFaces);
  }
  if constexpr (ORDER == 2) l.faceFluxesHeld = true;
}

}  // namespace

void roeDissipation1(Global& g, Region& reg) { roeDissipationOrder<1>(g, reg); }

void roeDissipation2(Global& g, Region& reg) { roeDissipationOrder<2>(g, reg); }

}  // namespace vorn
