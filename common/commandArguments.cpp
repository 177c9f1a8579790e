/*
 * Returns exactly n strings, the program name first: missing arguments stay empty, surplus ones
 * are dropped.
 */
#include "CommandLine.h"

namespace vorn {

std::vector<std::string> commandArguments(int argc, char** argv, int n) {
  std::vector<std::string> args(static_cast<std::size_t>(n));
  for (int i = 0; i < argc && i < n; ++i) args[static_cast<std::size_t>(i)] = argv[i];
  return args;
}

}  // namespace vorn
