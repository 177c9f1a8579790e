// Helpers of the turbulence exchange through connection patches: the packing
// of one patch message and the rotation of the gradients across a
// rotational-periodic connection.
#pragma once

#include "ExchangeUtil.h"
#include "Global.h"

namespace vorn {

// Packs nv values per cell of array a (level l, strides st) from the cell
// layers 1..nLayers behind patch p into buf, value v of the s-th cell at
// (v - 1) N + s, N the cells of the message.
inline void turbPackPatch(const Level& l, const Strides& st, const Patch& p, int nLayers, const RealArray& a, int nv,
                          RealArray& buf) {
  const int n = nLayers * bnd::patchMessageCells(p);
  bnd::forEachSendCell(p, l, st, nLayers, [&](int c, int s) {
    const double* q = a.at(c);
    for (int v = 0; v < nv; ++v) buf(v * n + s) = q[v];
  });
}

// The gradients of the turbulence equations (three components each, x, y,
// z) rotated about the x axis by the angle with cosine c and sine s:
// g' = R g with R = [[1,0,0],[0,c,s],[0,-s,c]], as the flow's temperature
// gradient. in and out may be the same.
inline void turbRotateGradients(const double* in, double* out, int nGrad, double c, double s) {
  for (int m = 0; m + 2 < nGrad; m += 3) {
    const double gy = in[m + 1], gz = in[m + 2];
    out[m] = in[m];
    out[m + 1] = c * gy + s * gz;
    out[m + 2] = c * gz - s * gy;
  }
}

}  // namespace vorn
