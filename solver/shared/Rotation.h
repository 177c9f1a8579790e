// Values turned about the x axis by the angle with cosine c and sine s, with
// R = [[1,0,0],[0,c,s],[0,-s,c]]: what crosses a rotational-periodic
// connection. in and out may be the same array.
#pragma once

namespace vorn {

// Five cell values: (rho, rho u, c rho v + s rho w, c rho w - s rho v, rho E).
inline void rotateCellValues(const double* in, double* out, double c, double s) {
  const double mv = in[2], mw = in[3];
  out[0] = in[0];
  out[1] = in[1];
  out[2] = c * mv + s * mw;
  out[3] = c * mw - s * mv;
  out[4] = in[4];
}

// The flow's gradients (du/dx, dv/dx, dw/dx, dT/dx, then y, then z): the
// velocity gradient as R G R^T, the temperature gradient as R grad T.
inline void rotateGradient(const double* in, double* out, double c, double s) {
  const double r[3][3] = {{1.0, 0.0, 0.0}, {0.0, c, s}, {0.0, -s, c}};
  double h[4][3];  // rows u, v, w: G R^T; row T: grad T as it is
  for (int q = 0; q < 4; ++q)
    for (int b = 0; b < 3; ++b) {
      if (q == 3) {
        h[q][b] = in[3 + 4 * b];
        continue;
      }
      double sum = 0.0;
      for (int x = 0; x < 3; ++x) sum += in[q + 4 * x] * r[b][x];
      h[q][b] = sum;
    }
  for (int b = 0; b < 3; ++b) {
    for (int a = 0; a < 3; ++a) out[a + 4 * b] = r[a][0] * h[0][b] + r[a][1] * h[1][b] + r[a][2] * h[2][b];
    // Temperature gradient: R grad T, component b.
    out[3 + 4 * b] = r[b][0] * h[3][0] + r[b][1] * h[3][1] + r[b][2] * h[3][2];
  }
}

// Gradients of scalars, three components (x, y, z) each: g' = R g.
inline void rotateScalarGradients(const double* in, double* out, int nGrad, double c, double s) {
  for (int m = 0; m + 2 < nGrad; m += 3) {
    const double gy = in[m + 1], gz = in[m + 2];
    out[m] = in[m];
    out[m + 1] = c * gy + s * gz;
    out[m + 2] = c * gz - s * gy;
  }
}

}  // namespace vorn
