#include "Multigrid.h"

namespace vorn {

// Corner dummy cells are copied cell for cell, by their position in the box.
void injectCornerDummies(Region& reg, int lev) {
  for (int corner = 1; corner <= 8; ++corner)
    injectDummyBox(reg, lev, cornerDummyRange(reg, lev + 1, corner), cornerDummyRange(reg, lev, corner),
                   Step{1, 1, 1}, {0, 0, 0, 0}, 1);
}

}  // namespace vorn
