#include "Coupling.h"

#include <cstdio>
#include <cstdlib>

#include "ModError.h"

namespace vorn {

// Ends with the status of an error stop: the run cannot go on without the
// coupling code.
void couplingNotImplemented(const char* message) {
  std::fflush(nullptr);
  std::printf("\n%s\n\n", message);
  std::fflush(nullptr);
  std::exit(EXIT_ERROR_STOP);
}

}  // namespace vorn
