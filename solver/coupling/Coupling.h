// The entry points of the external coupling interface, which this system does
// not contain: each reports that and ends the run.
#pragma once

namespace vorn {

[[noreturn]] void couplingNotImplemented(const char* message);

}  // namespace vorn
