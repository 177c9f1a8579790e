/*
 * Reads a signed integer from the first width characters of an argument, ignoring blanks even
 * between digits.
 */
#include <string>

#include "CommandLine.h"
#include "NumberText.h"

namespace vorn {

int readIntegerArgument(std::string_view program, std::string_view what, std::string_view arg, int width) {
  std::string text;
  // With width 3, "- 7" becomes "-7" and "12345" becomes "123".
  for (char c : arg.substr(0, static_cast<std::size_t>(width)))
    if (c != ' ') text += c;
  if (text.empty()) return 0;
  const std::size_t first = text[0] == '+' || text[0] == '-' ? 1 : 0;
  // A sign without digits is rejected too, whereas blanks alone gave 0 above.
  if (first == text.size() || text.find_first_not_of("0123456789", first) != std::string::npos)
    argumentReadFailure(program, what, arg,
                        "its first " + std::to_string(width) + " characters must be an optional sign and digits");
  return *parseInt(text);  // at most three digits: within the range of int
}

}  // namespace vorn
