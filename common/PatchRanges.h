// The ranges of a patch: which index direction each of its two in-face
// ranges runs along, and which range of a connection's source faces which
// of its own, with the index it faces there. The topology reader's in-face
// pairs are (j, k) on faces 1 and 2, (k, i) on faces 3 and 4 and (i, j) on
// faces 5 and 6; a patch's own ranges run forwards, a source range may run
// backwards.
#pragma once

#include "Global.h"

namespace vorn {

// The letter of direction d (1 i, 2 j, 3 k).
inline const char* directionName(int d) {
  static constexpr const char* kNames[] = {"i", "j", "k"};
  return kNames[d - 1];
}

// The direction (1 i, 2 j, 3 k) normal to a face.
inline int normalDirection(int face) { return (face + 1) / 2; }

// The direction that the in-face range at position pos (1 the first, 2 the
// second) of a face runs along.
inline int rangeDirection(int face, int pos) {
  const int normal = normalDirection(face);
  return pos == 1 ? normal % 3 + 1 : (normal + 1) % 3 + 1;
}

// Which in-face range of a face runs along direction d: 1 the first, 2 the
// second, 0 on the two faces normal to d.
inline int rangeAlong(int face, int d) {
  const int normal = normalDirection(face);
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

// The first cell that a connection whose source is its own face and ranges
// (a patch that is its own partner) maps onto itself, by its in-face indices
// a1 (first range) and a2 (second, the slower): such a cell would be its own
// neighbour across the face. False when there is none.
inline bool cellFacingItself(const Patch& p, int& a1, int& a2) {
  const RangeMap m1 = rangeMap(p, 1), m2 = rangeMap(p, 2);
  for (int b = p.beg2; b <= p.end2; ++b) {
    int a = 0;
    if (p.aligned == 1) {
      // Cell (a, b) faces the source cell (m1.sigma(a), m2.sigma(b)): a
      // range that runs forwards from its own start faces itself all along,
      // one that runs backwards in its middle cell.
      if (m2.sigma(b) != b) continue;
      if (m1.dir > 0 && m1.sb == m1.ob) a = m1.ob;
      if (m1.dir < 0 && (m1.sb + m1.ob) % 2 == 0) a = (m1.sb + m1.ob) / 2;
    } else {
      // Cell (a, b) faces the source cell (m2.sigma(b), m1.sigma(a)).
      a = m2.sigma(b);
      if (m1.sigma(a) != b) continue;
    }
    if (a < p.beg1 || a > p.end1) continue;
    a1 = a;
    a2 = b;
    return true;
  }
  return false;
}

}  // namespace vorn
