// Stand-in for the gas model of the case library, which is built separately;
// it does exactly what the real one does.
#include <cmath>

#include "Routines.h"

namespace vorn {

// Derives velocity, temperature, pressure and sound speed from the conserved variables of cells
// first to last, both included. Gas properties are written first when gasFlag is set, because the
// later loops read them back.
void dependentVariables(Region& reg, int first, int last, int gasFlag, int viscFlag) {
  Level& lv = levelOf(reg, reg.curLevel);
  const long long g1 = lv.gasPerCell[0], g2 = lv.gasPerCell[1];
  if (gasFlag != 0) {
    // For example, gamma 1.4 and cp 1004.5 give a gas constant of 287 and a molar mass of about
    // 28.97.
    const double rgas = (reg.gamma - 1.0) * reg.cp / reg.gamma;
    const double molMass = 8314.3 / rgas;
    for (long long c = first; c <= last; ++c) {
      lv.gasProps(1, c * g1) = reg.cp;
      lv.gasProps(2, c * g2) = molMass;
    }
  }
  for (long long c = first; c <= last; ++c) {
    const double cp = lv.gasProps(1, c * g1);
    const double rgas = 8314.3 / lv.gasProps(2, c * g2);
    const double gamma = cp / (cp - rgas);
    const double rrho = 1.0 / lv.cv(1, c);
    const double u = lv.cv(2, c) * rrho, v = lv.cv(3, c) * rrho, w = lv.cv(4, c) * rrho;
    // Pressure comes from the internal energy, which is total energy less kinetic energy;
    // temperature then follows from it.
    const double p = (gamma - 1.0) * (lv.cv(5, c) - 0.5 * lv.cv(1, c) * (u * u + v * v + w * w));
    const double t = p / (lv.cv(1, c) * rgas);
    lv.dv(1, c) = u;
    lv.dv(2, c) = v;
    lv.dv(3, c) = w;
    lv.dv(4, c) = t;
    lv.dv(5, c) = p;
    // cp * (gamma - 1) equals gamma times the gas constant, so this is the perfect-gas sound
    // speed.
    lv.dv(6, c) = std::sqrt(t * cp * (gamma - 1.0));
  }
  if (reg.flowModel != 1 || viscFlag == 0) return;
  for (long long c = first; c <= last; ++c) {
    const double t = lv.dv(4, c);
    const double cp = lv.gasProps(1, c * g1);
    double mu;
    if (reg.viscModel == 0) {
      mu = reg.visc * std::sqrt(t / reg.refTemp) * (1.0 + reg.suthCoef / reg.refTemp) / (1.0 + reg.suthCoef / t);
    } else if (reg.viscModel == 1) {
      mu = reg.visc;
    } else if (reg.viscModel == 2 && reg.refTemp >= 120.0) {
      // Linear in t below 120 and Sutherland's law above; the two branches give the same value at
      // 120.
      mu = t < 120.0 ? reg.visc * (t / 120.0) * ((reg.refTemp + 110.0) / 230.0) * std::pow(120.0 / reg.refTemp, 1.5)
                     : reg.visc * std::pow(t / reg.refTemp, 1.5) * (reg.refTemp + 110.0) / (t + 110.0);
    } else {
      // Viscosity and conductivity keep their earlier values here, also for model 2 with refTemp
      // below 120.
      continue;
    }
    lv.tv(1, c) = mu;
    lv.tv(2, c) = mu * cp / lv.prlam;
  }
}

}  // namespace vorn
