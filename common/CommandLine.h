// The start of the programs: the framed banner, the usage text and the
// reading of command-line arguments.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The banner framed by asterisks, the title lines and the version centred in
// it, preceded and followed by an empty line.
void printProgramBanner(std::initializer_list<std::string_view> title);

// Prints the usage text and ends the program with the status of an error
// stop: the run did not happen.
[[noreturn]] void stopWithUsage(std::string_view usage);

// Arguments 0..n-1 of the command line; those not given are empty.
std::vector<std::string> commandArguments(int argc, char** argv, int n);

// An argument that cannot be read as what it must be ends the program before
// anything more is written: "<program>: cannot read <what> from "<arg>":
// <expected>" on standard error, exit status EXIT_RUNTIME_READ.
[[noreturn]] void argumentReadFailure(std::string_view program, std::string_view what, std::string_view arg,
                                      std::string_view expected);

// A one-digit number from the first character of the argument: a digit, or a
// blank (or nothing) for 0; anything else is an argumentReadFailure.
int readDigitArgument(std::string_view program, std::string_view what, std::string_view arg);

// An integer from the first `width` characters of the argument, blanks
// removed: nothing reads 0, otherwise an optional sign and digits; anything
// else is an argumentReadFailure.
int readIntegerArgument(std::string_view program, std::string_view what, std::string_view arg, int width);

}  // namespace vorn
