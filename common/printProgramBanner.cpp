/*
 * Prints the program's title lines and version in a frame of asterisks, built as one string.
 */
#include <cstdio>
#include <string>

#include "CommandLine.h"

namespace vorn {

namespace {

constexpr std::size_t BANNER_WIDTH = 51;

// One line of the frame: the text centred between two asterisks.
std::string framed(std::string_view text) {
  const std::size_t inner = BANNER_WIDTH - 2;
  // A text of 30 characters gets (49 - 30) / 2 = 9 blanks on its left and the remaining 10 on its
  // right.
  const std::size_t left = text.size() < inner ? (inner - text.size()) / 2 : 0;
  std::string line = "*" + std::string(left, ' ') + std::string(text);
  // This pads short lines and also cuts texts beyond 49 characters, so the right border stays in
  // its column.
  line.resize(BANNER_WIDTH - 1, ' ');
  return line + "*\n";
}

}  // namespace

void printProgramBanner(std::initializer_list<std::string_view> title) {
  const std::string rule(BANNER_WIDTH, '*');
  std::string text = "\n" + rule + "\n" + framed("");
  for (std::string_view line : title) text += framed(line);
  text += framed("") + framed("") + framed("Version 8.0 from Oct. 08, 2022") + framed("") + rule + "\n\n";
  std::fputs(text.c_str(), stdout);
}

}  // namespace vorn
