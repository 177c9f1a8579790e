/*
 * Turns the first character of an argument into 0 to 9, with 0 for an empty or blank-led one.
 */
#include "CommandLine.h"

namespace vorn {

int readDigitArgument(std::string_view program, std::string_view what, std::string_view arg) {
  const char c = arg.empty() ? ' ' : arg[0];
  if (c == ' ') return 0;
  if (c < '0' || c > '9') argumentReadFailure(program, what, arg, "its first character must be a digit");
  return c - '0';
}

}  // namespace vorn
