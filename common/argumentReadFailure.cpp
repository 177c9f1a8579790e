/*
 * Ends the program over an unreadable command argument, writing out all buffered output before the
 * message and the exit status.
 */
#include <cstdio>
#include <cstdlib>

#include "CommandLine.h"
#include "ModError.h"

namespace vorn {

void argumentReadFailure(std::string_view program, std::string_view what, std::string_view arg,
                         std::string_view expected) {
  std::fflush(nullptr);
  // The texts are printed by length because a string_view need not end in NUL.
  std::fprintf(stderr, "%.*s: cannot read %.*s from \"%.*s\": %.*s\n", static_cast<int>(program.size()),
               program.data(), static_cast<int>(what.size()), what.data(), static_cast<int>(arg.size()), arg.data(),
               static_cast<int>(expected.size()), expected.data());
  std::exit(EXIT_RUNTIME_READ);
}

}  // namespace vorn
