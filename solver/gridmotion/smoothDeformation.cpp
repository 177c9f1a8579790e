#include <cmath>

#include "GridMotion.h"
#include "IndexHelpers.h"

namespace vorn {

void smoothDeformation(Region& reg, double weight) {
  Level& l1 = levelOf(reg, 1);
  double* x = l1.xyz.data();
  const double* x0 = l1.xyzOld.data();
  double* u = l1.xyzWork.data();
  const std::size_t size = l1.xyz.size();
  for (std::size_t m = 0; m < size; ++m) u[m] = x[m] - x0[m];

  const Box b = nodeRange(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  const int step[3] = {1, s.di, s.dij};
  const RealArray& old = l1.xyzOld;
  const RealArray& work = l1.xyzWork;
  // Squared distance of two nodes at the start of the iteration.
  auto dist2 = [&](int p, int q) {
    const double* op = old.at(p);
    const double* oq = old.at(q);
    const double* up = work.at(p);
    const double* uq = work.at(q);
    double d = 0.0;
    for (int c = 0; c < 3; ++c) {
      const double e = (op[c] + up[c]) - (oq[c] + uq[c]);
      d += e * e;
    }
    return d;
  };

  // The default exponent 2 as a product: pow would take half the sweep's time.
  auto power = [weight](double v) { return weight == 2.0 ? v * v : std::pow(v, weight); };

  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const int p = linearIndex(i, j, k, s);
        double w[3], wsum = 0.0;
        for (int d = 0; d < 3; ++d) {
          const int h = step[d];
          const double sd = dist2(p + h, p) + dist2(p - h, p) + dist2(p + 2 * h, p + h) + dist2(p - 2 * h, p - h);
          // A direction without length along it (a collapsed face) takes no part.
          w[d] = sd > 0.0 ? 1.0 / power(sd) : 0.0;
          wsum += w[d];
        }
        double* xp = l1.xyz.at(p);
        const double* up = work.at(p);
        if (wsum == 0.0) {
          xp[0] = up[0];
          xp[1] = up[1];
          xp[2] = up[2];
          continue;
        }
        for (int c = 1; c <= 3; ++c) {
          double sum = 0.0;
          for (int d = 0; d < 3; ++d) sum += w[d] * (work(c, p - step[d]) + work(c, p + step[d]));
          xp[c - 1] = sum / (2.0 * wsum);
        }
      }
}

}  // namespace vorn
