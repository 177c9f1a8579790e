#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "BodyGridCases.h"
#include "CaseBuilder.h"
#include "CaseFiles.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::CutBlock;
using test::cutBlockCase;
using test::Piece;
using test::stopOf;

Patch& patchAt(Global& g, int r, int lev, int p) { return patchOf(levelOf(regionOf(g, r), lev), p); }

// Adds to region 1 (level 1) a copy of the patch of a face with the in-face
// ranges b1..e1 and b2..e2.
void addPatchLike(Global& g, int face, int b1, int e1, int b2, int e2) {
  Patch p = patchAt(g, 1, 1, face);
  p.beg1 = b1;
  p.end1 = e1;
  p.beg2 = b2;
  p.end2 = e2;
  test::addPatch(regionOf(g, 1), 1, p);
}

void runStartupChecks(Global& g) {
  checkBcInput(g);
  checkRegionFaces(g, g.nLevels);
  checkMinimumCells(g);
}

TEST(GridChecks, CutBlocksPass) {
  for (const CutBlock& cb : {test::cutAlongI(2), test::cutAlongKTurned(2), test::cutIntoFour(2, false),
                             test::cutIntoFour(2, true)}) {
    Global g = cutBlockCase(cb);
    auto [code, text] = stopOf([&] {
      findSourcePatches(g);
      runStartupChecks(g);
    });
    EXPECT_EQ(code, 0) << text;
  }
}

