// vnsolv: flow solver. Command line "vnsolv <casename> <verbosity>".
#include <cstdio>
#include <string>
#include <string_view>

#include "Global.h"
#include "ModError.h"
#include "Routines.h"

namespace {

bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

int main(int argc, char** argv) {
  vorn::Global g;
  g.inputDir = "./";
  g.outputDir = "./";
  g.pi = 3.141592653589793;
  g.degToRad = 0.017453292519943295;
  g.nProcs = 1;
  g.myProc = 0;
  g.progName = argc > 0 ? argv[0] : "";

  if (argc < 2 || isBlank(argv[1])) vorn::printUsage(g);
  g.casename = trimRight(argv[1]);

  if (argc < 3 || isBlank(argv[2])) vorn::printUsage(g);
  // The verbosity is the first character of the argument: a digit, or a
  // blank for 0; anything else cannot be read as a number.
  const char c = argv[2][0];
  int verbosity = 0;
  if (c >= '0' && c <= '9') {
    verbosity = c - '0';
  } else if (c != ' ') {
    std::fprintf(stderr, "vnsolv: cannot read the verbosity from \"%s\": its first character must be a digit\n",
                 argv[2]);
    return vorn::EXIT_RUNTIME_READ;
  }
  g.verbLevel = verbosity > 2 ? 2 : verbosity;

  vorn::initFlowSolver(g);

  const double timeSpan = g.maxTime - g.physTime;
  const int nIter = g.maxIter - g.iter;
  vorn::flowSolver(g, timeSpan, nIter);
  vorn::endFlowSolver(g);
  return 0;
}
