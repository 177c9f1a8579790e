#include "Allocation.h"
#include "ModError.h"
#include "StartUp.h"

namespace vorn {

// The scratch arrays sized for the largest region of the case.
void allocateGlobalBuffers(Global& g) {
  allocateOrStop(g, [&] {
    g.work1.allocate(1, g.work1Size);
    g.work2.allocate(1, g.work2Size1, 1, g.work2Size2);
  });
}

}  // namespace vorn
