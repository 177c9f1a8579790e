#include "Geometry.h"
#include "GridMotion.h"
#include "IndexHelpers.h"

namespace vorn {

namespace {

// Grid fluxes of one face family of a level: faces with their first corner
// node over the box, corners at the node offsets q1..q4, listed so that the
// loop q1 -> q2 -> q3 -> q4 turns about the stored face vector.
void gridFamilyFluxes(Level& l, const Strides& s, const Box& faces, const int q[4], const RealArray& sNew,
                  const RealArray& sOld, RealArray& gridSpeed, RealArray& swept, double deltaT) {
  const bool keepSwept = swept.allocated();
  for (int k = faces.kbeg; k <= faces.kend; ++k)
    for (int j = faces.jbeg; j <= faces.jend; ++j)
      for (int i = faces.ibeg; i <= faces.iend; ++i) {
        const int n = linearIndex(i, j, k, s);
        // The swept hexahedron: nodes 1-4 the face at its new position, 5-8
        // the same corners at the old one.
        double p[24];
        for (int c = 0; c < 4; ++c) {
          const double* xn = l.xyz.at(n + q[c]);
          const double* xo = l.xyzOld.at(n + q[c]);
          for (int d = 0; d < 3; ++d) {
            p[3 * c + d] = xn[d];
            p[12 + 3 * c + d] = xo[d];
          }
        }
        // Outward face vectors, in the face order of cellVolume: the new face
        // (+S), the old face (-S_old), then the side faces swept by the sides
        // q1-q2, q3-q4, q4-q1 and q2-q3, each walked against the caps.
        double sv[18];
        const double* sn = sNew.at(n);
        const double* so = sOld.at(n);
        for (int d = 0; d < 3; ++d) {
          sv[d] = sn[d];
          sv[3 + d] = -so[d];
        }
        constexpr int kSides[4][2] = {{0, 1}, {2, 3}, {3, 0}, {1, 2}};
        for (int f = 0; f < 4; ++f) {
          const int a = kSides[f][0], b = kSides[f][1];
          double quad[12];
          for (int d = 0; d < 3; ++d) {
            quad[d] = p[3 * b + d];
            quad[3 + d] = p[3 * a + d];
            quad[6 + d] = p[12 + 3 * a + d];
            quad[9 + d] = p[12 + 3 * b + d];
          }
          faceVector(quad, sv[6 + 3 * f], sv[7 + 3 * f], sv[8 + 3 * f]);
        }
        double v;
        cellVolume(p, sv, v);
        gridSpeed(n) = v / deltaT;
        if (keepSwept) swept(n) = v;
      }
}

}  // namespace

void computeGridFluxes(Region& reg, int nLevels, double deltaT) {
  for (int lev = 1; lev <= nLevels; ++lev) {
    Level& l = levelOf(reg, lev);
    const Strides s = nodeStrides(reg, lev);
    const int di = 1, dj = s.di, dk = s.dij;
    const int ni = l.icells, nj = l.jcells, nk = l.kcells;
    const int qi[4] = {0, dk, dj + dk, dj};
    const int qj[4] = {0, di, di + dk, dk};
    const int qk[4] = {0, dj, di + dj, di};
    gridFamilyFluxes(l, s, Box{1, ni + 1, 1, nj, 1, nk}, qi, l.si, l.siOld, l.gridSpeedI, l.sweptI, deltaT);
    gridFamilyFluxes(l, s, Box{1, ni, 1, nj + 1, 1, nk}, qj, l.sj, l.sjOld, l.gridSpeedJ, l.sweptJ, deltaT);
    gridFamilyFluxes(l, s, Box{1, ni, 1, nj, 1, nk + 1}, qk, l.sk, l.skOld, l.gridSpeedK, l.sweptK, deltaT);
  }
}

}  // namespace vorn
