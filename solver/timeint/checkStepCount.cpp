/*
 * Ends the run with an error when the step vanishes in rounding against endTime, or when the steps
 * left would overflow an int counter.
 */
#include <climits>

#include "Format.h"
#include "ModError.h"
#include "TimeInt.h"

namespace vorn {

void checkStepCount(const Global& g, double time, double endTime, double step, int stepsDone) {
  const double stepsLeft = static_cast<double>(INT_MAX) - static_cast<double>(stepsDone);
  // The negated comparisons also catch a NaN step.
  if (!(endTime + step > endTime) || !((endTime - time) / step <= stepsLeft))
    errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, formatField("(A,1PE12.5)", {"time step=", step}));
}

}  // namespace vorn
