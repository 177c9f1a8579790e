#include "Format.h"
#include "Post.h"

namespace vorn {

void appendDataLine(std::string& out, const PlotValues& values, const PlotColumns& columns) {
  for (const PlotColumn c : columns) {
    out += ' ';
    appendE(out, values[static_cast<std::size_t>(c)], 13, 6, 1);
  }
  out += '\n';
}

}  // namespace vorn
