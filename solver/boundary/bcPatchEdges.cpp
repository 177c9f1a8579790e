#include <algorithm>
#include <array>
#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "DummyEdges.h"
#include "ExchangeUtil.h"
#include "Routines.h"

namespace vorn {

namespace {

// Face vector of the wall face of the patch cell nearest to strip cell (i, j, k).
const double* nearestPatchFace(const Patch& p, const RealArray& sf, int nb, int i, int j, int k, const Strides& ns) {
  int a, b;
  inFaceIndices(p.face, i, j, k, a, b);
  a = std::clamp(a, p.beg1, p.end1);
  b = std::clamp(b, p.beg2, p.end2);
  int ci, cj, ck;
  bnd::cellOnFace(p.face, nb, a, b, ci, cj, ck);
  return sf.at(bnd::wallFaceNode(p.face, ci, cj, ck, ns));
}

}  // namespace

// Extends a wall-type patch across the block edges it reaches: the dummy cells
// of the neighbouring faces in the patch's boundary-cell layer (the strips)
// are treated as cells of the patch, and the edge dummy cells behind them are
// filled by the patch's condition, layer by layer (reading conservative
// variables only), then their dependent variables in one pass per strip.
void bcPatchEdges(Region& reg, Patch& p, int bcType, double deltaT, int onStart, EdgeDeps deps) {
  const int nd = reg.dumcells;
  if (nd == 0) return;
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  RealArray& cv = l.cv;
  const Strides st = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const int face = p.face;
  const int el = bnd::linearStep(faceStep(p), st);
  const int nb = bnd::boundaryLayerIndex(face, l);
  const int extrap = patchType(bcType).extrapolSwitch ? p.bcSwitch(1) : 0;
  const double maxChange = p.maxChange;

  const int p1 = p.beg1, q1 = p.end1, p2 = p.beg2, q2 = p.end2;
  std::array<Box, 4> strips;
  const int nStrips = edges::patchEdgeStrips(reg, p, lev, strips);
  if (nStrips == 0) return;

  const RealArray& sf = bnd::faceVectors(l, face);
  const double sigma = bnd::faceSign(face);
  // Node offsets of the four corners of a wall face.
  std::array<int, 4> corner;
  if (face <= 2)
    corner = {0, ns.dij, ns.di + ns.dij, ns.di};
  else if (face <= 4)
    corner = {0, 1, 1 + ns.dij, ns.dij};
  else
    corner = {0, ns.di, 1 + ns.di, 1};

  // Controlled linear extrapolation into D from A and B, checked against the
  // reference density and energy; otherwise D copies A.
  auto extrapolate = [&](double* qd, const double* qa, const double* qb, double rhoRef, double eRef) {
    const double rhoStar = 2.0 * qa[0] - qb[0];
    const double eStar = 2.0 * qa[4] - qb[4];
    if (extrap != 0 && rhoStar > 0.0 && eStar > 0.0 && std::abs(rhoRef - rhoStar) <= rhoRef * maxChange &&
        std::abs(eRef - eStar) <= eRef * maxChange) {
      for (int m = 0; m < 5; ++m) qd[m] = 2.0 * qa[m] - qb[m];
    } else {
      for (int m = 0; m < 5; ++m) qd[m] = qa[m];
    }
  };

  for (int n = 0; n < nStrips; ++n) {
    const Box& box = strips[static_cast<std::size_t>(n)];
    if (bcType == BC_SLIPW && extrap == 0) {
      // A slip wall without extrapolation: each layer copies the one inside
      // it, a row of cells along i at a time.
      const long long len = 5LL * (box.iend - box.ibeg + 1);
      for (int layer = 1; layer <= nd; ++layer)
        for (int k = box.kbeg; k <= box.kend; ++k)
          for (int j = box.jbeg; j <= box.jend; ++j) {
            const int d = linearIndex(box.ibeg, j, k, st) - layer * el;
            const double* in = cv.at(d + el);
            std::copy(in, in + len, cv.at(d));
          }
      if (deps == EdgeDeps::Refresh) dependentVariables(reg, layersBehind(box, faceStep(p), 1, nd), onStart);
      continue;
    }
    for (int layer = 1; layer <= nd; ++layer)
      for (int k = box.kbeg; k <= box.kend; ++k)
        for (int j = box.jbeg; j <= box.jend; ++j)
          for (int i = box.ibeg; i <= box.iend; ++i) {
            const int s = linearIndex(i, j, k, st);
            const int d = s - layer * el;
            const double* qa = cv.at(s - (layer - 1) * el);
            const double* qb = cv.at(s - (layer - 2) * el);
            const double* qm = cv.at(s + bnd::mirrorDepth(l, face, layer) * el);
            double* qd = cv.at(d);
            switch (bcType) {
              case BC_SLIPW:
                extrapolate(qd, qa, qb, qd[0], qd[4]);
                break;
              case BC_NOSLIP: {
                double v[3] = {0.0, 0.0, 0.0};
                if (reg.movingGrid != 0 && l.gridMoves > 0) {
                  const int f = bnd::wallFaceNode(face, i, j, k, ns);
                  for (int c = 0; c < 4; ++c)
                    for (int x = 0; x < 3; ++x)
                      v[x] += l.xyz(x + 1, f + corner[static_cast<std::size_t>(c)]) -
                              l.xyzOld(x + 1, f + corner[static_cast<std::size_t>(c)]);
                  for (int x = 0; x < 3; ++x) v[x] = 0.25 * v[x] / deltaT;
                }
                qd[0] = qm[0];
                qd[1] = 2.0 * qm[0] * v[0] - qm[1];
                qd[2] = 2.0 * qm[0] * v[1] - qm[2];
                qd[3] = 2.0 * qm[0] * v[2] - qm[3];
                qd[4] = qm[4];
                break;
              }
              case BC_SYMMETRY: {
                const double* sv = sf.at(bnd::wallFaceNode(face, i, j, k, ns));
                if (std::sqrt(sv[0] * sv[0] + sv[1] * sv[1] + sv[2] * sv[2]) < 1e-20)
                  sv = nearestPatchFace(p, sf, nb, i, j, k, ns);
                const double f = sigma / std::sqrt(sv[0] * sv[0] + sv[1] * sv[1] + sv[2] * sv[2]);
                const double nx = f * sv[0], ny = f * sv[1], nz = f * sv[2];
                const double mn = qm[1] * nx + qm[2] * ny + qm[3] * nz;
                qd[0] = qm[0];
                qd[1] = qm[1] - 2.0 * mn * nx;
                qd[2] = qm[2] - 2.0 * mn * ny;
                qd[3] = qm[3] - 2.0 * mn * nz;
                qd[4] = qm[4];
                break;
              }
              case BC_INJECT: {
                int a, b;
                inFaceIndices(face, i, j, k, a, b);
                const double temp = p.bcValues(2, bnd::valueColumn(p, std::clamp(a, p1, q1), std::clamp(b, p2, q2)));
                if (temp > 0.0) break;
                if (reg.flowModel != FLOW_EULER) {
                  qd[0] = qm[0];
                  for (int m = 1; m < 4; ++m) qd[m] = -qm[m];
                  qd[4] = qm[4];
                } else {
                  extrapolate(qd, qa, qb, qm[0], qm[4]);
                }
                break;
              }
              default:
                break;
            }
          }
    if (deps == EdgeDeps::Refresh) dependentVariables(reg, layersBehind(box, faceStep(p), 1, nd), onStart);
  }
}

}  // namespace vorn
