// Dummy cells along the edges of wall-type patches: which cells the strips
// reach and what each patch type puts there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "Boundary.h"
#include "CaseBuilder.h"

namespace vorn {
namespace {

using test::DummyNodes;
using test::FlowCase;
using test::Vec3;
using test::addPatch;
using test::boxGrid;
using test::distinctState;
using test::flowRegion;
using test::kBare;
using test::makeGlobal;
using test::makePatch;
using test::mappedGrid;
using test::setBcValues;
using test::setState;


using State = std::array<double, 5>;

// Turns the point about z by 0.4 rad, then about y by -0.7 rad. The map is linear and keeps
// lengths, so the image of the unit j vector still has length 1, which symmetryRule needs for its
// normal.
Vec3 turned(double x, double y, double z) {
  const double a = 0.4, b = -0.7;
  const double x1 = std::cos(a) * x - std::sin(a) * y, y1 = std::sin(a) * x + std::cos(a) * y;
  return {std::cos(b) * x1 + std::sin(b) * z, y1, -std::sin(b) * x1 + std::cos(b) * z};
}

// Region of 4 x 3 x 5 cells; the patch lies on face 3 (j-min), whose first
// in-face direction is k (5 cells) and second i (4 cells).
constexpr int NI = 4, NJ = 3, NK = 5;

// Ranges are inclusive, with k before i as on face 3. There is no j range because each strip runs
// through all dummy layers below the face, j <= 0.
struct StripBox {
  int k1, k2, i1, i2;
};

// Cells a rule reads: S the strip cell, S2 the next cell inwards, M the mirror
// of the target; the target's value before the call.
struct Cells {
  State s, s2, m, old;
  // Counts outwards from the face: 1 for j = 0 and 2 for j = -1. It is also the j index of the
  // mirror cell.
  int layer;
};

struct StripCase {
  const char* name;
  int bcType;
  int nd;
  int p1, q1, p2, q2;            // patch ranges: k, then i
  std::vector<StripBox> strips;  // expected strips (k, i ranges)
  // May be null. It runs after the patch is stored and before the snapshot is taken, so what it
  // changes belongs to the starting state.
  std::function<void(Region&, Patch&)> setup;
  std::function<std::optional<State>(const Cells&)> rule;  // nullopt: target unchanged
  bool turnedGrid = false;
  bool continuedGrid = false;
  int onStart = 1;
};

const Vec3 kShift = {0.02, -0.01, 0.03};
constexpr double kDeltaT = 0.5;

std::optional<State> mirrorRule(const Cells& c) { return State{c.m[0], -c.m[1], -c.m[2], -c.m[3], c.m[4]}; }
std::optional<State> copyRule(const Cells& c) { return c.s; }
std::optional<State> unchangedRule(const Cells&) { return std::nullopt; }
// Continues the line through S2 and S outwards. With S = 10 and S2 = 12, layer 1 gets 2 * 10 - 12
// = 8 and layer 2 gets 3 * 10 - 2 * 12 = 6.
std::optional<State> extrapolationRule(const Cells& c) {
  State d;
  for (int m = 0; m < 5; ++m)
    d[static_cast<std::size_t>(m)] =
        (c.layer + 1) * c.s[static_cast<std::size_t>(m)] - c.layer * c.s2[static_cast<std::size_t>(m)];
  return d;
}
std::optional<State> movingWallRule(const Cells& c) {
  State d = *mirrorRule(c);
  for (int x = 0; x < 3; ++x)
    d[static_cast<std::size_t>(x + 1)] += 2.0 * c.m[0] * kShift[static_cast<std::size_t>(x)] / kDeltaT;
  return d;
}
// Takes the normal as the image of the j axis and reflects the momentum M to M - 2 (M . n) n. As n
// enters twice, it does not matter whether it points into or out of the region.
std::optional<State> symmetryRule(const Cells& c) {
  const Vec3 o = turned(0, 0, 0), y = turned(0, 1, 0);
  const double n[3] = {y[0] - o[0], y[1] - o[1], y[2] - o[2]};
  const double mn = c.m[1] * n[0] + c.m[2] * n[1] + c.m[3] * n[2];
  return State{c.m[0], c.m[1] - 2 * mn * n[0], c.m[2] - 2 * mn * n[1], c.m[3] - 2 * mn * n[2], c.m[4]};
}

// With sw 1 the limit decides: the cases expect extrapolation at 1e3 and a plain copy at 0.0. With
// sw 0 they expect a copy even at 1e3.
void slipSwitch(Patch& p, int sw, double maxChange) {
  setBcValues(p, {}, sw);
  p.maxChange = maxChange;
}
// The temp argument decides the case: at 300.0 the strips must stay as they were, at 0.0 the patch
// counts as closed and its strips are filled like those of a wall.
void injection(Patch& p, int sw, double temp) {
  setBcValues(p, {5.0, temp, 0.0, 0.0, 0.0}, sw);
  p.maxChange = 1e3;
}

// A frame two cells wide round the 5 x 4 face. The k strips take the corners, so the i strips
// cover just k 1 to 5. Boxes must not overlap, or the expected count of targets would exceed the
// number of cells found.
const std::vector<StripBox> kWholeFace = {{-1, 0, -1, 6}, {6, 7, -1, 6}, {1, 5, -1, 0}, {1, 5, 5, 6}};

class PatchEdgesTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(PatchEdgesTest, TargetsFollowTheRuleAndNothingElseChanges) {
  const StripCase& c = GetParam();
  FlowCase layout = kBare;
  layout.dumcells = c.nd;
  if (c.continuedGrid) layout.dummies = DummyNodes::Continued;
  Global g = makeGlobal({flowRegion(NI, NJ, NK, c.turnedGrid ? mappedGrid(turned) : boxGrid(1, 1, 1), layout)});
  g.deltaT = kDeltaT;
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  const Box all = cellRangeWithDummies(reg, 1);
  setState(reg, 1, distinctState);
  addPatch(reg, 1, makePatch(c.bcType, 3, c.p1, c.q1, c.p2, c.q2));
  Patch& p = patchOf(l, 1);
  if (c.setup) c.setup(reg, p);
  const Level before = l;

