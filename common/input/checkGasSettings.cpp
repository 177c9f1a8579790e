#include "CaseInput.h"
#include "ModError.h"

namespace vorn {

void checkGasSettings(const Global& g) {
  if (!(g.cp > 0.0)) errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, "CP");
}

}  // namespace vorn
