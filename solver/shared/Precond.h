// Low-Mach preconditioning: the preconditioning parameter, the 5x5 matrices of
// the variables W = (p, u, v, w, T), the eigenvector matrices of the
// preconditioned flux Jacobian through a face, the preconditioned residual and
// the preconditioned central dissipation.
//
// A 5x5 matrix is 25 reals stored column by column: element (r, c), r and c
// from 1 to 5, is value r + 5 (c - 1) (index matrixIndex5(r, c) from 0); r is
// the component of the result when the matrix multiplies a vector. Every
// routine writes all 25 elements of its result.
//
// U is the conservative state (rho, rho u, rho v, rho w, rho E) of a cell or
// face, W = (p, u, v, w, T). The thermodynamic derivatives are kept general:
// rhoP = d rho / dp at constant T, rhoT = d rho / dT at constant p,
// hp = dh / dp at constant T, cp = dh / dT.
#pragma once

#include "Global.h"

namespace vorn {

constexpr int matrixIndex5(int r, int c) { return (r - 1) + 5 * (c - 1); }

// Theta = 1 / Ur^2 + (gamma - 1) / c^2 with Ur^2 = m c^2,
// m = max(min(q2 / c^2, 1), kPrec machRef^2, min(urMin2 / c^2, 1)); urMin2,
// the square of a lower bound of Ur itself, is zero except in dual time
// stepping (Global::precondUrMin2).
double precondParameter(double kPrec, double machRef, double urMin2, double gamma, double c, double q2);

// M(a): dU/dW with a = rhoP, the preconditioning matrix Gamma with a = Theta.
// Reads rho, rho u, rho v, rho w of u and u, v, w of w.
void precondTransformMatrix(const double* u, const double* w, double h, double a, double rhoT, double hp, double cp,
                            double* m);

// The inverse of M(a) for a consistent state. Reads rho of u and u, v, w of w.
void precondInverseMatrix(const double* u, const double* w, double h, double q2, double a, double rhoT, double hp,
                          double cp, double* g);

// P = M G in closed form from M(1,1), M(1,5), M(5,1), M(5,5), rows 1 and 5 of G
// and the velocity of w.
void precondMatrixProduct(const double* w, double q2, const double* m, const double* g, double* p);

// y = A x.
void matrixVector5(const double* a, const double* x, double* y);

// Columns: the right eigenvectors of the preconditioned flux Jacobian through
// the unit normal n for the eigenvalues un (three times), un + delta + c' and
// un + delta - c'. Reads u, v, w, T of w.
void precondRightEigenvectors(double rho, const double* w, const double* n, double un, double h, double theta,
                              double rhoP, double rhoT, double hp, double cp, double* r);

// L = R^-1 Gamma (dU/dW)^-1, so that R diag(|lambda|) L applied to a jump of U
// is Gamma |Gamma^-1 dF/dW| dW, the preconditioned upwind dissipation.
// Reads u, v, w, T of w.
void precondLeftEigenvectors(double rho, const double* w, const double* n, double un, double h, double theta,
                             double rhoP, double rhoT, double hp, double cp, double q2, double* l);

// rhs := (dU/dW) Gamma^-1 rhs in every interior cell of the current level.
// With timeRatio > 0 (dual time stepping: 1.5 times the stage's CFL factor
// over the physical step) Gamma is that of the pseudo-time step whose
// physical-time term is point-implicit, Gamma + x dU/dW over 1 + x with
// x = timeRatio times the cell's local time step: the preconditioning fades
// where the physical step is short against the pseudo-time step.
void precondResidual(Global& g, Region& reg, double timeRatio);

// Preconditioned scalar artificial dissipation of the current level, added to
// diss: second and fourth differences on the finest level in use, second
// differences only on coarser levels. Uses g.work1 as line buffer.
void centralDissipationPrecond(Global& g, Region& reg);
void centralDissipationPrecondCoarse(Global& g, Region& reg);

}  // namespace vorn
