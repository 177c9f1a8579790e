/*
 * Stores the reference flow values as magnitudes, then derives the Reynolds and Mach numbers from
 * them.
 */
#include <cmath>

#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readReferenceSection(Global& g, InputFile& f) {
  constexpr int N = 11;
  constexpr std::string_view keys[N] = {"ABSVEL", "PRESS", "DENS",   "CP",    "GAMMA",  "LENGTH",
                                        "VISCLAM", "PRLAM", "PRTURB", "SCNLAM", "SCNTURB"};
  double v[N] = {};
  int found[N] = {};
  readSectionValues(g, f, N, keys, v, found);

  // Runs parallel to keys: entry i receives the value of keys[i], so both lists must change
  // together.
  double* fields[N] = {&g.absVel, &g.press, &g.dens,   &g.cp,     &g.gamma,  &g.length,
                       &g.visc,   &g.prLam, &g.prTurb, &g.scnLam, &g.scnTurb};
  for (int i = 0; i < N; ++i)
    if (found[i]) *fields[i] = std::fabs(v[i]);

  // Uses the stored fields rather than v, so a key left out enters with its earlier value.
  g.reNum = ((g.absVel * g.dens) * g.length) / g.visc;
  g.mInfty = g.absVel / std::sqrt((g.press * g.gamma) / g.dens);
}

}  // namespace vorn
