/*
 * Fills a box of coarse dummy cells on level lev + 1 from a box of fine cells on level lev.
 * injectDummyBox turns nCells into a template argument; injectCells then walks the coarse box,
 * finds the first fine cell through factor and the others through offset, and writes the
 * conservative and turbulence variables. Dependent variables are left as they were.
 */
#include "Multigrid.h"

namespace vorn {

namespace {

// The mean of the n fine cells of every coarse cell; pairs are added first,
// so that a grid numbered backwards gives the same bits.
template <int N>
void injectCells(const Level& fine, Level& coarse, const Strides& sf, const Strides& sc, const Box& bc,
                 const Box& bf, const Step& factor, const std::array<int, 4>& offset) {
  const int nTv = fine.nTv;
  auto sum = [](auto&& value) {
    if constexpr (N == 4)
      return (value(0) + value(1)) + (value(2) + value(3));
    else
      return value(0) + value(1);
  };
  for (int kc = bc.kbeg; kc <= bc.kend; ++kc)
    for (int jc = bc.jbeg; jc <= bc.jend; ++jc)
      for (int ic = bc.ibeg; ic <= bc.iend; ++ic) {
        const int dst = linearIndex(ic, jc, kc, sc);
        // With factor 2 along i, the coarse cells ibeg, ibeg + 1 and ibeg + 2 start at fine
        // offsets 0, 2 and 4; factor 1 keeps the offset.
        const int f0 = linearIndex(bf.ibeg + factor.di * (ic - bc.ibeg), bf.jbeg + factor.dj * (jc - bc.jbeg),
                                   bf.kbeg + factor.dk * (kc - bc.kbeg), sf);
        // A single fine cell is copied directly, so its value arrives bit for bit and its volume
        // is not read.
        if constexpr (N == 1) {
          for (int n = 1; n <= 5; ++n) coarse.cv(n, dst) = fine.cv(n, f0);
          for (int n = 1; n <= nTv; ++n) coarse.tv(n, dst) = fine.tv(n, f0);
        } else {
          int cells[N];
          double v[N];
          for (int f = 0; f < N; ++f) {
            cells[f] = f0 + offset[static_cast<std::size_t>(f)];
            v[f] = fine.vol(cells[f]);
          }
          // Volumes 1 and 3 holding the values 2 and 6 give (2 + 18) / 4 = 5.
          const double w = sum([&](int f) { return v[f]; });
          double* out = coarse.cv.at(dst);
          for (int n = 0; n < 5; ++n) out[n] = sum([&](int f) { return v[f] * fine.cv.at(cells[f])[n]; }) / w;
          if (nTv > 0) {
            double* tout = coarse.tv.at(dst);
            for (int n = 0; n < nTv; ++n) tout[n] = sum([&](int f) { return v[f] * fine.tv.at(cells[f])[n]; }) / w;
          }
        }
      }
}

}  // namespace

void injectDummyBox(Region& reg, int lev, const Box& coarseBox, const Box& fineBox, const Step& factor,
                    const std::array<int, 4>& offset, int nCells) {
  const Level& fine = levelOf(reg, lev);
  Level& coarse = levelOf(reg, lev + 1);
  const Strides sf = cellStrides(reg, lev);
  const Strides sc = cellStrides(reg, lev + 1);
  // Any count other than 4 or 2 falls through to the plain copy, which ignores offset.
  if (nCells == 4)
    injectCells<4>(fine, coarse, sf, sc, coarseBox, fineBox, factor, offset);
  else if (nCells == 2)
    injectCells<2>(fine, coarse, sf, sc, coarseBox, fineBox, factor, offset);
  else
    injectCells<1>(fine, coarse, sf, sc, coarseBox, fineBox, factor, offset);
}

}  // namespace vorn
