// Face computations of the upwind scheme shared by the interior-face and patch
// routines and by the first- and second-order variants: MUSCL face states,
// the averaged convective flux and the plain and preconditioned Roe
// dissipation of one face.
#pragma once

#include <algorithm>
#include <cmath>

#include "FaceLoops.h"
#include "Geometry.h"
#include "Lanes.h"
#include "Precond.h"
#include "Upwind.h"

namespace vorn::disc {

// Primitive state rho, u, v, w, p.
struct Prim {
  double rho, u, v, w, p;
};

inline Prim primOf(const double* cv, const double* dv) { return {cv[0], dv[0], dv[1], dv[2], dv[4]}; }

// Limiter thresholds of one face: eps2 = limfac^3 qref^2 (h / lref)^3 for
// density, the velocity components and pressure, h the width of the face's
// two cells across it (their mean volume over the face area) and lref^3 the
// reference volume: the threshold of a smooth slope scales with the cube of
// the cell size along the line of the reconstruction, in any number of
// dimensions and on a slab of any thickness.
struct LimiterThresholds {
  double rho, vel, p;
};

// The per-call factors limfac^3 qref^2 / refVol; refs holds the reference
// density, velocity and pressure in this order.
inline LimiterThresholds limiterFactors(double limfac, double refVol, const double* refs) {
  const double k3 = limfac * limfac * limfac;
  return {refs[0] * refs[0] * k3 / refVol, refs[1] * refs[1] * k3 / refVol, refs[2] * refs[2] * k3 / refVol};
}

// Thresholds of a face from the per-call factors and the face's h^3
// (limVolI/J/K of the level, a property of the grid).
inline LimiterThresholds faceThresholds(const LimiterThresholds& f, double h3) {
  return {f.rho * h3, f.vel * h3, f.p * h3};
}

// Face values left and right of the face between q2 and q3 from the four
// values q1..q4 along the line. Each side's limited slope takes the
// difference across the face as its first argument and the difference on
// its far side as the second, so the pair is its own mirror image: the values
// in reverse order give the two face values exchanged, bit for bit.
// The two slopes are formed as the two lanes of a pair (one division for
// both), each lane with the operations of limitedSlope.
inline void musclPair(double q1, double q2, double q3, double q4, double eps2, double& left, double& right) {
  const double across = q3 - q2;
  const Pair a = {across, across};
  const Pair b = {q2 - q1, q4 - q3};
  const Pair slope =
      (a * (b * b + 2.0 * eps2) + b * (2.0 * a * a + eps2)) / (2.0 * a * a - a * b + 2.0 * b * b + 3.0 * eps2 + 1.0e-30);
  left = q2 + 0.5 * slope[0];
  right = q3 - 0.5 * slope[1];
}

// The right face value of musclPair alone (q1 is not needed for it), with
// the operations of its second lane, for each lane of T (double or Pair: two
// quantities at once).
template <typename T>
inline T musclRight(T q2, T q3, T q4, T eps2) {
  const T a = q3 - q2, b = q4 - q3;
  const T slope = (a * (b * b + 2.0 * eps2) + b * (2.0 * a * a + eps2)) /
                  (2.0 * a * a - a * b + 2.0 * b * b + 3.0 * eps2 + 1.0e-30);
  return q3 - 0.5 * slope;
}

inline void musclStates(const Prim& a, const Prim& b, const Prim& c, const Prim& d, const LimiterThresholds& e,
                        Prim& left, Prim& right) {
  musclPair(a.rho, b.rho, c.rho, d.rho, e.rho, left.rho, right.rho);
  musclPair(a.u, b.u, c.u, d.u, e.vel, left.u, right.u);
  musclPair(a.v, b.v, c.v, d.v, e.vel, left.v, right.v);
  musclPair(a.w, b.w, c.w, d.w, e.vel, left.w, right.w);
  musclPair(a.p, b.p, c.p, d.p, e.p, left.p, right.p);
}

// State of one side of the averaged convective flux: density, momentum,
// velocity, pressure and the energy term e (rho E + p, or rho H).
struct FluxSide {
  double rho, ru, rv, rw, e, u, v, w, p;
};

inline FluxSide fluxSideOf(const double* cv, const double* dv) {
  return {cv[0], cv[1], cv[2], cv[3], cv[4] + dv[4], dv[0], dv[1], dv[2], dv[4]};
}

// The side's state from the primitive state and the enthalpy factor of its cell.
inline FluxSide fluxSideOfFactor(const Prim& q, double factor) {
  const double e = 0.5 * q.rho * (q.u * q.u + q.v * q.v + q.w * q.w) + factor * q.p;
  return {q.rho, q.rho * q.u, q.rho * q.v, q.rho * q.w, e, q.u, q.v, q.w, q.p};
}

inline FluxSide fluxSideOf(const Prim& q, double gamma) { return fluxSideOfFactor(q, enthalpyFactor(gamma)); }

// Average of the two sides' fluxes through the face vector s moving with the
// swept-volume rate gs.
inline void averagedFlux(const FluxSide& l, const FluxSide& r, double sx, double sy, double sz, double gs,
                         double* f) {
  const double vl = l.u * sx + l.v * sy + l.w * sz - gs;
  const double vr = r.u * sx + r.v * sy + r.w * sz - gs;
  const double pf = 0.5 * (l.p + r.p);
  f[0] = 0.5 * (l.rho * vl + r.rho * vr);
  f[1] = 0.5 * (l.ru * vl + r.ru * vr) + sx * pf;
  f[2] = 0.5 * (l.rv * vl + r.rv * vr) + sy * pf;
  f[3] = 0.5 * (l.rw * vl + r.rw * vr) + sz * pf;
  f[4] = 0.5 * (l.e * vl + r.e * vr) + pf * gs;
}

// Roe dissipation d = beta |S| / 2 |A| (W_R - W_L) of one face with unit
// normal and area n (faceNormalOf) and swept-volume rate gs; factorL and
// factorR are the two sides' enthalpy factors (enthalpyFactor of gammaL and
// gammaR).
inline void roeFaceNormalFactors(const Prim& l, const Prim& r, double gammaL, double gammaR, double factorL,
                                 double factorR, const double* n, double gs, double entropy, double beta, double* d) {
  const double nx = n[0], ny = n[1], nz = n[2], area = n[3];
  const double k = beta * area * 0.5;

  // Pairs of values that take the same operations share one instruction
  // (the two sides' enthalpies and weights, two averages, two acoustic
  // amplitudes); every lane is computed as it would be alone.
  const Pair hs = 0.5 * Pair{l.u * l.u + l.v * l.v + l.w * l.w, r.u * r.u + r.v * r.v + r.w * r.w} +
                  Pair{factorL, factorR} * Pair{l.p, r.p} / Pair{l.rho, r.rho};
  const double hl = hs[0], hr = hs[1];

  // Roe averages weighted by the square roots of the densities; written
  // symmetrically in the two sides, so that exchanging them changes no bit.
  const double rho = std::sqrt(l.rho * r.rho);
  const Pair weights = squareRoot(Pair{l.rho, r.rho});
  const double wl = weights[0], wr = weights[1], ws = wl + wr;
  const Pair uv = (wl * Pair{l.u, l.v} + wr * Pair{r.u, r.v}) / ws;
  const Pair wh = (wl * Pair{l.w, hl} + wr * Pair{r.w, hr}) / ws;
  const double u = uv[0], v = uv[1], w = wh[0], h = wh[1];
  const double q2 = 0.5 * (u * u + v * v + w * w);
  const double c2 = (0.5 * (gammaL + gammaR) - 1.0) * (h - q2);
  const double c = std::sqrt(c2);
  const double vn = u * nx + v * ny + w * nz - gs / area;

  const double delta = entropy * c;
  const double l1 = entropyFix(vn - c, delta);
  const double l2 = entropyFix(vn, delta);
  const double l3 = entropyFix(vn + c, delta);

  const double drho = r.rho - l.rho;
  const double du = r.u - l.u, dv = r.v - l.v, dw = r.w - l.w;
  const double dp = r.p - l.p;
  const double dvn = du * nx + dv * ny + dw * nz;

  const double rcd = rho * c * dvn;
  const Pair a13 = Pair{l1, l3} * Pair{dp - rcd, dp + rcd} / (2.0 * c2);
  const double a1 = a13[0], a3 = a13[1];
  const double a2 = l2 * (drho - dp / c2);
  const double b = l2 * rho;

  // The acoustic waves 1 and 3 exchange their roles when the face is seen
  // from the other side; they are summed first so that the result is then
  // exactly the negative.
  d[0] = k * ((a1 + a3) + a2);
  d[1] = k * (b * (du - nx * dvn) + (((u - nx * c) * a1 + (u + nx * c) * a3) + u * a2));
  d[2] = k * (b * (dv - ny * dvn) + (((v - ny * c) * a1 + (v + ny * c) * a3) + v * a2));
  d[3] = k * (b * (dw - nz * dvn) + (((w - nz * c) * a1 + (w + nz * c) * a3) + w * a2));
  d[4] = k * (b * (u * du + v * dv + w * dw - vn * dvn) + (((h - c * vn) * a1 + (h + c * vn) * a3) + q2 * a2));
}

inline void roeFaceNormal(const Prim& l, const Prim& r, double gammaL, double gammaR, const double* n, double gs,
                          double entropy, double beta, double* d) {
  roeFaceNormalFactors(l, r, gammaL, gammaR, enthalpyFactor(gammaL), enthalpyFactor(gammaR), n, gs, entropy, beta,
                       d);
}

// The same for the face vector s.
inline void roeFace(const Prim& l, const Prim& r, double gammaL, double gammaR, const double* s, double gs,
                    double entropy, double beta, double* d) {
  double n[4];
  faceNormalOf(s, n);
  roeFaceNormal(l, r, gammaL, gammaR, n, gs, entropy, beta, d);
}

// Several faces at once, one face per lane of T (Pair or Quad): each lane
// takes exactly the operations of musclPair, fluxSideOfFactor, averagedFlux
// and roeFaceNormalFactors for its face, in the same order, so its results
// are those of the one-face routines bit for bit.

// Primitive states of several cells, one per lane.
template <typename T>
struct PrimLanes {
  T rho, u, v, w, p;
};

// The primitive states of the cells c, c + 1, ... (one per lane).
template <typename T>
inline PrimLanes<T> primLanesAt(const ArrayView<const double>& cv, const ArrayView<const double>& dv, long long c) {
  const double* a = cv.at(c);
  const double* b = dv.at(c);
  return {lanesFrom<T>(a, cv.n), lanesFrom<T>(b, dv.n), lanesFrom<T>(b + 1, dv.n), lanesFrom<T>(b + 2, dv.n),
          lanesFrom<T>(b + 4, dv.n)};
}

// Component m of lane l from v[m][l] to out[5 l + m]: the lanes' five-component
// values stored one after another.
template <typename T>
inline void storeFaceLanes(double* out, const T* v) {
  if constexpr (kLanes<T> == 4) {
    using Index = long long __attribute__((vector_size(32)));
    const T t0 = __builtin_shuffle(v[0], v[1], Index{0, 4, 2, 6});
    const T t1 = __builtin_shuffle(v[0], v[1], Index{1, 5, 3, 7});
    const T t2 = __builtin_shuffle(v[2], v[3], Index{0, 4, 2, 6});
    const T t3 = __builtin_shuffle(v[2], v[3], Index{1, 5, 3, 7});
    storeLanes(out, __builtin_shuffle(t0, t2, Index{0, 1, 4, 5}));
    storeLanes(out + 5, __builtin_shuffle(t1, t3, Index{0, 1, 4, 5}));
    storeLanes(out + 10, __builtin_shuffle(t0, t2, Index{2, 3, 6, 7}));
    storeLanes(out + 15, __builtin_shuffle(t1, t3, Index{2, 3, 6, 7}));
    for (int l = 0; l < 4; ++l) out[5 * l + 4] = v[4][l];
  } else {
    for (int l = 0; l < kLanes<T>; ++l)
      for (int m = 0; m < 5; ++m) out[5 * l + m] = v[m][l];
  }
}

// musclPair of each lane; eps2 holds each face's threshold.
template <typename T>
inline void musclLanes(T q1, T q2, T q3, T q4, T eps2, T& left, T& right) {
  const T a = q3 - q2;
  const T bl = q2 - q1, br = q4 - q3;
  const T twoEps = 2.0 * eps2, threeEps = 3.0 * eps2;
  const T aa = 2.0 * a * a;
  const T slopeL = (a * (bl * bl + twoEps) + bl * (aa + eps2)) / (aa - a * bl + 2.0 * bl * bl + threeEps + 1.0e-30);
  const T slopeR = (a * (br * br + twoEps) + br * (aa + eps2)) / (aa - a * br + 2.0 * br * br + threeEps + 1.0e-30);
  left = q2 + 0.5 * slopeL;
  right = q3 - 0.5 * slopeR;
}

template <typename T>
inline void musclStateLanes(const PrimLanes<T>& a, const PrimLanes<T>& b, const PrimLanes<T>& c,
                            const PrimLanes<T>& d, T epsRho, T epsVel, T epsP, PrimLanes<T>& left,
                            PrimLanes<T>& right) {
  musclLanes(a.rho, b.rho, c.rho, d.rho, epsRho, left.rho, right.rho);
  musclLanes(a.u, b.u, c.u, d.u, epsVel, left.u, right.u);
  musclLanes(a.v, b.v, c.v, d.v, epsVel, left.v, right.v);
  musclLanes(a.w, b.w, c.w, d.w, epsVel, left.w, right.w);
  musclLanes(a.p, b.p, c.p, d.p, epsP, left.p, right.p);
}

// The second-order states of the faces node, node + 1, ... between the cells
// c - step, c + 1 - step, ... and c, c + 1, ..., one face per lane, from the
// four cells along the direction and each face's h^3; gs the faces' grid
// speeds (with gsFlag 0 the level's one value).
template <typename T>
inline void faceStateLanes(const ArrayView<const double>& cv, const ArrayView<const double>& dv,
                           const ArrayView<const double>& limH3, const ArrayView<const double>& gv, long long gsFlag,
                           const LimiterThresholds& factors, long long c, long long node, long long step,
                           PrimLanes<T>& left, PrimLanes<T>& right, T& gs) {
  const long long cl = c - step;
  const T h3 = lanesFrom<T>(limH3.at(node), limH3.n);
  musclStateLanes(primLanesAt<T>(cv, dv, cl - step), primLanesAt<T>(cv, dv, cl), primLanesAt<T>(cv, dv, c),
                  primLanesAt<T>(cv, dv, c + step), factors.rho * h3, factors.vel * h3, factors.p * h3, left, right);
  gs = gsFlag ? lanesFrom<T>(gv.at(node), gv.n) : T{} + gv.at(0)[0];
}

// averagedFlux of fluxSideOfFactor(l, factorL) and fluxSideOfFactor(r,
// factorR), per lane; f[m] holds component m.
template <typename T>
inline void averagedFluxLanes(const PrimLanes<T>& l, const PrimLanes<T>& r, T factorL, T factorR, T sx, T sy, T sz,
                              T gs, T* f) {
  const T el = 0.5 * l.rho * (l.u * l.u + l.v * l.v + l.w * l.w) + factorL * l.p;
  const T er = 0.5 * r.rho * (r.u * r.u + r.v * r.v + r.w * r.w) + factorR * r.p;
  const T vl = l.u * sx + l.v * sy + l.w * sz - gs;
  const T vr = r.u * sx + r.v * sy + r.w * sz - gs;
  const T pf = 0.5 * (l.p + r.p);
  f[0] = 0.5 * (l.rho * vl + r.rho * vr);
  f[1] = 0.5 * ((l.rho * l.u) * vl + (r.rho * r.u) * vr) + sx * pf;
  f[2] = 0.5 * ((l.rho * l.v) * vl + (r.rho * r.v) * vr) + sy * pf;
  f[3] = 0.5 * ((l.rho * l.w) * vl + (r.rho * r.w) * vr) + sz * pf;
  f[4] = 0.5 * (el * vl + er * vr) + pf * gs;
}

// entropyFix of each lane: the fixed value is formed in every lane and
// taken where the fix applies.
template <typename T>
inline T entropyFixLanes(T lambda, T delta) {
  const T a = absolute(lambda);
  const auto fix = (delta > T{}) & (a <= delta);
  return fix ? (a * a + delta * delta) * 0.5 / delta : a;
}

// roeFaceNormalFactors per lane: nx, ny, nz, area the faces' unit normals
// and areas, d[m] component m of the dissipation.
template <typename T>
inline void roeFaceLanes(const PrimLanes<T>& l, const PrimLanes<T>& r, T gammaL, T gammaR, T factorL, T factorR,
                         T nx, T ny, T nz, T area, T gs, double entropy, double beta, T* d) {
  const T k = beta * area * 0.5;
  const T hl = 0.5 * (l.u * l.u + l.v * l.v + l.w * l.w) + factorL * l.p / l.rho;
  const T hr = 0.5 * (r.u * r.u + r.v * r.v + r.w * r.w) + factorR * r.p / r.rho;

  const T rho = squareRoot(l.rho * r.rho);
  const T wl = squareRoot(l.rho), wr = squareRoot(r.rho), ws = wl + wr;
  const T u = (wl * l.u + wr * r.u) / ws;
  const T v = (wl * l.v + wr * r.v) / ws;
  const T w = (wl * l.w + wr * r.w) / ws;
  const T h = (wl * hl + wr * hr) / ws;
  const T q2 = 0.5 * (u * u + v * v + w * w);
  const T c2 = (0.5 * (gammaL + gammaR) - 1.0) * (h - q2);
  const T c = squareRoot(c2);
  const T vn = u * nx + v * ny + w * nz - gs / area;

  const T delta = entropy * c;
  const T l1 = entropyFixLanes(vn - c, delta);
  const T l2 = entropyFixLanes(vn, delta);
  const T l3 = entropyFixLanes(vn + c, delta);

  const T drho = r.rho - l.rho;
  const T du = r.u - l.u, dv = r.v - l.v, dw = r.w - l.w;
  const T dp = r.p - l.p;
  const T dvn = du * nx + dv * ny + dw * nz;

  const T rcd = rho * c * dvn;
  const T a1 = l1 * (dp - rcd) / (2.0 * c2);
  const T a3 = l3 * (dp + rcd) / (2.0 * c2);
  const T a2 = l2 * (drho - dp / c2);
  const T b = l2 * rho;

  d[0] = k * ((a1 + a3) + a2);
  d[1] = k * (b * (du - nx * dvn) + (((u - nx * c) * a1 + (u + nx * c) * a3) + u * a2));
  d[2] = k * (b * (dv - ny * dvn) + (((v - ny * c) * a1 + (v + ny * c) * a3) + v * a2));
  d[3] = k * (b * (dw - nz * dvn) + (((w - nz * c) * a1 + (w + nz * c) * a3) + w * a2));
  d[4] = k * (b * (u * du + v * dv + w * dw - vn * dvn) + (((h - c * vn) * a1 + (h + c * vn) * a3) + q2 * a2));
}

// One side of the preconditioned Roe dissipation: primitive state,
// temperature, cp and gamma.
struct PrecondSide {
  Prim q;
  double t, cp, gamma;
};

// Preconditioned Roe dissipation d of one face: R diag(|lambda|) L dW scaled
// by beta |S| / 2, dW the jump of the conservative variables.
inline void roePrecondFace(const PrecondSide& sl, const PrecondSide& sr, const double* dW, const double* s, double gs,
                           double entropy, double beta, double kPrec, double machRef, double urMin2, double* d) {
  const Prim& l = sl.q;
  const Prim& r = sr.q;
  const double area = std::max(std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]), 1.0e-20);
  const double n[3] = {s[0] / area, s[1] / area, s[2] / area};
  const double vt = gs / area;

  const double hl = 0.5 * (l.u * l.u + l.v * l.v + l.w * l.w) + sl.gamma / (sl.gamma - 1.0) * l.p / l.rho;
  const double hr = 0.5 * (r.u * r.u + r.v * r.v + r.w * r.w) + sr.gamma / (sr.gamma - 1.0) * r.p / r.rho;

  // Roe averages, symmetric in the two sides as in roeFace.
  const double rho = std::sqrt(l.rho * r.rho);
  const double wl = std::sqrt(l.rho), wr = std::sqrt(r.rho), ws = wl + wr;
  const double u = (wl * l.u + wr * r.u) / ws;
  const double v = (wl * l.v + wr * r.v) / ws;
  const double w = (wl * l.w + wr * r.w) / ws;
  const double p = (wl * l.p + wr * r.p) / ws;
  const double t = (wl * sl.t + wr * sr.t) / ws;
  const double h = (wl * hl + wr * hr) / ws;
  const double gamma = 0.5 * (sl.gamma + sr.gamma);
  const double cp = 0.5 * (sl.cp + sr.cp);
  const double q2 = u * u + v * v + w * w;
  const double c = std::sqrt((gamma - 1.0) * (h - 0.5 * q2));
  const double vn = n[0] * u + n[1] * v + n[2] * w - vt;

  const double rhoP = rho / p;
  const double rhoT = -rho / t;
  const double theta = precondParameter(kPrec, machRef, urMin2, gamma, c, q2);

  const double rcp = rho * cp;
  const double den = rcp * theta + rhoT;
  const double y = (rcp * rhoP + rhoT) / den;
  const double vPrime = vn * (y + 1.0) * 0.5;
  const double cPrime = 0.5 * std::sqrt(4.0 * rcp / den + vn * vn * (y - 1.0) * (y - 1.0));

  const double delta = entropy * c;
  const double a1 = entropyFix(vn, delta);
  const double a4 = entropyFix(vPrime + cPrime, delta);
  const double a5 = entropyFix(vPrime - cPrime, delta);

  const double q[5] = {p, u, v, w, t};
  double right[25], left[25];
  precondRightEigenvectors(rho, q, n, vn, h, theta, rhoP, rhoT, 0.0, cp, right);
  precondLeftEigenvectors(rho, q, n, vn, h, theta, rhoP, rhoT, 0.0, cp, q2, left);

  double y5[5];
  matrixVector5(left, dW, y5);
  y5[0] *= a1;
  y5[1] *= a1;
  y5[2] *= a1;
  y5[3] *= a4;
  y5[4] *= a5;
  // d = R y: the convective waves, then the two acoustic ones, which exchange
  // their roles when the face is seen from the other side; summed so that the
  // result is then exactly the negative.
  const double k = 0.5 * beta * area;
  for (int m = 0; m < 5; ++m) {
    const double convective = (right[m] * y5[0] + right[m + 5] * y5[1]) + right[m + 10] * y5[2];
    const double acoustic = right[m + 15] * y5[3] + right[m + 20] * y5[4];
    d[m] = (convective + acoustic) * k;
  }
}

}  // namespace vorn::disc
