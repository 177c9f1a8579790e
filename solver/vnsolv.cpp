// vnsolv: flow solver. Command line "vnsolv <casename> <verbosity>".
#include <string>

#include "CommandLine.h"
#include "Global.h"
#include "InputFiles.h"
#include "Routines.h"
#include "Text.h"
#include "readInputUtil.h"

int main(int argc, char** argv) {
  vorn::Global g;
  vorn::watchInputFiles();
  g.inputDir = "./";
  g.outputDir = "./";
  g.pi = 3.141592653589793;
  g.degToRad = 0.017453292519943295;
  g.nProcs = 1;
  g.myProc = 0;
  g.progName = argc > 0 ? argv[0] : "";

  if (argc < 2 || vorn::isBlank(argv[1])) vorn::printUsage(g);
  g.casename = vorn::trimTrailingBlanks(argv[1]);

  if (argc < 3 || vorn::isBlank(argv[2])) vorn::printUsage(g);
  // The verbosity is the first character of the argument: a digit, or a
  // blank for 0; anything else cannot be read as a number.
  const int verbosity = vorn::readDigitArgument("vnsolv", "the verbosity", argv[2]);
  g.verbLevel = verbosity > 2 ? 2 : verbosity;
  // Verbosity 0 prints nothing but errors and the run time.
  g.inputWarnings = g.verbLevel != 0;

  vorn::initFlowSolver(g);

  const double timeSpan = g.maxTime - g.physTime;
  const int nIter = g.maxIter - g.iter;
  vorn::flowSolver(g, timeSpan, nIter);
  vorn::endFlowSolver(g);
  return 0;
}
