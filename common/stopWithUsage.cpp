/*
 * Prints a usage text and ends the program with EXIT_ERROR_STOP.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CommandLine.h"
#include "ModError.h"

namespace vorn {

void stopWithUsage(std::string_view usage) {
  // The copy supplies the terminating null that fputs needs and a view may lack.
  std::fputs(std::string(usage).c_str(), stdout);
  std::fflush(nullptr);
  std::exit(EXIT_ERROR_STOP);
}

}  // namespace vorn
