/*
 * Gives a range of cells one constant specific heat and molar mass.
 */
#include "GasModel.h"
#include "Global.h"

namespace vorn {

void gasProperties(int first, int last, int gasPerCell1, int gasPerCell2, double cp, double gamma,
                   RealArray& gasProps) {
  const double r = (gamma - 1.0) * cp / gamma;
  const double molarMass = UNIVERSAL_GAS_CONSTANT / r;
  for (long long c = first; c <= last; ++c) {
    // With gasPerCell1 = 0 every cell writes the same column 0.
    gasProps(1, c * gasPerCell1) = cp;
    gasProps(2, c * gasPerCell2) = molarMass;
  }
}

}  // namespace vorn
