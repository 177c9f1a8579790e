/*
 * Turns the numbers of one section into format choices for grid, solution and plot files; a format
 * whose key is absent stays as it was.
 */
#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readFormatsSection(Global& g, InputFile& f) {
  constexpr int N = 5;
  constexpr std::string_view keys[N] = {"GRID", "SOLUTION", "CONVER", "PROBE", "THRUST"};
  double v[N] = {};
  int found[N] = {};
  readSectionValues(g, f, N, keys, v, found);

  // Values above 0.9 select the second format, so 1 and 2 both give binary and 0 gives ASCII.
  auto dataFormat = [](double x) { return x > 0.9 ? DATA_FORMAT_BINARY : DATA_FORMAT_ASCII; };
  auto plotFormat = [](double x) { return x > 0.9 ? PLOT_FORMAT_LUMO2D : PLOT_FORMAT_TECPLOT; };
  if (found[0]) g.gridFormat = dataFormat(v[0]);
  if (found[1]) g.solutionFormat = dataFormat(v[1]);
  if (found[2]) g.converFormat = plotFormat(v[2]);
  if (found[3]) g.probeFormat = plotFormat(v[3]);
  if (found[4]) g.thrustFormat = plotFormat(v[4]);
}

}  // namespace vorn
