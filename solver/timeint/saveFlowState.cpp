/*
 * Writes the flow solution, preceded by the grid if it moves. Process 0 alone announces this,
 * unless output is quiet, but the writers run on every calling process.
 */
#include <cstdio>

#include "Format.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

void saveFlowState(Global& g, bool movingGrid, bool compactMessage) {
  const bool talk = g.myProc == 0 && g.verbLevel != VERBOSITY_QUIET;
  if (movingGrid) {
    if (talk) std::fputs(fortranFormat("(/,A)", {"Saving grid ..."}).c_str(), stdout);
    writeGrid(g);
  }
  if (talk)
    std::fputs(fortranFormat(compactMessage ? "(/,A)" : "(/,A,/)", {"Saving flow solution ..."}).c_str(), stdout);
  writeSolution(g);
}

}  // namespace vorn
