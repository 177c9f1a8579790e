#include <cstdio>

#include "Monitor.h"

namespace vorn {

// Header of the console convergence table, printed at the end of the start-up
// by processor 0 when verbose: the title, the column labels of the run and a
// line of dashes; standard output is flushed after it.
void printConverHeader(Global& g) {
  if (g.myProc != 0 || g.verbLevel == VERBOSITY_QUIET) return;
  const bool thrust = g.thrustType != THRUST_NONE;
  std::string labels;
  int dashes;
  if (g.flowType == FLOW_UNSTEADY) {
    labels = "  time          delta-t      force-x      force-y      force-z      mass-in      mass-out";
    dashes = thrust ? 104 : 91;
  } else if (g.turbOn == 1) {
    labels = "  iter    res-dens     res-turb     force-x      force-y      force-z      mass-in      mass-out";
    dashes = thrust ? 111 : 98;
  } else {
    labels = "  iter    res-dens     force-x      force-y      force-z      mass-in      mass-out";
    dashes = thrust ? 98 : 85;
  }
  if (thrust) labels += "      thrust";
  std::string text = fortranFormat("(//,A,/,A,/)", {"Time stepping", "============="});
  text += labels + "\n" + std::string(static_cast<std::size_t>(dashes), '-') + "\n";
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace vorn
