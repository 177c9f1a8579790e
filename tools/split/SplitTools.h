// Routines of the region-splitting program vnsplit: the search for the
// region to cut, the cut itself with the rewriting of the patch lists, and
// the region-by-region writer of the grid file.
#pragma once

#include <array>
#include <string>

#include "DataFile.h"
#include "Global.h"

namespace vorn {

// The region 1..nRegions with the most level-1 cells; the first of several
// equal ones.
int findLargestRegion(const Global& g);

// Cuts region r into two halves across its longest index direction (ties go
// to k, then j): r keeps the lower half, the upper half becomes region
// nRegions + 1 with its share of the level-1 node coordinates, and the patch
// lists are rewritten (splitPatches). Error 3001 when r has at most 3 cells
// in every direction.
void splitRegion(Global& g, int r);

// Rewrites the level-1 patches after region r was cut in direction d (1 i,
// 2 j, 3 k) from n cells (the counts before the cut) into r (the lower half)
// and s (the upper half), whose list holds copies of r's patches as they were
// before the cut: the side patches of both halves are cut with the region,
// the connections of every region whose source lay in the upper half are
// pointed at s, and the two faces of the cut become one connection each.
void splitPatches(Global& g, int d, const std::array<int, 3>& n, int r, int s);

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

// Which in-face range of a face runs along direction d: 1 the first, 2 the
// second (the pairs (j, k) on faces 1-2, (k, i) on 3-4, (i, j) on 5-6), 0 on
// the two faces normal to d.
inline int rangeAlong(int face, int d) {
  const int normal = (face + 1) / 2;
  if (normal == d) return 0;
  return d == normal % 3 + 1 ? 1 : 2;
}

// The range of a connection's source that runs along its own range at
// position pos (1 or 2), and the other way round: the same position when the
// two are aligned, the other one when not.
inline int facingRange(const Patch& p, int pos) { return p.aligned == 1 ? pos : 3 - pos; }

// The two bounds of a patch's own range or of its source range at position pos.
inline int& ownBeg(Patch& p, int pos) { return pos == 1 ? p.beg1 : p.beg2; }
inline int& ownEnd(Patch& p, int pos) { return pos == 1 ? p.end1 : p.end2; }
inline int& sourceBeg(Patch& p, int pos) { return pos == 1 ? p.srcBeg1 : p.srcBeg2; }
inline int& sourceEnd(Patch& p, int pos) { return pos == 1 ? p.srcEnd1 : p.srcEnd2; }
inline int ownBeg(const Patch& p, int pos) { return pos == 1 ? p.beg1 : p.beg2; }
inline int ownEnd(const Patch& p, int pos) { return pos == 1 ? p.end1 : p.end2; }
inline int sourceBeg(const Patch& p, int pos) { return pos == 1 ? p.srcBeg1 : p.srcBeg2; }
inline int sourceEnd(const Patch& p, int pos) { return pos == 1 ? p.srcEnd1 : p.srcEnd2; }

// Along the own range [ob, oe] at position ownPos of a connection, own index
// o faces the source index sigma(o) = sb + dir (o - ob) of the source range
// (sb, se) that runs along it, dir -1 when that range runs backwards.
struct RangeMap {
  int ob = 0, oe = 0, sb = 0, se = 0, dir = 1;
  int sigma(int o) const { return sb + dir * (o - ob); }
};
inline RangeMap rangeMap(const Patch& p, int ownPos) {
  const int srcPos = facingRange(p, ownPos);
  RangeMap m;
  m.ob = ownBeg(p, ownPos);
  m.oe = ownEnd(p, ownPos);
  m.sb = sourceBeg(p, srcPos);
  m.se = sourceEnd(p, srcPos);
  m.dir = m.se < m.sb ? -1 : 1;
  return m;
}

// Grid levels that a region whose smallest cell count is m can carry: the
// most levels, at most 6, on which every coarsening still leaves 2 cells.
int gridLevelsOfCells(int m);

// The most grid levels, at most 6, on which a run accepts the region (level
// 1 of its patch list): on the coarsest one it keeps a cell in every
// direction and as many cells as a run has dummy layers across every face
// with a connection, and none of its patches comes to cover no cell.
int gridLevelsOfRegion(const Region& reg);

}  // namespace vorn
