#include <new>
#include <stdexcept>

#include "ModError.h"
#include "Multiblock.h"

namespace vorn {

// The scratch arrays sized for the largest region of the case.
void allocateGlobalBuffers(Global& g) {
  try {
    g.work1.allocate(1, g.work1Size);
    g.work2.allocate(1, g.work2Size1, 1, g.work2Size2);
  } catch (const std::bad_alloc&) {
    errorStop(g, ERR_CANNOT_ALLOCATE);
  } catch (const std::length_error&) {
    errorStop(g, ERR_CANNOT_ALLOCATE);
  }
}

}  // namespace vorn
