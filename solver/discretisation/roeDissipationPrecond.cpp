/*
 * Sweeps the i-, j- and k-faces in turn, builds a left and a right state with the jump between
 * them, and lets roePrecondFace turn these into a face dissipation that addFaceBalance gathers
 * into diss. diss is added to, not cleared, so the caller must prepare it first. The two entries
 * share one template and differ only in how states and jump are formed.
 */
#include <utility>
#include <vector>

#include "FaceLoops.h"
#include "UpwindKernels.h"

namespace vorn {

namespace {

// Preconditioned Roe dissipation of all faces of the current level, block
// boundary faces included (those of walls excepted). Order 1 takes the cell
// states and the jump of the stored cv; order 2 reconstructs rho, u, v, w, p
// from four cells and takes temperature and conservative jump from the gas
// law.
template <int ORDER>
void roeDissipationPrecondOrder(Global& g, Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const auto cv = disc::viewOf(std::as_const(l.cv));
  const auto dv = disc::viewOf(std::as_const(l.dv));
  const auto gas = disc::viewOf(std::as_const(l.gasProps));
  const auto diss = disc::viewOf(l.diss);
  // A factor of 0 makes all cells share the first gas entry.
  const long long gpc1 = l.gasPerCell[0], gpc2 = l.gasPerCell[1];
  const long long gsFlag = l.gridSpeedFlag;
  // Stages count from 1, so reg.stage must be at least 1 here.
  const double beta = reg.beta[reg.stage - 1];
  const double entropy = reg.entropy;
  const double kPrec = g.precondCoef, machRef = g.mInfty, urMin2 = g.precondUrMin2;
  disc::LimiterThresholds factors{};
  if constexpr (ORDER == 2) {
    const double refs[3] = {g.limRefDens, g.limRefVel, g.limRefPress};
    factors = disc::limiterFactors(reg.limfac, g.limRefVol, refs);
  }

  const RealArray* faceVec[3] = {&l.si, &l.sj, &l.sk};
  const RealArray* speed[3] = {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK};
  const RealArray* limVol[3] = {&l.limVolI, &l.limVolJ, &l.limVolK};
  const Box in = cellRange(reg, lev);
  // Work arrays declared outside the loop so that the three directions reuse their storage.
  std::vector<double> buf;
  std::vector<char> held;
  for (int dir = 0; dir < 3; ++dir) {
    const auto sv = disc::viewOf(*faceVec[dir]);
    const auto gv = disc::viewOf(*speed[dir]);
    const auto limH3 = disc::viewOf(*limVol[dir]);
    const long long step = disc::dirStride(cs, dir);
    const Box faces = disc::faceBox(in, dir, 0, 1);
    disc::addFaceBalance<false>(faces, dir, cs, ns, diss, buf, held,
                                [&](long long c, long long node, int i, int j, int k, double* d) {
      // Returning false tells the sweep that d was not filled for this face.
      if (disc::closedDissipationFace(reg, l, in, faces, dir, i, j, k)) return false;
      // Cell c lies on the high side of the face and cl one step below it along dir.
      const long long cl = c - step;
      disc::PrecondSide sl, sr;
      sl.cp = gas.at(cl * gpc1)[0];
      sr.cp = gas.at(c * gpc1)[0];
      // Specific gas constant from the molar mass of each side, so the two cells may hold
      // different gases.
      const double rGasL = UNIVERSAL_GAS_CONSTANT / gas.at(cl * gpc2)[1];
      const double rGasR = UNIVERSAL_GAS_CONSTANT / gas.at(c * gpc2)[1];
      // gamma = cp / (cp - R): cp = 1005 and R = 287 give about 1.4. cp must exceed R.
      sl.gamma = sl.cp / (sl.cp - rGasL);
      sr.gamma = sr.cp / (sr.cp - rGasR);
      double dW[5];
      if constexpr (ORDER == 1) {
        const double* ul = cv.at(cl);
        const double* ur = cv.at(c);
        sl.q = disc::primOf(ul, dv.at(cl));
        sr.q = disc::primOf(ur, dv.at(c));
        sl.t = dv.at(cl)[3];
        sr.t = dv.at(c)[3];
        for (int m = 0; m < 5; ++m) dW[m] = ur[m] - ul[m];
      } else {
        // The stencil reaches two cells to each side, so a face on the block boundary reads both
        // the first and the second dummy layer.
        const long long cll = cl - step, cr = c + step;
        const disc::LimiterThresholds e = disc::faceThresholds(factors, limH3.at(node)[0]);
        disc::musclStates(disc::primOf(cv.at(cll), dv.at(cll)), disc::primOf(cv.at(cl), dv.at(cl)),
                          disc::primOf(cv.at(c), dv.at(c)), disc::primOf(cv.at(cr), dv.at(cr)), e, sl.q, sr.q);
        // Temperature follows from the reconstructed p and rho; the stored one belongs to the cell
        // centre and would not satisfy the gas law with them.
        sl.t = sl.q.p / (sl.q.rho * rGasL);
        sr.t = sr.q.p / (sr.q.rho * rGasR);
        const disc::Prim& a = sl.q;
        const disc::Prim& b = sr.q;
        // Total enthalpy per unit mass: kinetic energy plus cp T written as gamma / (gamma - 1) p
        // / rho, which is 3.5 p / rho for gamma = 1.4.
        const double hl = 0.5 * (a.u * a.u + a.v * a.v + a.w * a.w) + sl.gamma / (sl.gamma - 1.0) * a.p / a.rho;
        const double hr = 0.5 * (b.u * b.u + b.v * b.v + b.w * b.w) + sr.gamma / (sr.gamma - 1.0) * b.p / b.rho;
        // The jump must come from the reconstructed states, since the stored cv differ from them
        // wherever the reconstruction is not flat.
        dW[0] = b.rho - a.rho;
        dW[1] = b.rho * b.u - a.rho * a.u;
        dW[2] = b.rho * b.v - a.rho * a.v;
        dW[3] = b.rho * b.w - a.rho * a.w;
        // Total energy per volume is rho h - p on each side.
        dW[4] = (b.rho * hr - b.p) - (a.rho * hl - a.p);
      }
      disc::roePrecondFace(sl, sr, dW, sv.at(node), gv.at(node * gsFlag)[0], entropy, beta, kPrec, machRef, urMin2, d);
      return true;
    });
  }
}

}  // namespace

// On coarse levels dissipation() calls this even when reg.order asks for second order.
void roeDissipationPrecond1(Global& g, Region& reg) { roeDissipationPrecondOrder<1>(g, reg); }

// Unlike roeDissipation2 this holds no averaged face fluxes, so faceFluxesHeld stays false as
// dissipation() left it.
void roeDissipationPrecond2(Global& g, Region& reg) { roeDissipationPrecondOrder<2>(g, reg); }

}  // namespace vorn
