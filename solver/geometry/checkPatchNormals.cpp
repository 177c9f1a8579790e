#include <algorithm>
#include <cmath>
#include <string>

#include "FileNames.h"
#include "Format.h"
#include "Geometry.h"
#include "IndexHelpers.h"
#include "InputPlace.h"
#include "ModError.h"

namespace vorn {

namespace {

// A face has no area below this fraction of the largest face of its cell. A
// face collapsed onto a line (an axis) has none at all, to round-off; the
// smallest faces of real grids' flattest cells are some 1e-7 of their
// cell's largest.
constexpr double kNoArea = 1.0e-12;

double faceArea(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

void checkPatchNormals(Global& g, int r) {
  Region& reg = regionOf(g, r);
  for (int lev = 1; lev <= g.nLevels; ++lev) {
    const Level& l = levelOf(reg, lev);
    const Strides s = nodeStrides(reg, lev);
    for (int p = 1; p <= reg.nPatches; ++p) {
      const Patch& patch = patchOf(l, p);
      const PatchTypeInfo& type = patchType(patch.bcType);
      if (!type.needsNormal) continue;
      const Box b = patchCellRange(reg, patch, lev);
      for (int k = b.kbeg; k <= b.kend; ++k)
        for (int j = b.jbeg; j <= b.jend; ++j)
          for (int i = b.ibeg; i <= b.iend; ++i) {
            // The six faces of the boundary cell, in the order of the block faces.
            const int m = linearIndex(i, j, k, s);
            const double* faces[6] = {l.si.at(m), l.si.at(m + 1),    l.sj.at(m),
                                      l.sj.at(m + s.di), l.sk.at(m), l.sk.at(m + s.dij)};
            double largest = 0.0;
            for (const double* f : faces) largest = std::max(largest, faceArea(f));
            const double area = faceArea(faces[patch.face - 1]);
            if (area > kNoArea * largest) continue;
            errorStop(g, ERR_FACE_WITHOUT_NORMAL,
                      formatField("('Region ',I5,', patch ',I3,', BC type ',I3)", {r, p, patch.bcType}) + " (" +
                          type.name + "), level " + std::to_string(lev) +
                          formatField("(', boundary cell i,j,k= ',3I6)", {i, j, k}) +
                          ": its face on the patch has an area of" + formatE(area, 12, 5, 1) + " m^2, and a " +
                          type.name + " needs the face's normal. " +
                          "An axis, where the faces of a patch collapse onto a line, is a singular line: write it as "
                          "type 130. " +
                          InputPlace{.file = caseFileName(g, g.inputDir, ".rtp")}.text());
          }
    }
  }
}

}  // namespace vorn
