// The layout of a grid file, read and written by every program through these
// routines: a header record holding the time (0.0 unless the file carries a
// time stamp), then for every region in order a record of four integers
// (region number, icells, jcells, kcells) and a record of x, y and z of its
// level-1 interior nodes, i fastest, then j, then k (array records, text or
// binary by `format`).
#pragma once

#include "DataFile.h"
#include "Global.h"

namespace vorn {

// The header record; returns the time.
double readGridHeader(const Global& g, DataFile& f, int format);
void writeGridHeader(const Global& g, DataFile& f, int format, double time);

// The records of region r (reg), read into the interior nodes of its level-1
// xyz, which spans all nodes, dummy nodes included. The region number must
// be r (error 513 naming the file) and the cell counts those of the topology
// (error 509 with the counts of the file).
void readGridRegionRecords(const Global& g, DataFile& f, int format, Region& reg, int r);

// The topology's cell counts are counts the grid file must hold: before
// anything is allocated for the regions, the grid file of the case (format and
// time as readGrid and readGridRegion take them) must be at least as large as
// the smallest file that holds the level-1 nodes of every region (binary: the
// records and their lengths; text: a character and a separator per value).
// A smaller file is error 22 with "File: <name>"; a file that is missing or
// not a regular file is left to the reader.
void checkGridFileSize(const Global& g);
void writeGridRegionRecords(const Global& g, DataFile& f, int format, const Region& reg, int r);

}  // namespace vorn
