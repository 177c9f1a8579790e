/*
 * Copies the limiter's reference values from the case; a length of 2 gives limRefVol 8.
 */
#include "Routines.h"

namespace vorn {

void setLimiterConstants(Global& g) {
  g.limRefDens = g.dens;
  g.limRefVel = g.absVel;
  g.limRefPress = g.press;
  g.limRefVol = g.length * g.length * g.length;
}

}  // namespace vorn
