/*
 * Gives a coarse patch its own switches and boundary values, for the flow and the turbulence model
 * alike. The coarse patch must already hold its counts, distribution flags and coarsened ranges,
 * as these decide the array sizes and whether values are averaged or copied.
 */
#include <climits>
#include <cstdlib>

#include "Allocation.h"
#include "CoarseLevels.h"
#include "ModError.h"

namespace vorn {

namespace {

void copySwitches(const Global& g, int n, const IntArray& fine, IntArray& coarse) {
  // A count of zero leaves the coarse array unallocated.
  if (n <= 0) return;
  allocateOrStop(g, [&] { coarse.allocate(1, n); });
  for (int i = 1; i <= n; ++i) coarse(i) = fine(i);
}

// Per-face values are averaged over 2 x 2 finer faces; one value set is copied.
void coarsenValues(const Global& g, int distrib, int n, const Patch& f, const Patch& c, const RealArray& fine,
                   RealArray& coarse) {
  if (n <= 0) return;
  if (distrib == 1) {
    const int w1f = std::abs(f.end1 - f.beg1), w2f = std::abs(f.end2 - f.beg2);
    const int w1c = std::abs(c.end1 - c.beg1), w2c = std::abs(c.end2 - c.beg2);
    // Columns are numbered a + (b - 1)(w1c + 1) from a = b = 0, so they start below zero: w1c = 3
    // and w2c = 1 give -4 to 3, eight faces.
    const long long lo = -(static_cast<long long>(w1c) + 1);
    const long long hi = (static_cast<long long>(w2c) - 1) * (w1c + 1) + w1c;
    if (hi - lo + 1 > INT_MAX) errorStop(g, ERR_CANNOT_ALLOCATE);
    allocateOrStop(g, [&] { coarse.allocate(1, n, lo, hi); });
    // The first finer face of coarse face c.beg is 2 c.beg - 1.
    coarsenFaceValues(w1f, w2f, w1c, w2c, 2 * c.beg1 - 1 - f.beg1, 2 * c.beg2 - 1 - f.beg2, n, fine, coarse);
  } else {
    allocateOrStop(g, [&] { coarse.allocate(1, n, 0, 1); });
    for (int v = 1; v <= n; ++v)
      for (int col = 0; col <= 1; ++col) coarse(v, col) = fine(v, col);
  }
}

}  // namespace

void coarsenPatchData(Global& g, const Patch& fine, Patch& coarse) {
  copySwitches(g, coarse.nBcSwitch, fine.bcSwitch, coarse.bcSwitch);
  copySwitches(g, coarse.nTurbBcSwitch, fine.turbBcSwitch, coarse.turbBcSwitch);
  coarsenValues(g, coarse.distrib, coarse.nBcVar, fine, coarse, fine.bcValues, coarse.bcValues);
  coarsenValues(g, coarse.turbDistrib, coarse.nTurbBcVar, fine, coarse, fine.turbBcValues, coarse.turbBcValues);
}

}  // namespace vorn
