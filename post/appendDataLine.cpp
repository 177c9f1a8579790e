/*
 * Formats one data line column by column and stops at the first value that is not finite.
 */
#include <cmath>

#include "Format.h"
#include "Post.h"

namespace vorn {

PlotColumn appendDataLine(std::string& out, const PlotValues& values, const PlotColumns& columns) {
  for (const PlotColumn c : columns) {
    const double v = values[static_cast<std::size_t>(c)];
    // Columns already appended stay in out, without a newline.
    if (!std::isfinite(v)) return c;
    out += ' ';
    appendE(out, v, 13, 6, 1);
  }
  out += '\n';
  return N_PLOT_COLUMNS;
}

}  // namespace vorn
