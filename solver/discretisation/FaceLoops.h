// Helpers shared by the face-based kernels of the discretisation: raw views of
// the level arrays addressed by linear index, the loops over the faces of one
// index direction in storage order, and the perfect-gas ratio of specific heats.
#pragma once

#include <vector>

#include "Global.h"
#include "IndexHelpers.h"
#include "Lanes.h"
#include "WallFaces.h"

namespace vorn::disc {

// Pointer view of an array with the component first: at(idx) points to the
// first component of linear index idx. No bounds check.
template <typename T>
struct ArrayView {
  T* base = nullptr;
  long long lo = 0;
  long long n = 1;
  T* at(long long idx) const { return base + (idx - lo) * n; }
};

inline ArrayView<double> viewOf(RealArray& a) { return {a.data(), a.lo2(), a.stride()}; }
inline ArrayView<const double> viewOf(const RealArray& a) { return {a.data(), a.lo2(), a.stride()}; }

// Ratio of specific heats from cp and the molar mass.
inline double gammaOf(double cp, double molarMass) { return cp / (cp - UNIVERSAL_GAS_CONSTANT / molarMass); }

// The enthalpy factor gamma / (gamma - 1) of the energy term and of the
// enthalpy.
inline double enthalpyFactor(double gamma) { return gamma / (gamma - 1.0); }

// Ratio of specific heats of the cells of a level and its enthalpy factor
// gamma / (gamma - 1): formed once when every cell shares one set of gas
// properties (gasPerCell 0, 0), else per cell.
struct CellGamma {
  ArrayView<const double> gas;
  long long gpc1 = 0, gpc2 = 0;
  double uniform = 0.0, uniformFactor = 0.0;
  CellGamma(const Level& l)
      : gas{l.gasProps.data(), l.gasProps.lo2(), l.gasProps.stride()}, gpc1(l.gasPerCell[0]), gpc2(l.gasPerCell[1]) {
    if (gpc1 == 0 && gpc2 == 0) {
      uniform = gammaOf(gas.at(0)[0], gas.at(0)[1]);
      uniformFactor = enthalpyFactor(uniform);
    }
  }
  double operator()(long long c) const {
    return gpc1 == 0 && gpc2 == 0 ? uniform : gammaOf(gas.at(c * gpc1)[0], gas.at(c * gpc2)[1]);
  }
  // gamma / (gamma - 1) of a cell whose gamma (as given by this object) is `gamma`.
  double factor(double gamma) const {
    return gpc1 == 0 && gpc2 == 0 ? uniformFactor : enthalpyFactor(gamma);
  }
};

// Cell stride of index direction dir (0 = i, 1 = j, 2 = k).
inline long long dirStride(const Strides& s, int dir) { return dir == 0 ? 1 : (dir == 1 ? s.di : s.dij); }

// Box of the upper cells of the faces of direction dir: the interior box with
// its range in dir widened by firstOffset at the low end and lastOffset at the
// high end.
inline Box faceBox(const Box& interior, int dir, int firstOffset, int lastOffset) {
  Box b = interior;
  if (dir == 0) {
    b.ibeg += firstOffset;
    b.iend += lastOffset;
  } else if (dir == 1) {
    b.jbeg += firstOffset;
    b.jend += lastOffset;
  } else {
    b.kbeg += firstOffset;
    b.kend += lastOffset;
  }
  return b;
}

// Calls f(cell, node) for the faces of direction dir (0 = i, 1 = j, 2 = k)
// whose upper cell runs over the interior box with its range in dir widened
// by firstOffset at the low end and lastOffset at the high end; cell is the
// linear index of the upper cell, node that of the face. Loops k, j, i with i
// innermost, so the arrays are swept in storage order.
template <typename F>
inline void forEachFace(const Box& interior, int dir, int firstOffset, int lastOffset, const Strides& cs,
                        const Strides& ns, F&& f) {
  const Box b = faceBox(interior, dir, firstOffset, lastOffset);
  for (int k = b.kbeg; k <= b.kend; ++k) {
    for (int j = b.jbeg; j <= b.jend; ++j) {
      long long c = linearIndex(b.ibeg, j, k, cs.di, cs.dij);
      long long n = linearIndex(b.ibeg, j, k, ns.di, ns.dij);
      for (int i = b.ibeg; i <= b.iend; ++i, ++c, ++n) f(c, n);
    }
  }
}

// Whether the face of direction dir whose upper cell is (i, j, k) lies on a
// wall through which no dissipation passes; b is the face box of the
// dissipation faces (interior box widened by one at the high end), in the
// interior box.
inline bool closedDissipationFace(const Region& reg, const Level& lv, const Box& in, const Box& b, int dir, int i,
                                  int j, int k) {
  if (dir == 0) {
    if (i == b.ibeg) return onClosedWall(reg, lv, 1, in.ibeg, j, k);
    if (i == b.iend) return onClosedWall(reg, lv, 2, in.iend, j, k);
  } else if (dir == 1) {
    if (j == b.jbeg) return onClosedWall(reg, lv, 3, i, in.jbeg, k);
    if (j == b.jend) return onClosedWall(reg, lv, 4, i, in.jend, k);
  } else {
    if (k == b.kbeg) return onClosedWall(reg, lv, 5, i, j, in.kbeg);
    if (k == b.kend) return onClosedWall(reg, lv, 6, i, j, in.kend);
  }
  return false;
}

// closedDissipationFace of the faces of a line along i of direction dir
// (upper cells ibeg..iend in row j, plane k) into closed[0..]: on a line of
// j- or k-faces on the block boundary the patches are looked up once for the
// line (patches holds at least iend + 1 entries).
inline void closedDissipationLine(const Region& reg, const Level& lv, const Box& in, const Box& b, int dir, int ibeg,
                                  int iend, int j, int k, const Patch** patches, char* closed) {
  int face = 0, fixed = 0;
  bool alongFirst = false;
  if (dir == 1 && (j == b.jbeg || j == b.jend)) {
    face = j == b.jbeg ? 3 : 4;
    fixed = k;
  } else if (dir == 2 && (k == b.kbeg || k == b.kend)) {
    face = k == b.kbeg ? 5 : 6;
    fixed = j;
    alongFirst = true;
  }
  if (face == 0) {
    for (int i = ibeg; i <= iend; ++i) closed[i - ibeg] = closedDissipationFace(reg, lv, in, b, dir, i, j, k);
    return;
  }
  boundaryPatchesAlong(reg, lv, face, alongFirst, fixed, iend, patches);
  for (int i = ibeg; i <= iend; ++i) {
    const Patch* p = i >= 1 ? patches[i] : boundaryPatch(reg, lv, face, alongFirst ? i : fixed, alongFirst ? fixed : i);
    closed[i - ibeg] = isClosedWall(p != nullptr ? p->bcType : 0);
  }
}

// a += lower - upper (UPPER_GAINS) or upper - lower, either face possibly
// absent: the two faces of a cell in one direction combined into its sum.
// The components are taken several at a time, each with its scalar operations.
template <bool UPPER_GAINS>
inline void combineFaces(double* a, const double* lower, const double* upper) {
  if (lower && upper) {
    overFiveComponents([&]<typename T>(int m) {
      const T lo = lanesAt<T>(lower + m), up = lanesAt<T>(upper + m);
      storeLanes(a + m, lanesAt<T>(a + m) + (UPPER_GAINS ? lo - up : up - lo));
    });
  } else if (lower) {
    overFiveComponents([&]<typename T>(int m) {
      const T lo = lanesAt<T>(lower + m);
      storeLanes(a + m, lanesAt<T>(a + m) + (UPPER_GAINS ? lo : -lo));
    });
  } else if (upper) {
    overFiveComponents([&]<typename T>(int m) {
      const T up = lanesAt<T>(upper + m);
      storeLanes(a + m, lanesAt<T>(a + m) + (UPPER_GAINS ? -up : up));
    });
  }
}

// Adds the five-component face values of direction dir to the cells on both
// sides of each face: with UPPER_GAINS the value of a face enters its upper
// cell with plus and its lower cell with minus (the convective rule), else the
// other way round (the dissipation rule). The faces are those whose upper cell
// lies in the face box b; value(cell, node, i, j, k, f) writes the value of
// the face whose upper cell is `cell` (at (i, j, k)) into f and returns
// false for a face that carries nothing. The two faces of a cell are combined
// before they enter its sum, so a cell receives lower minus upper face (or
// the reverse) in one addition per direction: renumbering the grid backwards
// swaps the two faces and negates their values, which gives the same sums bit
// for bit. Sweeps in storage order; buf holds the values of the faces passed
// in the line (i), row (j) or plane (k) before.
namespace balance {

// buf and held sized for the faces of box b in direction dir.
inline void prepare(const Box& b, int dir, std::vector<double>& buf, std::vector<char>& held) {
  const int ni = b.iend - b.ibeg + 1, nj = b.jend - b.jbeg + 1;
  const std::size_t slots = dir == 0 ? 1 : (dir == 1 ? static_cast<std::size_t>(ni) : static_cast<std::size_t>(ni) * nj);
  if (buf.size() < 5 * slots) buf.resize(5 * slots);
  if (held.size() < slots) held.resize(slots);
}

// The slot in buf and held of the faces of row j of the sweep over b: the
// face at i takes slot rowSlot + i - ibeg, in direction 0 slot 0.
inline std::size_t rowSlot(const Box& b, int dir, int j) {
  return dir == 2 ? static_cast<std::size_t>(b.iend - b.ibeg + 1) * (j - b.jbeg) : 0;
}

// The face (i, j, k) of the sweep over b, whose upper cell is c and whose
// row starts at slot row: its value f (if present) and the one held from
// the face before enter the lower cell, and on the last face the upper cell
// too; then f is held for the next.
template <bool UPPER_GAINS>
inline void enter(const Box& b, int dir, long long c, long long step, int i, int j, int k, std::size_t row,
                  const double* f, bool present, const ArrayView<double>& acc, std::vector<double>& buf,
                  std::vector<char>& held) {
  const std::size_t slot = dir == 0 ? 0 : row + static_cast<std::size_t>(i - b.ibeg);
  const bool first = dir == 0 ? i == b.ibeg : (dir == 1 ? j == b.jbeg : k == b.kbeg);
  const bool last = dir == 0 ? i == b.iend : (dir == 1 ? j == b.jend : k == b.kend);
  double* prev = buf.data() + 5 * slot;
  // The lower cell now has both faces: the one held (its lower) and this one.
  combineFaces<UPPER_GAINS>(acc.at(c - step), (!first && held[slot]) ? prev : nullptr, present ? f : nullptr);
  if (last) combineFaces<UPPER_GAINS>(acc.at(c), present ? f : nullptr, nullptr);
  held[slot] = present;
  if (present)
    for (int m = 0; m < 5; ++m) prev[m] = f[m];
}

}  // namespace balance

template <bool UPPER_GAINS, typename Value>
inline void addFaceBalance(const Box& b, int dir, const Strides& cs, const Strides& ns, const ArrayView<double>& acc,
                           std::vector<double>& buf, std::vector<char>& held, Value&& value) {
  const long long step = dirStride(cs, dir);
  balance::prepare(b, dir, buf, held);
  for (int k = b.kbeg; k <= b.kend; ++k) {
    for (int j = b.jbeg; j <= b.jend; ++j) {
      long long c = linearIndex(b.ibeg, j, k, cs.di, cs.dij);
      long long n = linearIndex(b.ibeg, j, k, ns.di, ns.dij);
      const std::size_t row = balance::rowSlot(b, dir, j);
      for (int i = b.ibeg; i <= b.iend; ++i, ++c, ++n) {
        double f[5];
        const bool present = value(c, n, i, j, k, f);
        balance::enter<UPPER_GAINS>(b, dir, c, step, i, j, k, row, f, present, acc, buf, held);
      }
    }
  }
}

// addFaceBalance with the values of a whole line of faces along i formed
// before they are added, so that several faces can be formed at once:
// values(c, n, ibeg, iend, j, k, vals, present) writes the five components of
// the face whose upper cell is c + q (face node n + q, at i = ibeg + q) to
// vals[5 q], ..., vals[5 q + 4] and whether it carries anything to
// present[q]. The values then enter the cells in the order and with the
// operations of addFaceBalance.
template <bool UPPER_GAINS, typename Values>
inline void addFaceBalanceLines(const Box& b, int dir, const Strides& cs, const Strides& ns,
                                const ArrayView<double>& acc, std::vector<double>& buf, std::vector<char>& held,
                                std::vector<double>& line, std::vector<char>& linePresent, Values&& values) {
  const long long step = dirStride(cs, dir);
  const int ni = b.iend - b.ibeg + 1;
  balance::prepare(b, dir, buf, held);
  if (line.size() < 5 * static_cast<std::size_t>(ni)) line.resize(5 * static_cast<std::size_t>(ni));
  if (linePresent.size() < static_cast<std::size_t>(ni)) linePresent.resize(ni);
  for (int k = b.kbeg; k <= b.kend; ++k) {
    for (int j = b.jbeg; j <= b.jend; ++j) {
      long long c = linearIndex(b.ibeg, j, k, cs.di, cs.dij);
      const long long n = linearIndex(b.ibeg, j, k, ns.di, ns.dij);
      values(c, n, b.ibeg, b.iend, j, k, line.data(), linePresent.data());
      const std::size_t row = balance::rowSlot(b, dir, j);
      for (int i = b.ibeg; i <= b.iend; ++i, ++c) {
        const int q = i - b.ibeg;
        balance::enter<UPPER_GAINS>(b, dir, c, step, i, j, k, row, line.data() + 5 * static_cast<std::size_t>(q),
                                    linePresent[q], acc, buf, held);
      }
    }
  }
}

}  // namespace vorn::disc
