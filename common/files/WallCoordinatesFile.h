// The layout of the wall-coordinates file (binary array records): a record
// holding the number of regions, then for every region in order a record of
// its number of wall points and one record of x, y and z per point.
#pragma once

#include <string>

#include "DataFile.h"
#include "Global.h"

namespace vorn {

// outputDir, case name and ".rwall".
std::string wallCoordinatesFileName(const Global& g);

// A count record (the number of regions, or of a region's wall points).
void writeWallCount(const Global& g, DataFile& f, int count);
// The record of one wall point.
void writeWallPoint(const Global& g, DataFile& f, const double (&xyz)[3]);

// Reads the whole file into nWallPoints and wallPoints (1:3, 1:nWallPoints,
// unallocated without points) of every region. The number of regions must be
// nRegions (error 514); a file that cannot be opened is error 20, a failed
// allocation error 10; a file that ends early, holds a malformed record or
// claims more points than the rest of it can hold (found before allocating)
// ends the program with a message on standard error and status 2.
void readWallCoordinates(Global& g);

}  // namespace vorn
