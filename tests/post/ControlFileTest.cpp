// The control file read into the control record: ranges, conversions of the
// key values and the zone count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "Post.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

// The entries of a control record in a short form, one per entry, and the
// zone count.
std::string summary(const PlotControl& c) {
  // Entries are listed by kind, not in the order of the file, so a volume block after a surface
  // block would still come first.
  std::string s;
  auto range = [](int a, int b) { return std::to_string(a) + "-" + std::to_string(b); };
  for (const VolumeEntry& v : c.volumes) s += "V" + range(v.regionBeg, v.regionEnd) + " ";
  // The last two digits are cfrict and yplus side by side: 10 means the first on and the second
  // off.
  for (const SurfaceEntry& e : c.surfaces)
    s += "S" + range(e.regionBeg, e.regionEnd) + "/" + range(e.patchBeg, e.patchEnd) + "/" + std::to_string(e.cfrict) +
         std::to_string(e.yplus) + " ";
  for (const LineEntry& e : c.lines)
    s += "L" + range(e.regionBeg, e.regionEnd) + "/d" + std::to_string(e.direct) + "/" + std::to_string(e.index1) +
         "," + std::to_string(e.index2) + "/cp" + std::to_string(e.cpcoef) + " ";
  // to_string writes a real with six decimals, hence -1.250000 for -1.25.
  for (const CoordLineEntry& e : c.coordLines)
    s += "C" + range(e.regionBeg, e.regionEnd) + "/c" + std::to_string(e.coord) + "=" + std::to_string(e.coordVal) +
         "/d" + std::to_string(e.direct) + "/s" + std::to_string(e.surface) + "/i" + std::to_string(e.index) + "/cp" +
         std::to_string(e.cpcoef) + " ";
  return s + "Z" + std::to_string(c.nZones);
}

const std::string kSurfaceKeys = "CFRICT 1\nYPLUS 0\n";

TEST(ControlFile, EntriesAsTheBlocksGiveThem) {
  struct Case {
    std::string label, text, expected;
  };
  // Against five regions, REGION 0 99 is cut to 1-5, 3 1 becomes 3-3, and 7 9 becomes 7-6, an
  // empty range that adds no zone. A missing REGION means all regions and a missing PATCH
  // 1-999999. Directions are taken without sign and held within 1 to 3, so -2 gives 2, 7 gives 3
  // and 0 gives 1; a 2.5 rounds to 3. Lines and coordinate lines add nothing to the zone count.
  const Case cases[] = {
      {"volume of two regions", "# VOLUME\nREGION 2 3\n#\n", "V2-3 Z2"},
      {"zones counted once per region", "# VOLUME\nREGION 1 2\n#\n# SURFACE\nREGION 2 4\n" + kSurfaceKeys + "#\n",
       "V1-2 S2-4/1-999999/10 Z4"},
      {"region ranges",
       "# VOLUME\nREGION 0 99\n#\n# VOLUME\nREGION 3 1\n#\n# VOLUME\nREGION 7 9\n#\n# VOLUME\nNONE 0\n#\n",
       "V1-5 V3-3 V7-6 V1-5 Z5"},
      {"patch ranges",
       "# SURFACE\n" + kSurfaceKeys + "#\n# SURFACE\nPATCH 0 0\n" + kSurfaceKeys + "#\n# SURFACE\nPATCH 4 2\n" +
           kSurfaceKeys + "#\n",
       "S1-5/1-999999/10 S1-5/1-999999/10 S1-5/4-4/10 Z5"},
      // 0.89999999 lies above the single-precision 0.9 and below 0.9 itself.
      {"switches from 0.9 up", "# SURFACE\nREGION 1 1\nCFRICT 0.9\nYPLUS 0.89999999\n#\n", "S1-1/1-999999/10 Z1"},
      {"distribution lines have no effect; FILE takes the next line",
       "# SURFACE\nREGION 1 1\nDISTRIB 1\nFILE\nCFRICT 0\nCFRICT 1\nYPLUS 1\n#\n", "S1-1/1-999999/11 Z1"},
      {"line directions and indices",
       "# LINE\nDIRECT -2\nINDEX1 0\nINDEX2 2.5\nCPCOEF 0.9\n#\n"
       "# LINE\nREGION 2 2\nDIRECT 7\nINDEX1 1\nINDEX2 1\nCPCOEF 0.89\n#\n"
       "# LINE\nREGION 2 2\nDIRECT 2.5\nINDEX1 3\nINDEX2 1\nCPCOEF 1\n#\n",
       "L1-5/d2/1,3/cp1 L2-2/d3/1,1/cp0 L2-2/d3/3,1/cp1 Z0"},
      {"last node of a line", "# LINE\nREGION 1 1\nDIRECT 1\nINDEX1 5\nINDEX2 5\nCPCOEF 0\n#\n", "L1-1/d1/5,5/cp0 Z0"},
      {"coordinate line",
       "# COORDLINE\nREGION 4 4\nCOORD 2.5\nCOORDVAL -1.25\nDIRECT 0\nSURFACE -2\nINDEX 3\nCPCOEF 1\n#\n",
       "C4-4/c3=-1.250000/d1/s2/i3/cp1 Z0"},
      {"headers with trailing blanks, other lines between blocks",
       "Plots of a test\n# VOLUME   \nREGION 5 5\n#\nREGION 1 1\n# SURFACE \nREGION 5 5\nCFRICT 0\nYPLUS 0\n#\n",
       "V5-5 S5-5/1-999999/00 Z1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    writeFile(dir.path / "plot.ctl", c.text);
    // Five regions of 4 x 4 x 4 cells, the fourth of 2 x 2 x 2.
    std::vector<RegionSpec> regions(5);
    // This is region 4. Its 2 cells make 3 nodes, so INDEX 3 of the coordinate line is the last
    // one there.
    regions[3].ni = regions[3].nj = regions[3].nk = 2;
    Global g = topologyCase(regions);
    PlotControl control;
    const Stop stop = stopOf([&] { readControlFile(g, (dir.path / "plot.ctl").string(), control); });
    // A default Stop means that the call returned without a stop; any other ends the test, leaving
    // the remaining cases unrun.
    ASSERT_EQ(stop, Stop{});
    EXPECT_EQ(summary(control), c.expected);
    // The counts are held apart from the vectors and have to agree with them.
    EXPECT_EQ(control.nVolumes, static_cast<int>(control.volumes.size()));
    EXPECT_EQ(control.nSurfaces, static_cast<int>(control.surfaces.size()));
    EXPECT_EQ(control.nLines, static_cast<int>(control.lines.size()));
    EXPECT_EQ(control.nCoordLines, static_cast<int>(control.coordLines.size()));
  }
}

}  // namespace
}  // namespace vorn::test
