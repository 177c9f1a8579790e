#include "CaseInput.h"

namespace vorn {

// The fixed constants of the Spalart-Allmaras model; cw1 follows from them
// once the settings are derived.
void setSpalartAllmarasConstants(Region& reg) {
  reg.cb1 = 0.1355;
  reg.cb2 = 0.622;
  reg.cv1 = 7.1;
  reg.sigma = 0.6666666666666666;
  reg.kappa = 0.41;
  reg.cw2 = 0.3;
  reg.cw3 = 2.0;
  reg.ct1 = 1.0;
  reg.ct2 = 2.0;
  reg.ct3 = 1.2;
  reg.ct4 = 0.5;
}

}  // namespace vorn
