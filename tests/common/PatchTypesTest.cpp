#include <gtest/gtest.h>

#include <string>

#include "Format.h"
#include "Global.h"
#include "ModError.h"
#include "PatchTypes.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using D = DummyHolds;
using F = FaceFlux;
using M = MassFlow;
using P = Periodicity;
using W = WallKind;

// The properties of each patch type as the conditions, the discretisation,
// the monitor and grid motion treat it.
struct Row {
  int type;
  bool connection, copiesSource, stopsRun;
  P periodicity;
  bool bcData, turbInput;
  W wall;
  bool extrapolSwitch, closedToDissipation, everyLevel;
  int edgePass;
  bool secondPass, collapsed, mirrorPlane, mirrorsCorrections;
  D flowDummy, turbDummy;
  F flux;
  bool closedToTurbFlux;
  M massFlow;
  bool thrustCandidate, heldByMotion, reinterpolatedByMotion;
  bool needsNormal;
  const char* name;
};

// clang-format off
const Row kRows[] = {
  // type            conn   copy   stop   periodicity        bcDat  turb   wall        extr   diss   every  edge 2nd    coll   mirPl  mirCo  flowDummy         turbDummy         flux               tClos  mass        thrst  held   reint  normal name
  {BC_INFLOW,        false, false, false, P::None,          true,  true,  W::None,      false, false, false, 0, false, false, false, false, D::FaceValue,    D::FaceValue,    F::DummyCells,     false, M::In,      false, true,  false, true,  "inflow"},
  {BC_OUTFLOW,       false, false, false, P::None,          true,  false, W::None,      false, false, false, 0, false, false, false, false, D::FaceValue,    D::Extrapolated, F::DummyCells,     false, M::Out,     true,  true,  false, true,  "outflow"},
  {BC_CONNECT,       true,  true,  false, P::None,          false, false, W::None,      false, false, true,  0, false, false, false, false, D::FaceValue,    D::FaceValue,    F::DummyCells,     false, M::None,    true,  false, false, false, "connection"},
  {BC_CONNECT40,     true,  false, true,  P::None,          false, false, W::None,      false, false, true,  0, false, false, false, false, D::FaceValue,    D::FaceValue,    F::DummyCells,     false, M::None,    true,  false, false, false, "connection"},
  {BC_CONNECT50,     true,  false, true,  P::None,          false, false, W::None,      false, false, true,  0, false, false, false, false, D::FaceValue,    D::FaceValue,    F::DummyCells,     false, M::None,    true,  false, false, false, "connection"},
  {BC_SLIPW,         false, false, false, P::None,          true,  false, W::Slip,      true,  true,  false, 3, false, false, false, true,  D::Extrapolated, D::Extrapolated, F::WallPressure,   true,  M::None,    false, true,  false, true,  "slip wall"},
  {BC_NOSLIP,        false, false, false, P::None,          true,  false, W::NoSlip,    false, true,  true,  3, false, false, false, false, D::MirrorImage,  D::MirrorImage,  F::WallPressure,   true,  M::None,    false, true,  false, false, "no-slip wall"},
  {BC_FARF,          false, false, false, P::None,          true,  true,  W::None,      false, false, false, 0, false, false, false, false, D::FaceValue,    D::PerFace,      F::DummyCells,     false, M::BySign,  false, true,  false, true,  "farfield"},
  {BC_INJECT,        false, false, false, P::None,          true,  true,  W::Injection, true,  true,  false, 1, false, false, false, false, D::PerFace,      D::FaceValue,    F::WallPressure,   false, M::In,      false, true,  false, true,  "injection"},
  {BC_SYMMETRY,      false, false, false, P::None,          false, false, W::None,      false, false, true,  2, false, false, true,  true,  D::MirrorImage,  D::MirrorImage,  F::WallPressure,   true,  M::None,    false, false, true, true,  "symmetry plane"},
  {BC_PERIODIC,      true,  true,  false, P::Translational, false, false, W::None,      false, false, true,  0, false, false, false, false, D::FaceValue,    D::FaceValue,    F::DummyCells,     false, M::None,    false, true,  false, false, "periodic"},
  {BC_ROTPERIODIC,   true,  true,  false, P::Rotational,    false, false, W::None,      false, false, true,  0, false, false, false, false, D::FaceValue,    D::FaceValue,    F::DummyCells,     false, M::None,    false, true,  false, false, "rotational periodic"},
  {BC_SINGULAR,      false, false, false, P::None,          false, false, W::None,      false, false, true,  0, true,  true,  false, false, D::FaceValue,    D::FaceValue,    F::None,           true,  M::None,    false, false, false, false, "singular line"},
};
// clang-format on

