#include <cmath>

#include "GasModel.h"

namespace vorn {

namespace {

// Viscosity law 2 switches between a law linear in T and Sutherland's law
// with 110 K at this temperature.
constexpr double SWITCH_TEMP = 120.0;
constexpr double SUTH_CONST = 110.0;

template <typename Law>
void applyLaw(int first, int last, int gasPerCell1, double prlam, const RealArray& dv, const RealArray& gasProps,
              RealArray& tv, Law law) {
  for (long long c = first; c <= last; ++c) {
    const double mu = law(dv(4, c));
    tv(1, c) = mu;
    tv(2, c) = mu * gasProps(1, c * gasPerCell1) / prlam;
  }
}

}  // namespace

void laminarViscosity(int first, int last, int gasPerCell1, const ViscosityLaw& law, double prlam,
                      const RealArray& dv, const RealArray& gasProps, RealArray& tv) {
  const double visc = law.visc, refTemp = law.refTemp, suthCoef = law.suthCoef;
  switch (law.model) {
    case VISC_SUTHERLAND: {
      const double a = visc * (1.0 + suthCoef / refTemp);
      applyLaw(first, last, gasPerCell1, prlam, dv, gasProps, tv,
               [=](double t) { return a * std::sqrt(t / refTemp) / (1.0 + suthCoef / t); });
      break;
    }
    case VISC_FIXED:
      applyLaw(first, last, gasPerCell1, prlam, dv, gasProps, tv, [=](double) { return visc; });
      break;
    case VISC_ANTIBES:
      if (refTemp >= SWITCH_TEMP) {
        // Reference point on the Sutherland branch; the linear branch meets it at 120 K.
        const double linear = visc * ((refTemp + SUTH_CONST) / (SWITCH_TEMP + SUTH_CONST)) *
                              std::pow(SWITCH_TEMP / refTemp, 1.5) / SWITCH_TEMP;
        applyLaw(first, last, gasPerCell1, prlam, dv, gasProps, tv, [=](double t) {
          if (t < SWITCH_TEMP) return linear * t;
          return visc * std::pow(t / refTemp, 1.5) * (refTemp + SUTH_CONST) / (t + SUTH_CONST);
        });
      } else {
        // Reference point on the linear branch; Sutherland's law above 120 K
        // is scaled to meet it there. Both forms agree for refTemp = 120 K.
        const double scale = visc * (SWITCH_TEMP / refTemp) * (SWITCH_TEMP + SUTH_CONST);
        applyLaw(first, last, gasPerCell1, prlam, dv, gasProps, tv, [=](double t) {
          if (t <= SWITCH_TEMP) return visc * t / refTemp;
          return scale * std::pow(t / SWITCH_TEMP, 1.5) / (t + SUTH_CONST);
        });
      }
      break;
    default:
      break;  // unknown laws are rejected at start-up; tv stays as it is
  }
}

}  // namespace vorn