TEST(GridChecks, StopOnFaultyPatches) {
  struct Case {
    const char* what;
    CutBlock block;
    std::function<void(Global&)> change;
    int code;  // 0: passes
    std::string text;
  };
  const std::string kFile = ". File: ./.rtp";
  const Case cases[] = {
      {"wall without boundary data", test::wholeBlock(4, 6, 4), [](Global& g) { patchAt(g, 1, 1, 3).bcDefined = 0; },
       ERR_BC_NOT_SPECIFIED,
       "Region     1, level 1, patch   3, BC type  70. No block of the file gives this patch its boundary data. "
       "File: ./.rbc"},
      {"no patch with boundary data (an empty file)", test::wholeBlock(4, 6, 4),
       [](Global& g) {
         for (int lev = 1; lev <= g.nLevels; ++lev)
           for (int p = 1; p <= regionOf(g, 1).nPatches; ++p) patchAt(g, 1, lev, p).bcDefined = 0;
       },
       ERR_BC_NOT_SPECIFIED, "Region     1, level 1, patch   1, BC type  70. The file holds no boundary data. File: ./.rbc"},
      {"turbulent region, farfield without turbulence data", test::wholeBlock(4, 6, 4),
       [](Global& g) {
         regionOf(g, 1).turbModel = 2;
         patchAt(g, 1, 1, 2).bcType = BC_FARF;
         patchAt(g, 1, 1, 2).turbBcDefined = 0;
       },
       ERR_BC_NOT_SPECIFIED,
       "Region     1, level 1, patch   2, BC type (turbulence model) 80. No block of the file gives this patch its "
       "turbulence boundary data. File: ./.rbc"},
      {"laminar region, farfield without turbulence data", test::wholeBlock(4, 6, 4),
       [](Global& g) {
         patchAt(g, 1, 1, 2).bcType = BC_FARF;
         patchAt(g, 1, 1, 2).turbBcDefined = 0;
       },
       0, ""},
      {"patch reaching cell n+1", test::wholeBlock(4, 6, 4), [](Global& g) { patchAt(g, 1, 1, 1).end1 = 7; },
       ERR_PATCH_OUTSIDE_REGION, "Region     1, level 1, patch   1, BC type  70"},
      {"face not covered up to its corner", test::wholeBlock(4, 6, 4),
       [](Global& g) { patchAt(g, 1, 1, 1).end2 = 3; }, ERR_FACES_WITHOUT_BC,
       "Region     1, level 1, face 1, i,j,k=      1     1     4, patch   1. File: ./.rtp"},
      {"gap of one cell inside a face", test::wholeBlock(4, 6, 4),
       [](Global& g) {
         // face 1 as five patches around the cell (1, 2, 2)
         patchAt(g, 1, 1, 1).end2 = 1;
         addPatchLike(g, 1, 1, 1, 2, 3);
         addPatchLike(g, 1, 3, 6, 2, 3);
         addPatchLike(g, 1, 2, 2, 3, 3);
         addPatchLike(g, 1, 1, 6, 4, 4);
       },
       ERR_FACES_WITHOUT_BC, "Region     1, level 1, face 1, i,j,k=      1     2     2, patch   1. File: ./.rtp"},
      {"patches sharing cells along an edge", test::wholeBlock(4, 6, 4),
       [](Global& g) {
         patchAt(g, 1, 1, 1).end2 = 3;
         addPatchLike(g, 1, 1, 6, 3, 4);
       },
       ERR_PATCHES_OVERLAP, "Region     1, level 1, face 1, i,j,k=      1     1     3, patch   7. File: ./.rtp"},
      {"patches sharing cells inside the far face (i-max)", test::wholeBlock(4, 6, 4),
       [](Global& g) { addPatchLike(g, 2, 3, 4, 2, 3); }, ERR_PATCHES_OVERLAP,
       "Region     1, level 1, face 2, i,j,k=      4     3     2, patch   7. File: ./.rtp"},
      {"patches sharing cells inside a face (j-min)", test::wholeBlock(4, 6, 4),
       [](Global& g) { addPatchLike(g, 3, 2, 3, 2, 3); }, ERR_PATCHES_OVERLAP,
       "Region     1, level 1, face 3, i,j,k=      2     1     2, patch   7. File: ./.rtp"},
      {"patches sharing cells inside the far face (k-max)", test::wholeBlock(4, 6, 4),
       [](Global& g) { addPatchLike(g, 6, 2, 3, 2, 3); }, ERR_PATCHES_OVERLAP,
       "Region     1, level 1, face 6, i,j,k=      2     2     4, patch   7. File: ./.rtp"},
      // A gap or overlap of faces 3 to 6 that reaches a block edge is the
      // fault of that face, not of the face 1 or 2 across the edge.
      {"face 3 short of i-max", test::wholeBlock(4, 6, 4), [](Global& g) { patchAt(g, 1, 1, 3).end2 = 3; },
       ERR_FACES_WITHOUT_BC, "Region     1, level 1, face 3, i,j,k=      4     1     1, patch   3" + kFile},
      {"face 4 twice at i-min", test::wholeBlock(4, 6, 4), [](Global& g) { addPatchLike(g, 4, 1, 4, 1, 1); },
       ERR_PATCHES_OVERLAP, "Region     1, level 1, face 4, i,j,k=      1     6     1, patch   7" + kFile},
      // One cell across: the patches of both faces of that direction count
      // the cells, as they should.
      {"one cell in i on level 2", test::wholeBlock(2, 6, 4, 2), [](Global&) {}, 0, ""},
      {"one cell in j on level 2", test::wholeBlock(4, 2, 4, 2), [](Global&) {}, 0, ""},
      {"one cell in every direction on level 2", test::wholeBlock(2, 2, 2, 2), [](Global&) {}, 0, ""},
      // Too few cells for the levels: a slab one cell thick has no cells on
      // level 2; a count above the most levels is taken as the most.
      {"one cell in k, two levels", test::wholeBlock(4, 6, 1, 2), [](Global&) {}, ERR_PATCH_OUTSIDE_REGION,
       "Region     1, level 2, patch   1, BC type  70. The region has too few cells across for its 2 grid levels, "
       "each of which halves the cells: 4 x 6 x 1 on level 1, none left in k on level 2. File: ./.rtp"},
      {"eight cells in j, the most levels", test::wholeBlock(32, 8, 32, MAX_LEVELS), [](Global&) {},
       ERR_PATCH_OUTSIDE_REGION,
       "Region     1, level 5, patch   1, BC type  70. The region has too few cells across for its 6 grid levels, "
       "each of which halves the cells: 32 x 8 x 32 on level 1, none left in j on level 5 (a level count above 6 "
       "in the topology file is taken as 6). File: ./.rtp"},
      {"one cell in k, patches sharing cells inside face 1", test::wholeBlock(4, 6, 1),
       [](Global& g) { addPatchLike(g, 1, 2, 3, 1, 1); }, ERR_PATCHES_OVERLAP,
       "Region     1, level 1, face 1, i,j,k=      1     2     1, patch   7. File: ./.rtp"},
      {"one cell in k, face 1 not covered up to its edge", test::wholeBlock(4, 6, 1),
       [](Global& g) { patchAt(g, 1, 1, 1).end1 = 5; }, ERR_FACES_WITHOUT_BC,
       "Region     1, level 1, face 1, i,j,k=      1     6     1, patch   1. File: ./.rtp"},
      {"one cell in k, face 6 short of i-max", test::wholeBlock(4, 6, 1),
       [](Global& g) { patchAt(g, 1, 1, 6).end1 = 3; }, ERR_FACES_WITHOUT_BC,
       "Region     1, level 1, face 6, i,j,k=      4     1     1, patch   6. File: ./.rtp"},
      {"one cell in k, face 5 twice", test::wholeBlock(4, 6, 1),
       [](Global& g) { addPatchLike(g, 5, 1, 4, 1, 6); }, ERR_PATCHES_OVERLAP,
       "Region     1, level 1, face 5, i,j,k=      1     1     1, patch   7. File: ./.rtp"},
  };
  for (const Case& c : cases) {
    Global g = cutBlockCase(c.block);
    c.change(g);
    auto [code, text] = stopOf([&] { runStartupChecks(g); });
    EXPECT_EQ(code, c.code) << c.what;
    if (c.code != 0) {
      EXPECT_EQ(text, std::string(errorMessage(c.code)) + " " + c.text) << c.what;
    }
  }
}

