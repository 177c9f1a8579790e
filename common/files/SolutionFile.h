// The layout of a solution file, read and written by every program through
// these routines: a header record of three reals (the time in unsteady runs,
// else 0.0; the reference density and turbulence residuals, 1.0 in unsteady
// runs), of which the third is left out without turbulence (turbOn 0); then
// for every region in order, on its current level:
//   - a record of its counts: region number, icells, jcells, kcells, dumcells
//     and, with turbulence, nTurbEq;
//   - cv of all cells, dummy layers included, in storage order, component by
//     component (5 x cells);
//   - with a turbulence model in a Navier-Stokes region, turbVar likewise;
//   - in a file that carries grid speeds, for a moving region three records of
//     all nodes: gridSpeedI, gridSpeedJ, gridSpeedK.
// Array records, text or binary by `format`.
#pragma once

#include <array>
#include <string_view>

#include "DataFile.h"
#include "Global.h"

namespace vorn {

// True when the file of this time carries the grid speeds of moving regions:
// in an unsteady run whose time stamp is not 0.00000E+00.
bool solutionHasGridSpeeds(const Global& g, double time);

// Reads the header and sets physTime: 0.0 in a steady run; in an unsteady run
// the time of the file, which must equal physTime when that is positive
// (error 41 with the two times and the file name). Returns the three values,
// the third 1.0 when the file has none.
std::array<double, 3> readSolutionHeader(Global& g, DataFile& f, int format);
// Writes the header of the run's state (physTime, resDensRef, resTurbRef).
void writeSolutionHeader(const Global& g, DataFile& f, int format);

// The text of error 2002 (turbulence equations of a region) as the solver and
// vnpost word it.
inline constexpr std::string_view SOLVER_TURB_COUNT_TEXT = "('Region ',I5,' has ',I1,' but is should be ',I1,'.')";
inline constexpr std::string_view POST_TURB_COUNT_TEXT = "('Region ',I5,' has ',I1,' but it should be ',I1,'.')";

// The records of region r (reg) into its arrays, which must span the ranges
// above. The counts of the file are checked against the case: region number
// (error 513 naming the file), cell counts (509), dummy layers (510) and,
// with turbulence, turbulence equations (2002 in the words of turbCountText).
void readSolutionRegionRecords(const Global& g, DataFile& f, int format, Region& reg, int r, bool gridSpeeds,
                               std::string_view turbCountText);
void writeSolutionRegionRecords(const Global& g, DataFile& f, int format, const Region& reg, int r,
                                bool gridSpeeds);

}  // namespace vorn
