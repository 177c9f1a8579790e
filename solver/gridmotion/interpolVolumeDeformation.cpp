/*
 * Fills the interior nodes of a block by transfinite interpolation from its six faces, then adds
 * the starting coordinates to all block nodes. On entry xyz must hold displacements on the whole
 * block surface; on return it holds coordinates, so a caller that wants to run it again must first
 * subtract xyzOld. The weights are arc-length fractions along the three grid lines through a node,
 * measured in xyzOld. The arrays work1 and work2 of Global are overwritten as scratch space.
 */
#include "BlockEdges.h"
#include "GridMotion.h"

namespace vorn {

void interpolVolumeDeformation(Global& g, Region& reg, const RealArray& arcLenI, const RealArray& arcLenJ,
                               const RealArray& arcLenK, const RealArray& xyzOld, RealArray& xyz) {
  using blockedges::distance;
  using blockedges::fraction;
  const Level& l1 = levelOf(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  const int ni = l1.icells, nj = l1.jcells, nk = l1.kcells;
  const int I = ni + 1, J = nj + 1, K = nk + 1;
  const int di = s.di, dij = s.dij;
  // Node (1, 1, 1) has linear index 1; with di = 10 and dij = 100, node (3, 2, 2) is 3 + 10 + 100
  // = 113.
  auto at = [&](int i, int j, int k) { return i + (j - 1) * di + (k - 1) * dij; };

  // Running arc lengths from the block boundary along j (work1, per i) and
  // k (work2, per i and j).
  g.work2.fill(0.0);
  for (int k = 2; k <= nk; ++k) {
    // The sums along j start afresh in each k plane, while work2 keeps growing from plane to
    // plane. This relies on k being the outermost loop and j the next.
    g.work1.fill(0.0);
    for (int j = 2; j <= nj; ++j) {
      double c = 0.0;
      for (int i = 2; i <= ni; ++i) {
        const int n = at(i, j, k);
        const double* x = xyzOld.at(n);
        c += distance(x, xyzOld.at(n - 1));
        g.work1(i) += distance(x, xyzOld.at(n - di));
        g.work2(i, j) += distance(x, xyzOld.at(n - dij));
        const double xi = fraction(c, arcLenI(j, k));
        const double eta = fraction(g.work1(i), arcLenJ(k, i));
        const double zeta = fraction(g.work2(i, j), arcLenK(i, j));
        const double xi1 = 1.0 - xi, eta1 = 1.0 - eta, zeta1 = 1.0 - zeta;

        // Boundary nodes: face points, edge points and corners of the node's lines.
        const double* f1 = xyz.at(at(1, j, k));
        const double* f2 = xyz.at(at(I, j, k));
        const double* f3 = xyz.at(at(i, 1, k));
        const double* f4 = xyz.at(at(i, J, k));
        const double* f5 = xyz.at(at(i, j, 1));
        const double* f6 = xyz.at(at(i, j, K));
        const double* e11k = xyz.at(at(1, 1, k));
        const double* e1Jk = xyz.at(at(1, J, k));
        const double* eI1k = xyz.at(at(I, 1, k));
        const double* eIJk = xyz.at(at(I, J, k));
        const double* e1j1 = xyz.at(at(1, j, 1));
        const double* e1jK = xyz.at(at(1, j, K));
        const double* eIj1 = xyz.at(at(I, j, 1));
        const double* eIjK = xyz.at(at(I, j, K));
        const double* ei11 = xyz.at(at(i, 1, 1));
        const double* ei1K = xyz.at(at(i, 1, K));
        const double* eiJ1 = xyz.at(at(i, J, 1));
        const double* eiJK = xyz.at(at(i, J, K));
        const double* c111 = xyz.at(at(1, 1, 1));
        const double* c11K = xyz.at(at(1, 1, K));
        const double* c1J1 = xyz.at(at(1, J, 1));
        const double* c1JK = xyz.at(at(1, J, K));
        const double* cI11 = xyz.at(at(I, 1, 1));
        const double* cI1K = xyz.at(at(I, 1, K));
        const double* cIJ1 = xyz.at(at(I, J, 1));
        const double* cIJK = xyz.at(at(I, J, K));
        // Only interior nodes are written and only boundary nodes are read, so no result feeds
        // into another.
        double* d = xyz.at(n);
        for (int m = 0; m < 3; ++m) {
          // The face terms count the edges too often, so the edge terms are subtracted, and the
          // corner terms then put back what that removes in excess. If the whole surface is
          // displaced by the same d, the sums are 3d - 3d + d = d, so the interior shifts with it.
          d[m] = xi1 * f1[m] + xi * f2[m] + eta1 * f3[m] + eta * f4[m] + zeta1 * f5[m] + zeta * f6[m] -
                 (xi1 * eta1 * e11k[m] + xi1 * eta * e1Jk[m] + xi * eta1 * eI1k[m] + xi * eta * eIJk[m]) -
                 (xi1 * zeta1 * e1j1[m] + xi1 * zeta * e1jK[m] + xi * zeta1 * eIj1[m] + xi * zeta * eIjK[m]) -
                 (eta1 * zeta1 * ei11[m] + eta1 * zeta * ei1K[m] + eta * zeta1 * eiJ1[m] + eta * zeta * eiJK[m]) +
                 xi1 * eta1 * zeta1 * c111[m] + xi1 * eta1 * zeta * c11K[m] + xi1 * eta * zeta1 * c1J1[m] +
                 xi1 * eta * zeta * c1JK[m] + xi * eta1 * zeta1 * cI11[m] + xi * eta1 * zeta * cI1K[m] +
                 xi * eta * zeta1 * cIJ1[m] + xi * eta * zeta * cIJK[m];
        }
      }
    }
  }

  // Displacements back to coordinates.
  for (int k = 1; k <= K; ++k)
    for (int j = 1; j <= J; ++j) {
      const int n0 = at(1, j, k);
      double* x = xyz.at(n0);
      const double* x0 = xyzOld.at(n0);
      for (int m = 0; m < 3 * I; ++m) x[m] += x0[m];
    }
}

}  // namespace vorn
