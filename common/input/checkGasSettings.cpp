#include <cmath>

#include "CaseInput.h"
#include "FileNames.h"
#include "ModError.h"
#include "readInputUtil.h"

namespace vorn {

// The gas model divides by cp and by gamma - 1, and gamma below 1 makes the
// gas constant R = cp (gamma - 1) / gamma negative. A reference state whose
// temperature, PRESS / (DENS R), cannot be squared (DENS or R so small, or
// PRESS so large) leaves no state the solver can compute with. Each is
// refused naming the reference section of the user input.
void checkGasSettings(const Global& g) {
  const std::string file = caseFileName(g, g.inputDir, ".rin");
  auto place = [&](std::string_view key) {
    return InputPlace{.file = file, .blockWord = "section", .block = "# REFERENCE", .key = key}.text();
  };
  if (!(g.cp > 0.0 && std::isfinite(g.cp)))
    errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, withPlace("CP not a positive number", place("CP")));
  if (!(g.gamma > 1.0 && std::isfinite(g.gamma)))
    errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, withPlace("GAMMA not above 1", place("GAMMA")));
  const double r = g.cp * (g.gamma - 1.0) / g.gamma;
  const double t = g.press / (g.dens * r);
  if (g.press > 0.0 && g.dens > 0.0 && std::isfinite(g.press * g.dens) && !std::isfinite(t * t))
    errorStop(g, ERR_QUANTITY_OUT_OF_RANGE,
              withPlace("reference temperature PRESS / (DENS R), R = CP (GAMMA - 1) / GAMMA, too large to compute with",
                        place({})));
}

}  // namespace vorn
