#include "Lanes.h"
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
  overFiveComponents([&]<typename T>(int n) {
    auto at = [n](const double* c) { return lanesAt<T>(c + n); };
    storeLanes(out + n, at(out) + (27.0 * at(c0) + 9.0 * (at(ci) + at(cj) + at(ck)) +
                                   3.0 * (at(cij) + at(cik) + at(cjk)) + at(cijk)) *
                                      0.015625);
  });
}

}  // namespace vorn
