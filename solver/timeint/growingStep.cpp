#include "Multigrid.h"

namespace vorn {

// The first of `steps` steps that grow from a step of length before by one
// ratio r and end toLand ahead: before (r + r^2 + ... + r^steps) = toLand; the
// last of them is the rest of the way.
double growingStep(double before, double toLand, int steps) {
  if (steps <= 1 || !(before > 0.0)) return toLand;
  auto sum = [&](double r) {
    double t = before, s = 0.0;
    for (int j = 1; j <= steps; ++j) {
      t *= r;
      s += t;
    }
    return s;
  };
  double lo = 0.0, hi = 1.0;
  while (sum(hi) < toLand) hi *= 2.0;
  for (int it = 0; it < 100 && lo < hi; ++it) {
    const double r = 0.5 * (lo + hi);
    if (r == lo || r == hi) break;
    (sum(r) < toLand ? lo : hi) = r;
  }
  return before * lo;
}

}  // namespace vorn
