/*
 * Forms the effective viscosity and conductivity of a run of cells from the Spalart-Allmaras
 * working variable.
 */
#include "TurbModel.h"

namespace vorn {

void saEddyViscosity(int first, int last, int gasColumnFlag, double invPrTurb, double cv1Cubed, int viscSlot,
                     int condSlot, const RealArray& turbVar, const RealArray& cv, const RealArray& gasProps,
                     RealArray& tv) {
  for (int p = first; p <= last; ++p) {
    const double nu = turbVar(1, p);
    const double rho = cv(1, p);
    const double chi = nu * rho / tv(1, p);
    const double chi3 = chi * chi * chi;
    // With chi = 10 and cv1Cubed = 1000 the factor is 1000 / 2000, so muT is half of rho nu.
    double muT = chi3 / (cv1Cubed + chi3) * rho * nu;
    // Also catches a not-a-number: the eddy viscosity is never negative.
    if (!(muT > 0.0)) muT = 0.0;
    // Slots 1 and 2 are the laminar inputs: viscSlot and condSlot must differ from them, or a
    // repeated call would add muT again.
    tv(viscSlot, p) = tv(1, p) + muT;
    tv(condSlot, p) = muT * invPrTurb * gasProps(1, static_cast<long long>(p) * gasColumnFlag) + tv(2, p);
  }
}

}  // namespace vorn
