#include <cmath>

#include "CaseInput.h"
#include "ModError.h"

namespace vorn {

// The gas model divides by cp and by gamma - 1, and gamma below 1 makes the
// gas constant R = cp (gamma - 1) / gamma negative. A gas constant so small
// that the temperature of the reference state, PRESS / (DENS R), cannot be
// squared leaves no state the solver can compute with: that too is a
// specific heat out of range.
void checkGasSettings(const Global& g) {
  if (!(g.cp > 0.0 && std::isfinite(g.cp))) errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, "CP");
  if (!(g.gamma > 1.0 && std::isfinite(g.gamma))) errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, "GAMMA");
  const double r = g.cp * (g.gamma - 1.0) / g.gamma;
  const double t = g.press / (g.dens * r);
  if (g.press > 0.0 && g.dens > 0.0 && std::isfinite(g.press * g.dens) && !std::isfinite(t * t))
    errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, "CP");
}

}  // namespace vorn
