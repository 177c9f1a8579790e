// Inner multigrid cycles of dual time stepping on a body grid: every physical
// step's inner iterations bring the residual down to TOLSUBITER. The coarse
// levels once solved the steady problem (no physical-time term of their own)
// and the finest level stepped with the central stage set at CFL 3: W-cycles
// then diverged from the first steps on, inviscid and laminar alike, on the
// grids where the same cycles of a steady run converge.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "BodyGridCases.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

struct CycleCase {
  const char* name;
  double reynolds;  // 0: inviscid
  int cycle;        // 1 V-cycle, 2 W-cycle
};

class DualTimeCycles : public ::testing::TestWithParam<CycleCase> {};

// The section's O-grid (96 x 24 x 4, three levels; laminar: wall cells 2e-3
// chords high) at Mach 0.5 and 1.25 degrees from the free stream: steps of
// 1e-4 s (a sixtieth of the time the flow takes to pass the chord) to 6e-4 s,
// at most 30 inner cycles each, at the defaults of # NUMERICS.
TEST_P(DualTimeCycles, InnerIterationsReachTheTolerance) {
  const CycleCase& p = GetParam();
  TempDir dir;
  OGridCase c = sectionCase();
  c.flow.reynolds = p.reynolds;
  c.cycle = p.cycle;
  c.mgSmoocf = 0.1;
  const BodyGridOptions o = p.reynolds > 0.0 ? laminarGrid(sectionOGrid(), 2.0e-3) : sectionOGrid();
  std::string input = oGridInput(c);
  setInputKey(input, "FLOWTYPE", "1");
  setInputKey(input, "K4INV", "128.0");
  input +=
      "# TIMESTEP\nSOLVERTYPE 2\nTIMESTEP   1.0e-4\nMAXTIME    6.0e-4\nWRITIME    1.0\nPRNTIME    0.0\n"
      "STARTTIME  0.0\nMAXSUBITER 30\nTOLSUBITER 0.01\n#\n";
  writeBodyGridCase(dir.path, "naca", o, c.flow.state(), input, oGridBoundaryInput(c.flow));
  fs::rename(dir.path / "naca.rsoa_000000", dir.path / "naca.rsoa_0.00000E+00");

  const RunResult r = vnsolv(dir.path, "naca");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<InnerLine> lines = innerLines(r.out);
  ASSERT_GE(lines.size(), 4u) << r.out;  // the start-up takes part of the first step
  for (std::size_t n = 0; n < lines.size(); ++n) {
    SCOPED_TRACE(::testing::Message() << p.name << ", step " << n + 1 << "\n" << r.out);
    EXPECT_LE(lines[n].ratio, 0.01) << lines[n].iterations << " inner cycles";
  }
}

INSTANTIATE_TEST_SUITE_P(Section, DualTimeCycles,
                         ::testing::Values(CycleCase{"inviscid, W-cycles", 0.0, 2},
                                           CycleCase{"laminar, W-cycles", 5000.0, 2},
                                           CycleCase{"inviscid, V-cycles", 0.0, 1}),
                         [](const auto& info) { return std::string(info.param.reynolds > 0 ? "Laminar" : "Inviscid") +
                                                       (info.param.cycle == 2 ? "W" : "V"); });

}  // namespace
}  // namespace vorn::test