TEST(PatchTypes, EveryKnownTypeHasItsRow) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.type);
    const PatchTypeInfo& t = patchType(r.type);
    EXPECT_TRUE(t.known);
    EXPECT_EQ(t.connection, r.connection);
    EXPECT_EQ(isConnection(r.type), r.connection);
    EXPECT_EQ(t.copiesSource, r.copiesSource);
    EXPECT_EQ(t.stopsRun, r.stopsRun);
    EXPECT_EQ(t.periodicity, r.periodicity);
    EXPECT_EQ(t.bcData, r.bcData);
    EXPECT_EQ(t.turbInput, r.turbInput);
    EXPECT_EQ(t.wall, r.wall);
    EXPECT_EQ(t.extrapolSwitch, r.extrapolSwitch);
    EXPECT_EQ(t.closedToDissipation, r.closedToDissipation);
    EXPECT_EQ(t.everyLevel, r.everyLevel);
    EXPECT_EQ(t.edgePass, r.edgePass);
    EXPECT_EQ(t.secondPass, r.secondPass);
    EXPECT_EQ(t.collapsed, r.collapsed);
    EXPECT_EQ(t.mirrorPlane, r.mirrorPlane);
    EXPECT_EQ(t.mirrorsCorrections, r.mirrorsCorrections);
    EXPECT_EQ(t.flowDummy, r.flowDummy);
    EXPECT_EQ(t.turbDummy, r.turbDummy);
    EXPECT_EQ(t.flux, r.flux);
    EXPECT_EQ(t.closedToTurbFlux, r.closedToTurbFlux);
    EXPECT_EQ(t.massFlow, r.massFlow);
    EXPECT_EQ(t.thrustCandidate, r.thrustCandidate);
    EXPECT_EQ(t.heldByMotion, r.heldByMotion);
    EXPECT_EQ(t.reinterpolatedByMotion, r.reinterpolatedByMotion);
    EXPECT_EQ(t.needsNormal, r.needsNormal);
    EXPECT_STREQ(t.name, r.name);
  }
}

// Rules that tie the columns together, over every number the table covers:
// a connection is either copied or stops the run, only connections are
// periodic, a wall that closes to dissipation carries boundary data, the
// turbulence input comes with boundary data, and the strips along block
// edges exist only where the dummy cells are mirrored or extrapolated; a
// condition that mirrors takes the face's normal, which a connection and a
// collapsed face do without; every known type has a name.
TEST(PatchTypes, ColumnsAgree) {
  int known = 0;
  for (int code = 0; code <= BC_SINGULAR + 10; ++code) {
    SCOPED_TRACE(code);
    const PatchTypeInfo& t = patchType(code);
    known += t.known ? 1 : 0;
    EXPECT_EQ(t.connection, t.copiesSource || t.stopsRun);
    EXPECT_FALSE(t.copiesSource && t.stopsRun);
    EXPECT_TRUE(t.periodicity == P::None || t.copiesSource);
    EXPECT_TRUE(!t.closedToDissipation || t.wall != W::None);
    EXPECT_TRUE(!t.turbInput || t.bcData);
    EXPECT_TRUE(t.wall == W::None || t.bcData);
    EXPECT_TRUE(t.edgePass == 0 || t.flux == F::WallPressure);
    EXPECT_TRUE(!t.connection || t.everyLevel);
    EXPECT_TRUE(!(t.mirrorPlane || t.mirrorsCorrections) || t.needsNormal);
    EXPECT_FALSE(t.needsNormal && (t.connection || t.collapsed));
    EXPECT_EQ(t.known, *t.name != '\0');
  }
  EXPECT_EQ(known, 13);
}

// A number that is no patch type answers no to every question, and the
// topology reader refuses it with error 30 and the code in its text.
TEST(PatchTypes, UnknownTypeIsRefused) {
  for (int code : {0, 5, 15, 35, 131, 135, 140, 1000, -10}) {
    SCOPED_TRACE(code);
    const PatchTypeInfo& t = patchType(code);
    EXPECT_FALSE(t.known || t.connection || t.bcData || t.turbInput || t.everyLevel || t.secondPass ||
                 t.thrustCandidate || t.heldByMotion || t.closedToDissipation);
    EXPECT_EQ(t.wall, W::None);
    EXPECT_EQ(t.massFlow, M::None);

    test::TempDir dir;
    test::writeFile(dir.path / "t.rtp",
                    "t\nt\n1 1\n1\n2 4 4 4\n 70 1 1 4 1 4 0 0 0 0 0 0\n " + std::to_string(code) +
                        " 2 1 4 1 4 0 0 0 0 0 0\n");
    Global g;
    g.inputDir = dir.path.string() + "/";
    g.casename = "t";
    EXPECT_EQ(test::stopOf([&] { readRegionTopology(g); }),
              (test::Stop{ERR_UNKNOWN_BC_TYPE, "unknown type of boundary condition. " +
                                                          formatField("(A,I5,A)", {"Boundary code ", code, " ???"}) +
                                                          ". File: " + g.inputDir + "t.rtp, line 7, region 1, patch 2"}));
  }
}

}  // namespace
}  // namespace vorn
