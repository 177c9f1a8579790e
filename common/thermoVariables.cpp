#include <cmath>

#include "GasModel.h"
#include "Global.h"

namespace vorn {

void thermoVariables(int first, int last, int gasPerCell1, int gasPerCell2, const RealArray& cv,
                     const RealArray& gasProps, RealArray& dv) {
  for (long long c = first; c <= last; ++c) {
    const double cp = gasProps(1, c * gasPerCell1);
    const double r = UNIVERSAL_GAS_CONSTANT / gasProps(2, c * gasPerCell2);
    const double gamma = cp / (cp - r);
    const double* q = cv.at(c);
    double* d = dv.at(c);
    const double rrho = 1.0 / q[0];
    const double u = q[1] * rrho;
    const double v = q[2] * rrho;
    const double w = q[3] * rrho;
    const double p = (gamma - 1.0) * (q[4] - 0.5 * q[0] * (u * u + v * v + w * w));
    const double t = p / (q[0] * r);
    d[0] = u;
    d[1] = v;
    d[2] = w;
    d[3] = t;
    d[4] = p;
    d[5] = std::sqrt(t * cp * (gamma - 1.0));
  }
}

}  // namespace vorn
