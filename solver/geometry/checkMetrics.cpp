#include <algorithm>
#include <cmath>
#include <string>

#include "Format.h"
#include "Geometry.h"
#include "IndexHelpers.h"
#include "ModError.h"

namespace vorn {

namespace {

constexpr const char* kCellFormat = "(', region ',I5,', level ',I1,', i,j,k= ',3I6)";

// The value in E12.5, which drops the exponent letter of a three-digit
// exponent ("-4.85686-319"): such a value widens by one character to keep it,
// as time stamps do.
[[noreturn]] void cellError(Global& g, int code, double value, int r, int lev, int i, int j, int k,
                            std::string_view reason = {}) {
  std::string text = "Value = " + formatE(value, 12, 5, 1);
  if (std::isfinite(value) && text.find('E') == std::string::npos) {
    text = "Value = ";
    appendE(text, value, 13, 5, 1, 3);
  }
  errorStop(g, code, text + formatField(kCellFormat, {r, lev, i, j, k}) + std::string(reason));
}

// Closure tolerance relative to the largest face of the cell. The round-off
// of a face vector is a few ulps of the product of its diagonals, which on
// the flattest cells of real grids (wall spacing 1e-6, span 10 chords,
// chordwise 1e-4) stays below 1e-10 of the cell's largest face; a face that
// is missing or belongs to another cell leaves a sum of the order of that
// face and is found when that face exceeds 1e-8 of the largest (the smallest
// faces of the wall cells of such grids are about 1e-7 of it).
constexpr double kClosureTolerance = 1.0e-8;

double length(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

void checkMetrics(Global& g, int r) {
  Region& reg = regionOf(g, r);
  for (int lev = 1; lev <= g.nLevels; ++lev) {
    const Level& l = levelOf(reg, lev);
    // Closure: the outward face vectors of a cell sum to zero. Each cell is
    // judged against its own largest face, so that cells of very different
    // sizes in one region (wall spacing and far field) are judged alike. The
    // component of largest magnitude is compared; a component that is not
    // finite fails.
    const Box in = cellRange(reg, lev);
    const Strides s = nodeStrides(reg, lev);
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j)
        for (int i = in.ibeg; i <= in.iend; ++i) {
          const int m = linearIndex(i, j, k, s);
          const double* si0 = l.si.at(m);
          const double* si1 = l.si.at(m + 1);
          const double* sj0 = l.sj.at(m);
          const double* sj1 = l.sj.at(m + s.di);
          const double* sk0 = l.sk.at(m);
          const double* sk1 = l.sk.at(m + s.dij);
          const double largest = std::max({length(si0), length(si1), length(sj0), length(sj1), length(sk0), length(sk1)});
          double worst = 0.0;
          bool bad = false;
          for (int d = 0; d < 3; ++d) {
            const double sum = si0[d] - si1[d] + sj0[d] - sj1[d] + sk0[d] - sk1[d];
            if (!std::isfinite(sum)) {
              worst = sum;
              bad = true;
              break;
            }
            if (std::fabs(sum) > std::fabs(worst)) worst = sum;
          }
          if (bad || std::fabs(worst) > kClosureTolerance * largest)
            cellError(g, ERR_FACE_VECTOR_SUM, worst, r, lev, i, j, k);
        }

    // Volumes of all cells, dummy layers included: negative or not finite
    // fails, and so does an interior cell without volume (collapsed onto a
    // face, a line or a point), which the update divides by. The interior
    // cells go first, so that the cell named is one of the grid; when their
    // volumes add up to less than 0 the grid is left-handed, and is told so.
    const Box all = cellRangeWithDummies(reg, lev);
    const Strides cs = cellStrides(reg, lev);
    double total = 0.0;
    int bad[3] = {0, 0, 0};
    double badVol = 0.0;
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j)
        for (int i = in.ibeg; i <= in.iend; ++i) {
          const double v = l.vol(linearIndex(i, j, k, cs));
          total += v;
          if (bad[0] == 0 && (v <= 0.0 || !std::isfinite(v))) {
            bad[0] = i;
            bad[1] = j;
            bad[2] = k;
            badVol = v;
          }
        }
    if (bad[0] != 0)
      cellError(g, ERR_VOLUME_BELOW_THRESHOLD, badVol, r, lev, bad[0], bad[1], bad[2],
                total < 0.0 ? ". The grid of the region is left-handed (one index direction reversed)" : "");
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i) {
          const double v = l.vol(linearIndex(i, j, k, cs));
          const bool interior = i >= in.ibeg && i <= in.iend && j >= in.jbeg && j <= in.jend && k >= in.kbeg &&
                                k <= in.kend;
          if (v < 0.0 || !std::isfinite(v) || (interior && v == 0.0))
            cellError(g, ERR_VOLUME_BELOW_THRESHOLD, v, r, lev, i, j, k);
        }
  }
}

}  // namespace vorn
