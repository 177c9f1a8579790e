// Skin friction and y+ of vnpost's surface plots against the wall shear
// stress of a linear velocity profile.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "Format.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;
using Vec = std::array<double, 3>;

constexpr int N = 3;         // cells in each direction
constexpr double H = 0.1;    // cell size
constexpr double A = 200.0;  // wall-normal gradient of the tangential velocity, 1/s
constexpr double MU = 1.8e-5;
constexpr double RHO = 1.2;
constexpr double P = 1.0e5;
constexpr double REF_DENS = 1.1;
constexpr double REF_VEL = 50.0;

// A rotation of the grid and the flow, rows of an orthonormal matrix.
struct Frame {
  Vec e1, e2, e3;
  Vec operator()(const Vec& v) const {
    return {e1[0] * v[0] + e2[0] * v[1] + e3[0] * v[2], e1[1] * v[0] + e2[1] * v[1] + e3[1] * v[2],
            e1[2] * v[0] + e2[2] * v[1] + e3[2] * v[2]};
  }
};
const Frame kAxes{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
// 30 degrees about z, then 40 degrees about x.
const Frame kTurned = [] {
  const double a = std::acos(-1.0) / 6.0, b = std::acos(-1.0) * 2.0 / 9.0;
  const Vec x{std::cos(a), std::sin(a) * std::cos(b), std::sin(a) * std::sin(b)};
  const Vec y{-std::sin(a), std::cos(a) * std::cos(b), std::cos(a) * std::sin(b)};
  const Vec z{0.0, -std::sin(b), std::cos(b)};
  return Frame{x, y, z};
}();

struct Fixture {
  std::string label;
  int face;               // of the wall: 3 (j-min) or 6 (k-max)
  Frame frame;            // of grid and flow
  double normalGradient;  // of the velocity along the wall normal, 1/s
};

// A block of N^3 cells of size H in the frame; the wall on the given face
// carries the no-slip patch, the other faces slip walls. Every cell, the
// dummy cells included, holds u = A d along the frame's first axis and
// normalGradient d along the wall normal, d the signed distance of the cell
// centre from the wall: the first dummy layer mirrors the first cell layer.
void writeCase(const fs::path& dir, const Fixture& f) {
  std::array<int, 6> types = {60, 60, 60, 60, 60, 60};
  types[static_cast<std::size_t>(f.face - 1)] = 70;
  CaseGrid cg;
  addBlock(cg, makeBlock(N, N, N, [&](int i, int j, int k) { return f.frame({H * i, H * j, H * k}); }), types);
  const CellState state = [&](int, int, int j, int k) {
    const double d = f.face == 3 ? (j - 0.5) * H : (N - k + 0.5) * H;
    const Vec normal = f.face == 3 ? f.frame.e2 : Vec{-f.frame.e3[0], -f.frame.e3[1], -f.frame.e3[2]};
    Vec u;
    for (int c = 0; c < 3; ++c) u[c] = A * d * f.frame.e1[c] + f.normalGradient * d * normal[c];
    return FlowState{RHO, u[0], u[1], u[2], P}.cv();
  };
  writePlotCase(dir, "wall", cg,
                "# FLOWMODEL\nMODEL 1\n#\n# VISCMODEL\nMODEL 1\n#\n# REFERENCE\nABSVEL " + number(REF_VEL) + "\nDENS " +
                    number(REF_DENS) + "\nVISCLAM " + number(MU) + "\n#\n",
                state);
  writeFile(dir / "plot.ctl", "# VOLUME\nREGION 1 1\n#\n# SURFACE\nPATCH " + std::to_string(f.face) + " " +
                                  std::to_string(f.face) + "\nCFRICT 1\nYPLUS 1\n#\n");
}

// Every surface node off the patch edges has the skin friction
// 2 mu a / (rho_ref U_ref^2) of the wall shear stress mu a, and y+ of the
// first node off the wall, h u_tau / nu, whatever the velocity normal to
// the wall and however the grid lies in space; the Lumo3D patch block holds
// the same two values.
TEST(SkinFriction, LinearProfileAtAWall) {
  const Fixture fixtures[] = {
      {"face 3", 3, kAxes, 0.0},
      {"face 6 with a velocity normal to the wall", 6, kAxes, 3.0 * A},
      {"face 3 of a turned grid with a velocity normal to the wall", 3, kTurned, -2.0 * A},
  };
  const std::string cf = formatE(2.0 * MU * A / (REF_DENS * REF_VEL * REF_VEL), 13, 6, 1);
  const std::string yplus = formatE(H * std::sqrt(MU * A / RHO) * RHO / MU, 13, 6, 1);
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.label);
    TempDir dir;
    writeCase(dir.path, f);
    RunResult r = runProgram("vnpost", "wall 2 2 1 0 plot.ctl", dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string surface = "wall_surf001_000" + std::to_string(f.face) + "_000000.tec";
    const std::vector<std::string> lines = linesOf(readFile(dir.path / surface));
    ASSERT_EQ(lines.size(), 3u + (N + 1) * (N + 1));

    r = runProgram("vnpost", "wall 2 1 1 0 plot.ctl", dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> lumo = linesOf(readFile(dir.path / "wall_000000.l3d"));
    const std::size_t block = lumo.size() - (N + 1) * (N + 1);
    ASSERT_EQ(lumo.at(block - 1), "Region 00001 patch 00" + std::to_string(f.face));

    // The surface nodes run through the two in-face directions, the first fastest.
    for (int b = 1; b <= N + 1; ++b)
      for (int a = 1; a <= N + 1; ++a) {
        const std::size_t n = static_cast<std::size_t>((a - 1) + (N + 1) * (b - 1));
        const std::vector<std::string> fields = dataFields(lines.at(3 + n));
        ASSERT_EQ(fields.size(), 13u);
        EXPECT_EQ(dataFields(lumo.at(block + n)), (std::vector<std::string>{fields[11], fields[12]}));
        if (a == 1 || a == N + 1 || b == 1 || b == N + 1) continue;
        EXPECT_EQ(fields[11], cf) << "node " << a << ", " << b;
        EXPECT_EQ(fields[12], yplus) << "node " << a << ", " << b;
      }
  }
}

}  // namespace
}  // namespace vorn::test
