// Allocation that ends the program when memory runs out.
#pragma once

#include <new>
#include <stdexcept>

#include "ModError.h"

namespace vorn {

// Runs allocate(); a failed allocation (std::bad_alloc, or a size beyond what
// a container can hold, std::length_error) ends the program with error 10.
template <class Allocate>
void allocateOrStop(const Global& g, Allocate&& allocate) {
  try {
    allocate();
  } catch (const std::bad_alloc&) {
    errorStop(g, ERR_CANNOT_ALLOCATE);
  } catch (const std::length_error&) {
    errorStop(g, ERR_CANNOT_ALLOCATE);
  }
}

}  // namespace vorn