// The bump channel cut in two along i, region 2 moved by `shift` along y:
// its connected face no longer meets region 1's. vnsolv warns at start-up
// (not at verbosity 0) once for the pair, naming the gap that sets off the
// warning: the largest against the grid spacing at its node. In the last case
// the upper half of region 2 moves further, but region 1's cells at the cut
// are longer there (their nodes before the cut moved back along x), so the
// gap named is one of the lower half.
TEST(GridChecks, ConnectedFacesThatDoNotMeetWarn) {
  const struct {
    const char* what;
    double shift;
    double upperShift;  // of the nodes j >= 9 of region 2
    bool longUpperCells;
    int verbosity;
    bool warns;
  } cases[] = {{"region 2 shifted 0.05 m", 0.05, 0.05, false, 1, true},
               {"shifted, verbosity 0", 0.05, 0.05, false, 0, false},
               {"shifted a millionth of a cell", 1e-7, 1e-7, false, 2, false},
               {"faces meeting", 0.0, 0.0, false, 2, false},
               {"upper half shifted further, its cells longer", 0.05, 0.07, true, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::CaseGrid cg = test::cutBlock(test::readPlot3d(test::bumpDir() / "bump.x").at(0), 2, 1, {80, 80, 60, 60, 60, 60});
    test::GridBlock& b1 = cg.blocks[0];
    test::GridBlock& b2 = cg.blocks[1];
    for (int k = 0; k <= b2.nk; ++k)
      for (int j = 0; j <= b2.nj; ++j)
        for (int i = 0; i <= b2.ni; ++i) {
          b2.c[1][static_cast<std::size_t>(b2.at(i, j, k))] += j >= 8 ? c.upperShift : c.shift;
          // x 0.4375 to 0.39, the nodes before the cut at 0.5 and after 0.375
          if (c.longUpperCells && j >= 8) b1.c[0][static_cast<std::size_t>(b1.at(b1.ni - 1, j, k))] = 0.39;
        }
    test::writePlot3d(dir.path / "bump.x", cg.blocks);
    test::writeFile(dir.path / "bump.rtp", test::topologyText(cg, 3));
    test::writeFile(dir.path / "bump.rin", test::bumpInput());
    test::writeFile(dir.path / "bump.rbc", test::bumpBoundaryInput());
    test::editInput(dir.path / "bump.rin", {{"MAXITER", "1"}});
    ASSERT_EQ(test::run(test::program("plt3dvorn3d"), dir.path, "bump.x\nbump.rgra\n").status, 0);
    ASSERT_EQ(test::run(test::program("vnprep") + " bump 1", dir.path).status, 0);
    const test::RunResult r = test::vnsolv(dir.path, "bump", c.verbosity);
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string warning =
        "WARNING - connected faces do not meet: region     1, patch   2 and region     2, patch   1, largest gap "
        "between matched nodes for the grid spacing 5.00000E-02 m (";
    const std::size_t at = r.out.find("WARNING");
    ASSERT_EQ(at != std::string::npos, c.warns) << r.out;
    if (c.warns) {
      EXPECT_EQ(r.out.substr(at, warning.size()), warning);
      EXPECT_EQ(r.out.find("WARNING", at + 1), std::string::npos) << r.out;
      // the node: region 1's i-max, j in the lower half when the upper cells are longer
      const std::size_t node = r.out.find("at node i,j,k= ", at);
      ASSERT_NE(node, std::string::npos) << r.out;
      std::istringstream in(r.out.substr(node + 15, 18));
      int i = 0, j = 0, k = 0;
      in >> i >> j >> k;
      EXPECT_EQ(i, 17);
      if (c.longUpperCells) {
        EXPECT_LE(j, 8) << r.out.substr(at, 300);
      }
    }
  }
}

// Periodic faces are checked from both patches of their pair, each with its
// own angle (type 120) or offset (type 110): a 15 degree sector of an
// annular duct (2 cells around, theta from 0.3 rad) whose patch 5 turns by
// +15 degrees and patch 6 by -15 degrees, and a box periodic in k. An angle a
// twentieth off on either patch warns, naming that patch first; matched
// nodes further apart than the grid line segment at the node (the angle in
// degrees, a wrong sign on either patch, the ranges of a periodic pair
// transposed) stop before the metrics with error 515 at every verbosity,
// naming the pair, the gap and the node, and for a rotation the angle and
// the one at which the faces meet.
TEST(GridChecks, PeriodicFacesCheckedFromBothPatches) {
  const double a = 15.0 * 0.017453292519943295;
  const auto sector = [](double angle5, double angle6) {
    return test::annularSectorCase(12, 4, 2, 0.3, 15.0 * 0.017453292519943295, angle5, angle6);
  };
  // The box of 8 x 8 x 8 cells periodic in k, its k ranges transposed: i
  // along the partner's j.
  test::CaseGrid transposed = test::singleRegion(test::boxBlock(8, 8, 8), {80, 80, 60, 60, 80, 80});
  transposed.patches[0][4] = {110, 5, -1, -8, 1, 8, 1, 6, 1, 8, -1, -8};
  transposed.patches[0][5] = {110, 6, -1, -8, 1, 8, 1, 5, 1, 8, -1, -8};
  // The same box periodic in k, one node of its k-max face moved a fifth of a cell.
  test::CaseGrid dented = test::singleRegion(test::boxBlock(8, 8, 8), {80, 80, 60, 60, 80, 80});
  dented.patches[0][4] = {110, 5, -1, -8, 1, 8, 1, 6, -1, -8, 1, 8};
  dented.patches[0][5] = {110, 6, -1, -8, 1, 8, 1, 5, -1, -8, 1, 8};
  dented.blocks[0].c[0][static_cast<std::size_t>(dented.blocks[0].at(4, 4, 8))] += 0.02;
  const std::string pair56 = "region     1, patch   5 and region     1, patch   6";
  const std::string pair65 = "region     1, patch   6 and region     1, patch   5";
  const std::string degrees = pair56 +
                              ": gap between matched nodes 3.53892E+00 m, 1.353E+01 times the longest grid line "
                              "segment at the node, at node i,j,k=      1     5     1; rotation angle of the patch "
                              "1.5000000000000000E+01 rad, the faces meet at 2.6179938779914935E-01 rad (angles of "
                              "the topology in radians)";
  const std::string sign5 = pair56 +
                            ": gap between matched nodes 1.03528E+00 m, 3.957E+00 times the longest grid line segment "
                            "at the node, at node i,j,k=      1     5     1; rotation angle of the patch "
                            "-2.6179938779914941E-01 rad, the faces meet at 2.6179938779914935E-01 rad (angles of the "
                            "topology in radians)";
  const std::string sign6 = pair65 +
                            ": gap between matched nodes 1.03528E+00 m, 3.957E+00 times the longest grid line segment "
                            "at the node, at node i,j,k=      1     5     3; rotation angle of the patch "
                            "2.6179938779914941E-01 rad, the faces meet at -2.6179938779914935E-01 rad (angles of the "
                            "topology in radians)";
  const std::string transposedText = pair56 +
                                     ": gap between matched nodes 1.13137E+00 m, 1.131E+01 times the longest grid "
                                     "line segment at the node, at node i,j,k=      9     1     1";
  const struct {
    const char* what;
    test::CaseGrid grid;
    int verbosity;
    std::vector<std::string> warnings;  // the pairs named, in order
    std::string error;                  // the text of error 515, empty: none
  } cases[] = {
      {"sector", sector(a, -a), 1, {}, ""},
      {"patch 6 a twentieth off", sector(a, -1.05 * a), 1, {pair65}, ""},
      {"patch 5 a twentieth off", sector(1.05 * a, -a), 1, {pair56}, ""},
      {"angles in degrees", sector(15.0, -15.0), 1, {}, degrees},
      {"angles in degrees, verbosity 0", sector(15.0, -15.0), 0, {}, degrees},
      {"patch 5 of the wrong sign", sector(-a, -a), 1, {}, sign5},
      {"patch 6 of the wrong sign", sector(a, a), 1, {}, sign6},
      {"patch 6 of the wrong sign, verbosity 0", sector(a, a), 0, {}, sign6},
      {"periodic box, a node moved", dented, 1, {pair56, pair65}, ""},
      {"periodic box, ranges transposed", transposed, 0, {}, transposedText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::RunSettings settings;
    settings.maxIter = 1;
    test::writeCaseGrid(dir.path, "duct", c.grid, 1, test::freeStream());
    test::writeFile(dir.path / "duct.rin", test::userInputText(settings));
    test::writeFile(dir.path / "duct.rbc", test::boundaryInputText());
    const test::RunResult r = test::vnsolv(dir.path, "duct", c.verbosity);
    std::vector<std::string> warned;
    for (std::size_t at = r.out.find("WARNING - connected faces do not meet: "); at != std::string::npos;
         at = r.out.find("WARNING - connected faces do not meet: ", at + 1))
      warned.push_back(r.out.substr(at + 39, pair56.size()));
    EXPECT_EQ(warned, c.warnings) << r.out;
    if (c.error.empty()) {
      EXPECT_EQ(r.status, 0) << r.out;
      continue;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(test::errorStopOutput("connected faces do not meet. " + c.error)), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Computing & checking grid metrics"), std::string::npos) << r.out;
  }
}

// A C-grid of the section (64 cells along the body, 16 along each side of
// the wake cut, wall cells 1e-3 high, a slab of 0.004) whose trailing edge
// is opened to 0.04: the j-lines from its two corners (nodes i = 17 and 81)
// move apart, the wake cut runs from both corners, and its one node at the
// trailing edge is pinched, its matched nodes 1.5 times the longest grid line
// segment there apart. That is warned of (not at verbosity 0) and the run
// goes on. A plain connection stops with error 515 only where most matched
// nodes lie so far apart, as when the cut is paired with its source range
// running the wrong way.
TEST(GridChecks, PinchedNodeOfAConnectionWarns) {
  test::BodyGridOptions o = test::sectionCGrid();
  o.ratio = 0.0;
  o.wallSpacing = 1e-3;
  o.slab = 0.004;
  o.levels = 1;
  test::GridBlock grid = test::bodyGrid(o);
  const int w = o.wake, ni = grid.ni;
  for (int k = 0; k <= grid.nk; ++k)
    for (int j = 0; j <= grid.nj; ++j) {
      grid.c[1][static_cast<std::size_t>(grid.at(w, j, k))] -= 0.02;
      grid.c[1][static_cast<std::size_t>(grid.at(ni - w, j, k))] += 0.02;
    }
  const test::CaseGrid pinched = test::bodyGridRegion(o, grid);
  // The cut's source ranges running forwards: lower node i faces upper node
  // ni - w + i.
  test::CaseGrid forwards = pinched;
  forwards.patches[0][2] = {30, 3, -1, -grid.nk, 1, w, 1, 3, -1, -grid.nk, ni - w + 1, ni};
  forwards.patches[0][4] = {30, 3, -1, -grid.nk, ni - w + 1, ni, 1, 3, -1, -grid.nk, 1, w};
  const std::string pair = "region     1, patch   3 and region     1, patch   5";
  const struct {
    const char* what;
    test::CaseGrid grid;
    int verbosity;
    bool warns;
    std::string error;  // the text of error 515 after the pair, empty: none
  } cases[] = {
      {"pinched trailing edge", pinched, 1, true, ""},
      {"pinched trailing edge, verbosity 0", pinched, 0, false, ""},
      {"wake cut paired forwards", forwards, 0, false,
       ": gap between matched nodes 1.20000E+01 m, 4.642E+02 times the longest grid line segment at the node, at "
       "node i,j,k=     17     1     1; 80 of 85 matched nodes lie further apart than the longest grid line segment "
       "at their node"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::RunSettings settings;
    settings.maxIter = 1;
    settings.cycle = 0;
    test::writeCaseGrid(dir.path, "body", c.grid, 1, test::freeStream());
    test::writeFile(dir.path / "body.rin", test::userInputText(settings));
    test::writeFile(dir.path / "body.rbc", test::boundaryInputText());
    const test::RunResult r = test::vnsolv(dir.path, "body", c.verbosity);
    const std::string warning = "WARNING - connected faces do not meet: " + pair +
                                ", largest gap between matched nodes for the grid spacing 4.00000E-02 m ( 1.5";
    const std::size_t at = r.out.find("WARNING - connected faces");
    ASSERT_EQ(at != std::string::npos, c.warns) << r.out;
    if (c.warns) {
      EXPECT_EQ(r.out.substr(at, warning.size()), warning) << r.out;
      EXPECT_NE(r.out.find("at node i,j,k=     17     1     1", at), std::string::npos) << r.out;
    }
    if (c.error.empty()) {
      EXPECT_EQ(r.status, 0) << r.out;
      continue;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(test::errorStopOutput("connected faces do not meet. " + pair + c.error)), std::string::npos)
        << r.out;
  }
}

// Every patch must keep a cell on every level, and a connection must meet its
// partner there: each of its boundaries inside the face on a cell boundary
// of every level, its face on a node of the level, its coarse cells facing
// the partner's that hold the same cells, and no coarse cell facing itself
// where it is its own partner. Error 516 before the metrics names the patch,
// its ranges, the first level that does not have the boundary and the levels
// the case allows. A cube of 8 cells, face 3 (ranges k, i) in patches: walls
// may meet inside coarse cells, and every coarse face still belongs to one
// patch (each level's faces checked); a periodic pair across faces 3 and 4
// split at i 4|5 has the boundary on every level, at 3|4 not on level 2, at
// 6|7 not on level 3. A connection on the face of a region with an odd count
// of cells across it leaves the face inside coarse cells; a range that runs
// backwards over an odd count faces other coarse cells of its partner than
// the finer ones; a sheet that is its own partner over i 1..6 folds back
// between i 3 and 4, inside a cell of level 2.
TEST(GridChecks, PatchBoundariesOnTheCellsOfEveryLevel) {
  // Face 3's patch ends at the first of `ends`; one more patch like it
  // follows up to each of the others.
  const auto wallsEndingAt = [](std::vector<int> ends) {
    return [ends](Global& g) {
      patchAt(g, 1, 1, 3).end2 = ends[0];
      for (std::size_t n = 1; n < ends.size(); ++n) addPatchLike(g, 3, 1, 8, ends[n - 1] + 1, ends[n]);
    };
  };
  // Faces 3 and 4 periodic with each other, each in two patches split at
  // i|i+1, the second up to cell `last`.
  const auto periodicSplitAt = [](int i, int last = 8) {
    return [i, last](Global& g) {
      for (int f : {3, 4}) {
        Patch& p = patchAt(g, 1, 1, f);
        p.bcType = BC_PERIODIC;
        p.srcRegion = 1;
        p.srcFace = 7 - f;
        p.srcBeg1 = p.beg1;
        p.srcEnd1 = p.end1;
        p.srcBeg2 = 1;
        p.srcEnd2 = p.end2 = i;
      }
      for (int f : {3, 4}) {
        Patch p = patchAt(g, 1, 1, f);
        p.beg2 = p.srcBeg2 = i + 1;
        p.srcEnd2 = p.end2 = last;
        test::addPatch(regionOf(g, 1), 1, p);
      }
    };
  };
  // Face 3 as a sheet over i 1..last joined to itself (aligned: k along k, i
  // backwards; not aligned: k along the source's i backwards and i along its
  // k, a quarter turn), a wall over the rest.
  const auto sheet = [](int last, bool aligned) {
    return [last, aligned](Global& g) {
      if (last < 8) addPatchLike(g, 3, 1, 8, last + 1, 8);
      Patch& p = patchAt(g, 1, 1, 3);
      p.bcType = BC_CONNECT;
      p.srcRegion = 1;
      p.srcFace = 3;
      p.end2 = last;
      p.aligned = aligned ? 1 : 0;
      p.srcBeg1 = aligned ? 1 : 8;
      p.srcEnd1 = aligned ? 8 : 1;
      p.srcBeg2 = aligned ? last : 1;
      p.srcEnd2 = aligned ? 1 : last;
    };
  };
  const auto split4 = [](Global& g) {
    // Face 3 in four walls: k 1..6 and 7..8 by i 1..5 and 6..8.
    patchAt(g, 1, 1, 3).end1 = 6;
    patchAt(g, 1, 1, 3).end2 = 5;
    addPatchLike(g, 3, 7, 8, 1, 5);
    addPatchLike(g, 3, 1, 6, 6, 8);
    addPatchLike(g, 3, 7, 8, 6, 8);
  };
  // Region 1 of 5 x 8 x 8 cells joined at its i-max face to region 2.
  const CutBlock oddCut{{10, 8, 8}, {Piece{{1, 1, 1}, {5, 8, 8}}, Piece{{6, 1, 1}, {10, 8, 8}}}, 1};
  // Faces 5 and 6 of a block of 9 x 8 x 8 cells periodic with each other, i
  // running backwards.
  const auto periodicBackwards = [](Global& g) {
    for (int f : {5, 6}) {
      Patch& p = patchAt(g, 1, 1, f);
      p.bcType = BC_PERIODIC;
      p.srcRegion = 1;
      p.srcPatch = 11 - f;
      p.srcFace = 11 - f;
      p.srcBeg1 = 9;
      p.srcEnd1 = 1;
      p.srcBeg2 = 1;
      p.srcEnd2 = 8;
      p.aligned = 1;
    }
  };
  const std::string head = "patch boundary inside a cell of a coarse grid level. Region     1, patch ";
  const std::string rule =
      "; every boundary of a connection must lie on a cell boundary of every grid level, which allows at most ";
  const std::string one = rule + "1 level here. File: ./.rtp", two = rule + "2 levels here. File: ./.rtp";
  const struct {
    const char* what;
    CutBlock block;
    int levels;
    std::function<void(Global&)> change;
    std::string text;  // empty: passes
  } cases[] = {
      {"walls split on every level", test::wholeBlock(8, 8, 8), 3, wallsEndingAt({4, 8}), ""},
      {"walls split inside a cell of level 2", test::wholeBlock(8, 8, 8), 3, wallsEndingAt({5, 8}), ""},
      {"walls split inside a cell of level 3", test::wholeBlock(8, 8, 8), 3, wallsEndingAt({6, 8}), ""},
      {"walls split in both directions inside coarse cells", test::wholeBlock(8, 8, 8), 3, split4, ""},
      {"a wall of one cell at an even index", test::wholeBlock(8, 8, 8), 2, wallsEndingAt({5, 6, 8}), ""},
      {"a wall of one cell at an odd index", test::wholeBlock(8, 8, 8), 2, wallsEndingAt({4, 5, 8}),
       head + "  7, BC type  70, cells k 1..8 and i 5..5 of level 1: it holds no whole cell of level 2, which holds "
              "2 cells of level 1 in each direction (along i); every patch must hold a whole cell of every grid level, "
              "which allows at most 1 level here. File: ./.rtp"},
      {"periodic pair split on every level", test::wholeBlock(8, 8, 8), 3, periodicSplitAt(4), ""},
      {"periodic pair split inside a cell of level 2", test::wholeBlock(8, 8, 8), 3, periodicSplitAt(3),
       head + "  3, BC type 110, cells k 1..8 and i 1..3 of level 1: its boundary between cells i 3 and 4 lies "
              "inside a cell of level 2, which holds 2 cells of level 1 in each direction" + one},
      {"periodic pair split inside a cell of level 3", test::wholeBlock(8, 8, 8), 3, periodicSplitAt(6),
       head + "  3, BC type 110, cells k 1..8 and i 1..6 of level 1: its boundary between cells i 6 and 7 lies "
              "inside a cell of level 3, which holds 4 cells of level 1 in each direction" + two},
      {"the same on two levels", test::wholeBlock(8, 8, 8), 2, periodicSplitAt(6), ""},
      {"periodic pair of one cell at the end of an odd count", test::wholeBlock(9, 8, 8), 2, periodicSplitAt(8, 9),
       head + "  7, BC type 110, cells k 1..8 and i 9..9 of level 1: it holds no whole cell of level 2, which holds "
              "2 cells of level 1 in each direction (along i); every patch must hold a whole cell of every grid level, "
              "which allows at most 1 level here. File: ./.rtp"},
      {"connected face inside coarse cells", oddCut, 2, [](Global&) {},
       head + "  2, BC type  30, cells j 1..8 and k 1..8 of level 1: the region has 5 cells in i on level 1, an odd "
              "count, so that on level 2 the connected face lies inside its cells" + one},
      {"backward range over an odd count", test::wholeBlock(9, 8, 8), 2, periodicBackwards,
       head + "  5, BC type 110, cells i 1..9 and j 1..8 of level 1: on level 2 its cells along i do not face the "
              "cells of its partner, region 1 patch 6, that hold the same cells of level 1 (9 cells along i on level "
              "1, an odd count, whose last cell level 2 leaves out on one side only)" + one},
      {"sheet folded on a cell boundary of every level", test::wholeBlock(8, 8, 8), 3, sheet(8, true), ""},
      {"sheet folded inside a cell of level 2", test::wholeBlock(8, 8, 8), 2, sheet(6, true),
       head + "  3, BC type  30, cells k 1..8 and i 1..6 of level 1: the patch is its own partner and folds back onto "
              "itself inside a cell of level 2, which holds 2 cells of level 1 in each direction: the cell of level 2 "
              "over the cells k 1..2 and i 3..4 of level 1 would be its own neighbour across the face; every boundary "
              "of a connection, and the fold of a patch that is its own partner, must lie on a cell boundary of every "
              "grid level, which allows at most 1 level here. File: ./.rtp"},
      {"a quarter turn onto itself, whose middle is a cell of level 4", test::wholeBlock(8, 8, 8), 4,
       sheet(8, false),
       head + "  3, BC type  30, cells k 1..8 and i 1..8 of level 1: the patch is its own partner and folds back onto "
              "itself inside a cell of level 4, which holds 8 cells of level 1 in each direction: the cell of level 4 "
              "over the cells k 1..8 and i 1..8 of level 1 would be its own neighbour across the face; every boundary "
              "of a connection, and the fold of a patch that is its own partner, must lie on a cell boundary of every "
              "grid level, which allows at most 3 levels here. File: ./.rtp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Global g = cutBlockCase(c.block);
    g.nLevels = c.levels;
    c.change(g);
    auto [code, text] = stopOf([&] {
      findSourcePatches(g);
      checkLevelBoundaries(g);
    });
    EXPECT_EQ(code, c.text.empty() ? 0 : ERR_PATCH_OFF_COARSE_CELLS);
    EXPECT_EQ(text, c.text);
    if (!c.text.empty()) continue;
    // The levels of a run: every face of every level belongs to one patch.
    for (Region& reg : g.regions) reg.level.resize(static_cast<std::size_t>(c.levels));
    coarsenLevels(g);
    auto [faceCode, faceText] = stopOf([&] { checkRegionFaces(g, g.nLevels); });
    EXPECT_EQ(faceCode, 0) << faceText;
  }
}

// The wing on a C-H grid (16 x 8 x 16 cells) with its tip at k 6|7 on three
// levels: the cells of level 3 hold 4 of level 1 across the span, and the
// tip lies inside them. vnsolv stops at start-up, before the metrics, with
// the patch, its ranges and the level. (Unchecked, this grid runs with coarse
// cells of the wall that take the wake's dummy cells; other grids stop in the
// metrics with a negative volume in a dummy cell.)
TEST(GridChecks, WingTipInsideTheCellsOfACoarseLevel) {
  test::TempDir dir;
  test::RunSettings settings;
  settings.maxIter = 1;
  test::writeCaseGrid(dir.path, "wing", test::wingSheetCase(16, 8, 16, 6, false), 3, test::freeStream());
  test::writeFile(dir.path / "wing.rin", test::userInputText(settings));
  test::writeFile(dir.path / "wing.rbc", test::boundaryInputText());
  const test::RunResult r = test::vnsolv(dir.path, "wing");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(test::errorStopOutput(
                "patch boundary inside a cell of a coarse grid level. Region     1, patch   3, BC type  30, cells k "
                "1..6 and i 1..4 of level 1: its boundary between cells k 6 and 7 lies inside a cell of level 3, which "
                "holds 4 cells of level 1 in each direction; every boundary of a connection must lie on a cell "
                "boundary of every grid level, which allows at most 2 levels here. File: ./wing.rtp")),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Computing & checking grid metrics"), std::string::npos) << r.out;
}

// The channel of 16 x 8 x 8 cells on two levels with the cells i 1..6 of
// its j-min face joined to themselves, i running backwards: as one sheet
// that is its own partner and as two halves, each the other's partner. Both
// fold between i 3 and 4, inside a cell of level 2, which would face itself:
// vnsolv stops before the metrics, naming the fold or the halves' boundary.
TEST(GridChecks, SheetFoldedInsideACoarseCellStops) {
  const std::string head = "patch boundary inside a cell of a coarse grid level. Region     1, patch   3, BC type  30, "
                           "cells k 1..8 and i 1..";
  const std::string allows = "must lie on a cell boundary of every grid level, which allows at most 1 level here. "
                             "File: ./channel.rtp";
  const struct {
    const char* what;
    std::vector<test::TopologyPatch> sheet;
    std::string text;
  } cases[] = {
      {"one sheet",
       {{30, 3, -1, -8, 1, 6, 1, 3, -1, -8, 6, 1}},
       head + "6 of level 1: the patch is its own partner and folds back onto itself inside a cell of level 2, which "
              "holds 2 cells of level 1 in each direction: the cell of level 2 over the cells k 1..2 and i 3..4 of "
              "level 1 would be its own neighbour across the face; every boundary of a connection, and the fold of a "
              "patch that is its own partner, " + allows},
      {"two halves",
       {{30, 3, -1, -8, 1, 3, 1, 3, -1, -8, 6, 4}, {30, 3, -1, -8, 4, 6, 1, 3, -1, -8, 3, 1}},
       head + "3 of level 1: its boundary between cells i 3 and 4 lies inside a cell of level 2, which holds 2 cells "
              "of level 1 in each direction; every boundary of a connection " + allows},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::CaseGrid cg = test::singleRegion(test::boxBlock(16, 8, 8), {80, 80, 60, 60, 60, 60});
    std::vector<test::TopologyPatch>& patches = cg.patches[0];
    patches[2] = {60, 3, 1, 8, 7, 16};
    patches.insert(patches.begin() + 2, c.sheet.begin(), c.sheet.end());
    test::RunSettings settings;
    settings.maxIter = 1;
    test::writeCaseGrid(dir.path, "channel", cg, 2, test::freeStream());
    test::writeFile(dir.path / "channel.rin", test::userInputText(settings));
    test::writeFile(dir.path / "channel.rbc", test::boundaryInputText());
    const test::RunResult r = test::vnsolv(dir.path, "channel");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(test::errorStopOutput(c.text)), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Computing & checking grid metrics"), std::string::npos) << r.out;
  }
}

// The bump channel (32 x 16 x 8 cells, three levels, V-cycles) with its
// bump wall in two slip-wall patches over i 1..17 and 18..32, and with its
// upper wall a far field, in one patch and in two over i 1..13 and 14..32:
// the patches meet inside cells of level 2, and each case runs its 40
// cycles to the solution of the same case with one patch, byte for byte
// (the coarse dummy cells behind a patch are those of the finer faces they
// hold, whichever patch these belong to).
TEST(GridChecks, WallsAndFarFieldsMeetingInsideCoarseCellsRunWithTheirLevels) {
  const test::GridBlock block = test::readPlot3d(test::bumpDir() / "bump.x").at(0);
  struct Case {
    const char* what;
    int upper;                                // type of face 4
    std::vector<test::TopologyPatch> split;   // in place of the patch of face 3 or 4; none: one patch
    int face;
  };
  const Case cases[] = {
      {"bump wall", 60, {}, 3},
      {"bump wall in two", 60, {{60, 3, 1, 8, 1, 17}, {60, 3, 1, 8, 18, 32}}, 3},
      {"far field", 80, {}, 4},
      {"far field in two", 80, {{80, 4, 1, 8, 1, 13}, {80, 4, 1, 8, 14, 32}}, 4},
  };
  std::string onePatch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::CaseGrid cg = test::singleRegion(block, {80, 80, 60, c.upper, 60, 60});
    std::vector<test::TopologyPatch>& patches = cg.patches[0];
    if (!c.split.empty()) {
      patches.erase(patches.begin() + (c.face - 1));
      patches.insert(patches.begin() + (c.face - 1), c.split.begin(), c.split.end());
    }
    const int walls = c.split.empty() || c.face == 4 ? 1 : 2;  // patches of the bump wall
    const int last = static_cast<int>(patches.size());
    std::vector<test::InputSection> bc = {test::farfieldSection(0.5, 1.0e5, 288.15),
                                          test::slipWallSection(true, "3 " + std::to_string(2 + walls))};
    const int firstSide = c.upper == 80 ? 3 + walls + (c.split.empty() ? 1 : 2) : 3 + walls;
    bc.push_back(test::slipWallSection(false, std::to_string(firstSide) + " " + std::to_string(last)));
    std::string rin = test::bumpInput();
    test::setInputKey(rin, "CYCLE", "1");
    test::setInputKey(rin, "MAXITER", "40");
    test::writeCaseGrid(dir.path, "bump", cg, 3, test::kBumpFreeStream);
    test::writeFile(dir.path / "bump.rin", rin);
    test::writeFile(dir.path / "bump.rbc", test::inputText("Bump channel.", bc));
    const test::RunResult r = test::vnsolv(dir.path, "bump");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string solution = test::readFile(dir.path / "bump.rsoa_000040");
    if (c.split.empty()) {
      onePatch = solution;
    } else {
      EXPECT_TRUE(solution == onePatch) << "the solution differs from the one of one patch";
    }
  }
}

// The source region's dummy layers must fit into the region across the
// connection; a region thin along the connection holds them all the same.
// The error says how many cells the case's levels need and how many levels
// the region's cells allow.
TEST(GridChecks, MinimumCellsAgainstTheSourceDummyLayers) {
  struct Case {
    const char* what;
    CutBlock block;
    int region;  // gets three dummy layers
    std::string text;  // empty: passes
  };
  const CutBlock cutAt4{{12, 8, 6}, {Piece{{1, 1, 1}, {4, 8, 6}}, Piece{{5, 1, 1}, {12, 8, 6}}}, 2};
  const CutBlock flatCutAt8{{12, 4, 6}, {Piece{{1, 1, 1}, {8, 4, 6}}, Piece{{9, 1, 1}, {12, 4, 6}}}, 2};
  // Cut at 2 (two cells across on level 1, one on level 2) on 2 levels.
  const CutBlock cutAt2{{12, 8, 6}, {Piece{{1, 1, 1}, {2, 8, 6}}, Piece{{3, 1, 1}, {12, 8, 6}}}, 2};
  const std::string head = "not enough cells to contain dummy cells of adjacent region. Region     1, level ";
  const Case cases[] = {
      // level 2 of region 1: 2 x 4 x 3 cells, thin across its connection
      {"thin across the patch", cutAt4, 2,
       head + "2, patch   2, BC type  30: the region has 2 cells across the patch (in i) on level 2, fewer than the 3 "
              "dummy layers of region 2 that they fill; every grid level halves the cells, so that 2 levels need 6 "
              "cells across on level 1, where the region has 4, which allows at most 1 level here"},
      {"thin across the patch on level 1", cutAt2, 2,
       head + "1, patch   2, BC type  30: the region has 2 cells across the patch (in i) on level 1, fewer than the 3 "
              "dummy layers of region 2 that they fill; every grid level halves the cells, so that 2 levels need 6 "
              "cells across on level 1, where the region has 2, which allows no level here"},
      // level 2 of region 1: 4 x 2 x 3 cells, thin along the patch
      {"thin along the patch", flatCutAt8, 2, ""},
      // region 2 (4 x 4 x 3 on level 2) holds three layers of region 1
      {"three cells hold three layers", cutAt4, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Global g = cutBlockCase(c.block);
    regionOf(g, c.region).dumcells = 3;
    auto [code, text] = stopOf([&] { checkMinimumCells(g); });
    EXPECT_EQ(code, c.text.empty() ? 0 : ERR_TOO_FEW_CELLS_FOR_DUMMIES);
    EXPECT_EQ(text, c.text);
  }
}

// A singular-line patch collapses along the in-face direction with the
// shorter extent; at equal extents k on faces 1 to 4, j on faces 5 and 6.
TEST(GridChecks, SingularPatchDirection) {
  struct Case {
    int face;
    double sx, sy, sz;  // node spacing in x, y, z (0: the nodes coincide)
    int dir;
  };
  const Case cases[] = {
      {1, 1, 0, 1, 2}, {1, 1, 1, 0, 3}, {2, 1, 1, 1, 3}, {3, 0, 1, 1, 1}, {4, 1, 1, 0, 3},
      {3, 1, 1, 1, 3}, {5, 0, 1, 1, 1}, {6, 1, 0, 1, 2}, {6, 1, 1, 1, 2},
  };
  for (const Case& c : cases) {
    Global g = cutBlockCase(test::wholeBlock(4, 4, 4, 2));
    Region& reg = regionOf(g, 1);
    for (int lev = 1; lev <= 2; ++lev) {
      Level& l = levelOf(reg, lev);
      const Box nb = nodeRangeWithDummies(reg, lev);
      const Strides s = nodeStrides(reg, lev);
      l.xyz.allocate(1, 3, linearIndex(nb.ibeg, nb.jbeg, nb.kbeg, s), linearIndex(nb.iend, nb.jend, nb.kend, s));
      for (int k = nb.kbeg; k <= nb.kend; ++k)
        for (int j = nb.jbeg; j <= nb.jend; ++j)
          for (int i = nb.ibeg; i <= nb.iend; ++i) {
            const int n = linearIndex(i, j, k, s);
            l.xyz(1, n) = c.sx * i;
            l.xyz(2, n) = c.sy * j;
            l.xyz(3, n) = c.sz * k;
          }
      patchOf(l, c.face).bcType = BC_SINGULAR;
    }
    singularPatchDirection(reg, 2);
    for (int lev = 1; lev <= 2; ++lev) {
      const Level& l = levelOf(reg, lev);
      for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(patchOf(l, p).singularDir, p == c.face ? c.dir : 0) << "face " << c.face << " level " << lev;
    }
  }
}

}  // namespace
}  // namespace vorn
