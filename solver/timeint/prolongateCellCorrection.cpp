#include "Multigrid.h"

namespace vorn {

// Trilinear interpolation of cell values: weights 27, 9, 3, 1 (over 64) for
// the parent, its face, edge and corner neighbours towards the fine cell.
void prolongateCellCorrection(int fine, const std::array<int, 8>& coarse, RealArray& cvFine,
                              const RealArray& correction) {
  const double* c0 = correction.at(coarse[0]);
  const double* ci = correction.at(coarse[1]);
  const double* cj = correction.at(coarse[2]);
  const double* ck = correction.at(coarse[3]);
  const double* cij = correction.at(coarse[4]);
  const double* cik = correction.at(coarse[5]);
  const double* cjk = correction.at(coarse[6]);
  const double* cijk = correction.at(coarse[7]);
  double* out = cvFine.at(fine);
  for (int n = 0; n < 5; ++n)
    out[n] += (27.0 * c0[n] + 9.0 * (ci[n] + cj[n] + ck[n]) + 3.0 * (cij[n] + cik[n] + cjk[n]) + cijk[n]) * 0.015625;
}

}  // namespace vorn
