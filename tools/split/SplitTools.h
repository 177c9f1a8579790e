// Routines of the region-splitting program vnsplit: the search for the
// region to cut, the cut itself with the rewriting of the patch lists, and
// the region-by-region writer of the grid file.
#pragma once

#include <array>
#include <string>

#include "DataFile.h"
#include "Global.h"
#include "PatchRanges.h"

namespace vorn {

// The region 1..nRegions with the most level-1 cells; the first of several
// equal ones.
int findLargestRegion(const Global& g);

// Cuts region r in two across its longest index direction (ties go to k,
// then j) at cutPosition: r keeps the lower part, the upper part becomes
// region nRegions + 1 with its share of the level-1 node coordinates, and
// the patch lists are rewritten (splitPatches). Error 3001 when r has at
// most 3 cells in every direction.
void splitRegion(Global& g, int r);

// Where splitRegion cuts region r across direction d (1 i, 2 j, 3 k): the
// count h of cells the lower part keeps. The cut nearest the half of the n
// cells (the lower of two as near, so h = n / 2 truncated where nothing else
// counts) among those after which the regions that the cut changes (r and
// every region with a connection into r) allow the most grid levels up to
// the case's nLevels: each holds them in a run (gridLevelsOfRegion) and has
// every patch boundary it needs on every level (findLevelBoundaryFault), so
// that a cut at a count of cells that is no multiple of a coarse cell does
// not lower the levels of the split case where another cut keeps them.
int cutPosition(const Global& g, int r, int d);

// Rewrites the level-1 patches after region r was cut in direction d at h
// into r (the cells 1..h, the lower part) and s (the cells h + 1..n as
// 1..n - h, the upper part), whose list holds copies of r's patches as they
// were before the cut: the side patches of both parts are cut with the
// region, the connections of every region whose source lay in the upper part
// are pointed at s, and the two faces of the cut become one connection each.
void splitPatches(Global& g, int d, int h, int r, int s);

// The connections of every region whose source lies in region r, after r was
// cut at h in direction d and its upper half became region s: pointed at s
// where their source cells now lie in s, split in two where they straddle
// the cut. Patches on r's high face and s's low face are left alone.
void retargetConnections(Global& g, int d, int h, int r, int s);

// Allocates the level-1 node coordinates of a region over all its nodes,
// dummy nodes included (error 10 when memory runs out).
void allocateRegionNodes(const Global& g, Region& reg);

// Copies the topology fields of a patch: type, face, ranges, source region,
// face and ranges, orientation and angle.
void copyPatch(const Patch& src, Patch& dst);

// Writes region r to the grid file of the case (gridFormat, outputDir): the
// call for region 1 creates the file and writes the time 0.0, the call for
// region nRegions closes it, so the calls come for r = 1, 2, ..., nRegions in
// this order. With DataFileNaming::Deferred the complete file waits under its
// temporary name for nameDataFile.
void writeGridRegion(Global& g, int r, DataFileNaming naming = DataFileNaming::OnClose);

// Gives the grid and the topology of the split case, complete under their
// temporary names, their names: the grid first, then the topology. Until the
// topology has its name the old grid of that name is kept under
// keptGridName as well; when the topology cannot take its name the old grid
// (or none, when there was none) is put back before the error stop (error 21
// with "File: <topology>"), so grid and topology stay as they were. Once
// both have their names, a grid of the case in the other form (".rgrb"
// beside a new ".rgra", or the reverse) is removed, with a line that says so,
// when it was an earlier split's (the split case had a topology before);
// otherwise it stays, with a warning. All of it happens under the lock of the
// split case (the file "<case>.lock", removed when let go), so that another
// vnsplit of the case names its files before or after, never in between.
void nameSplitFiles(Global& g);
inline std::string keptGridName(const std::string& grid) { return grid + ".old"; }

// ---- Faces and ranges of a cut ---------------------------------------------

// The two faces normal to direction d (1 i, 2 j, 3 k).
inline int lowFace(int d) { return 2 * d - 1; }
inline int highFace(int d) { return 2 * d; }

// Grid levels that a region whose smallest cell count is m can carry: the
// most levels, at most 6, on which every coarsening still leaves 2 cells.
int gridLevelsOfCells(int m);

// The most grid levels, at most 6, on which a run accepts the region (level
// 1 of its patch list): on the coarsest one it keeps a cell in every
// direction and as many cells as a run has dummy layers across every face
// with a connection, and none of its patches comes to cover no cell.
int gridLevelsOfRegion(const Region& reg);

}  // namespace vorn
