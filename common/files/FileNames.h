// Names of case files and the stamps that tell saved files apart. Every
// reader and writer of these files, in every program, forms its names here,
// and plot-file names take their stamps from here too.
#pragma once

#include <string>
#include <string_view>

namespace vorn {

struct Global;

// dir (a directory prefix such as "./"), the case name and suffix, trailing
// blanks of dir and case name removed.
std::string caseFileName(const Global& g, std::string_view dir, std::string_view suffix);

// Iteration stamp: the iteration with at least six digits, leading zeros
// (000000, 000500, 999999, 1000000).
std::string iterationStamp(int iter);

// Time stamp: the time in eleven characters, one digit before the point, five
// after it and a signed two-digit exponent (1.25000E-03, 0.00000E+00); a time
// whose exponent needs three digits in twelve (1.00000E-297).
std::string timeStamp(double time);

// True when the grid file of the given time carries the time in its name: an
// unsteady run with at least one moving region and a time above 0.
bool gridFileStamped(const Global& g, double time);

// dir + casename + ".rgra" / ".rgrb" by gridFormat, with "_" and the time
// stamp when gridFileStamped. Error 25 for another gridFormat.
std::string gridFileName(const Global& g, std::string_view dir, double time);

// dir + casename + ".rsoa_" / ".rsob_" by solutionFormat, then the iteration
// stamp of iter (steady) or the time stamp of time (unsteady). Error 25 for
// another solutionFormat.
std::string solutionFileName(const Global& g, std::string_view dir, int iter, double time);

}  // namespace vorn