  bcPatchEdges(reg, p, c.bcType, g.deltaT, c.onStart);

  auto state = [&](const Level& lv, int i, int j, int k) {
    State q;
    for (int m = 0; m < 5; ++m) q[static_cast<std::size_t>(m)] = lv.cv(m + 1, linearIndex(i, j, k, st));
    return q;
  };
  int targets = 0;
  for (int k = all.kbeg; k <= all.kend; ++k)
    for (int j = all.jbeg; j <= all.jend; ++j)
      for (int i = all.ibeg; i <= all.iend; ++i) {
        bool target = false;
        for (const StripBox& b : c.strips)
          target = target || (j <= 0 && k >= b.k1 && k <= b.k2 && i >= b.i1 && i <= b.i2);
        std::optional<State> expected;
        if (target) {
          ++targets;
          const int layer = 1 - j;
          // All sources come from the snapshot, even where the strip cell is itself a dummy cell
          // of a neighbouring face: target (0, 0, 3) has S at (0, 1, 3), outside i-min.
          expected = c.rule({state(before, i, 1, k), state(before, i, 2, k), state(before, i, layer, k),
                             state(before, i, j, k), layer});
        }
        const State now = state(l, i, j, k);
        // A cell outside the strips and a target whose rule gives nullopt both have to keep the
        // old value.
        const State e = expected ? *expected : state(before, i, j, k);
        for (int m = 0; m < 5; ++m) {
          const double ev = e[static_cast<std::size_t>(m)];
          EXPECT_NEAR(now[static_cast<std::size_t>(m)], ev, 1e-12 * std::abs(ev))
              << (target ? "target " : "other ") << i << "," << j << "," << k << " component " << m + 1;
        }
      }
  // Guards the box lists themselves: boxes that overlap or leave the block would make the two
  // counts differ. For NoSlipTwoBorders, 2 x 4 x 2 plus 2 x 2 x 2 cells give 24.
  int expectedTargets = 0;
  for (const StripBox& b : c.strips) expectedTargets += (b.k2 - b.k1 + 1) * (b.i2 - b.i1 + 1) * c.nd;
  EXPECT_EQ(targets, expectedTargets);
}

// Strips arise where the patch touches the border of the face. A patch on k 1 to 3, i 2 to 3
// touches k-min alone and has one strip. One on k 1 to 2, i 3 to 4 touches k-min and i-max, and
// its k strip runs on through the corner to i = 6. A patch inside the face has none, so the whole
// field must stay the same.
INSTANTIATE_TEST_SUITE_P(
    Strips, PatchEdgesTest,
    ::testing::Values(StripCase{"NoSlipWholeFace", BC_NOSLIP, 2, 1, NK, 1, NI, kWholeFace, nullptr, mirrorRule},
                      StripCase{"NoSlipOneBorder", BC_NOSLIP, 2, 1, 3, 2, 3, {{-1, 0, 2, 3}}, nullptr, mirrorRule},
                      StripCase{"NoSlipTwoBorders",
                                BC_NOSLIP,
                                2,
                                1,
                                2,
                                3,
                                NI,
                                {{-1, 0, 3, 6}, {1, 2, 5, 6}},
                                nullptr,
                                mirrorRule},
                      StripCase{"NoSlipNoBorder", BC_NOSLIP, 2, 2, 3, 2, 3, {}, nullptr, mirrorRule},
                      StripCase{"NoSlipOneLayer",
                                BC_NOSLIP,
                                1,
                                1,
                                NK,
                                1,
                                NI,
                                {{0, 0, 0, 5}, {6, 6, 0, 5}, {1, 5, 0, 0}, {1, 5, 5, 5}},
                                nullptr,
                                mirrorRule},
                      StripCase{"NoSlipMovingWall", BC_NOSLIP, 2, 1, NK, 1, NI, kWholeFace,
                                [](Region& reg, Patch&) {
                                  reg.movingGrid = 1;
                                  Level& l = levelOf(reg, 1);
                                  l.gridMoves = 1;
                                  // Has to come before the nodes are shifted: the wall velocity
                                  // follows from the difference between new and old nodes, which
                                  // would otherwise be zero.
                                  l.xyzOld = l.xyz;
                                  for (long long id = l.xyz.lo2(); id <= l.xyz.hi2(); ++id)
                                    for (int x = 0; x < 3; ++x) l.xyz(x + 1, id) += kShift[static_cast<std::size_t>(x)];
                                },
                                movingWallRule},
                      StripCase{"SymmetryDegenerateFaces", BC_SYMMETRY, 2, 1, NK, 1, NI, kWholeFace, nullptr,
                                symmetryRule, true},
                      StripCase{"SymmetryContinuedGrid", BC_SYMMETRY, 2, 1, NK, 1, NI, kWholeFace, nullptr,
                                symmetryRule, true, true},
                      StripCase{"SlipCopy", BC_SLIPW, 2, 1, NK, 1, NI, kWholeFace,
                                [](Region&, Patch& p) { slipSwitch(p, 0, 1e3); }, copyRule},
                      StripCase{"SlipExtrapolation", BC_SLIPW, 2, 1, NK, 1, NI, kWholeFace,
                                [](Region&, Patch& p) { slipSwitch(p, 1, 1e3); }, extrapolationRule},
                      StripCase{"SlipExtrapolationOneLayer",
                                BC_SLIPW,
                                1,
                                1,
                                NK,
                                1,
                                NI,
                                {{0, 0, 0, 5}, {6, 6, 0, 5}, {1, 5, 0, 0}, {1, 5, 5, 5}},
                                [](Region&, Patch& p) { slipSwitch(p, 1, 1e3); },
                                extrapolationRule},
                      StripCase{"SlipChangeBeyondLimit", BC_SLIPW, 2, 1, NK, 1, NI, kWholeFace,
                                [](Region&, Patch& p) { slipSwitch(p, 1, 0.0); }, copyRule},
                      StripCase{"InjectingFaces", BC_INJECT, 2, 1, NK, 1, NI, kWholeFace,
                                [](Region&, Patch& p) { injection(p, 1, 300.0); }, unchangedRule},
                      StripCase{"ClosedInjectionViscous", BC_INJECT, 2, 1, NK, 1, NI, kWholeFace,
                                [](Region& reg, Patch& p) {
                                  // Selects the viscous outcome for a closed patch, a mirrored
                                  // state. The inviscid case below leaves flowModel alone and
                                  // expects a copy.
                                  reg.flowModel = 1;
                                  injection(p, 1, 0.0);
                                },
                                mirrorRule, false, false, 0},
                      StripCase{"ClosedInjectionInviscid", BC_INJECT, 2, 1, NK, 1, NI, kWholeFace,
                                [](Region&, Patch& p) { injection(p, 0, 0.0); }, copyRule}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
