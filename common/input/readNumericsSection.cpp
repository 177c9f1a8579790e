/*
 * Reads one block of numerical scheme keys and writes those found to each region of the block's
 * range; other regions and absent keys keep their values.
 */
#include <algorithm>
#include <cmath>

#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readNumericsSection(Global& g, InputFile& f) {
  enum { CFL, SMOOCF, DISCR, ORDER, LIMFAC, ENTROPY, K2, K4INV, PSWTYPE, PSWOMEGA, N };
  constexpr std::string_view keys[N] = {"CFL",     "SMOOCF", "DISCR", "ORDER",   "LIMFAC",
                                        "ENTROPY", "K2",     "K4INV", "PSWTYPE", "PSWOMEGA"};
  double v[N] = {};
  int found[N] = {};
  int first = 1, last = 0;
  readSectionRegionValues(g, f, N, keys, v, first, last, found);

  // An end beyond the last region is cut (2 to 9 with 4 regions sets 2 to 4), and an empty range,
  // last below first, changes nothing.
  for (int r = first; r <= std::min(last, g.nRegions); ++r) {
    Region& reg = regionOf(g, r);
    if (found[CFL]) reg.cfl = std::fabs(v[CFL]);
    if (found[SMOOCF]) reg.smoocf = v[SMOOCF];
    if (found[DISCR]) reg.discr = v[DISCR] >= 0.1 ? SCHEME_UPWIND : SCHEME_CENTRAL;
    if (found[ORDER]) reg.order = v[ORDER] >= 1.1 ? ORDER_SECOND : ORDER_FIRST;
    if (found[LIMFAC]) reg.limfac = std::fabs(v[LIMFAC]);
    if (found[ENTROPY]) reg.entropy = std::fabs(v[ENTROPY]);
    if (found[K2]) reg.k2 = std::fabs(v[K2]);
    // The input gives 1/k4.
    if (found[K4INV]) {
      const double x = v[K4INV];
      // 64 gives 0.015625; a positive value up to 1e-10 is held at 1e10 instead of growing without
      // bound, and zero or a negative value gives 0.
      reg.k4 = x > 1e-10 ? 1.0 / x : (x > 0.0 ? 1e10 : 0.0);
    }
    if (found[PSWTYPE]) reg.pswitch = v[PSWTYPE] >= 0.5 ? PSWITCH_MIXED : PSWITCH_STANDARD;
    if (found[PSWOMEGA]) reg.pswOmega = std::fabs(v[PSWOMEGA]);
  }
}

}  // namespace vorn
