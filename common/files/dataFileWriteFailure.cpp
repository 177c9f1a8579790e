/*
 * Stops with the reason found in errno, so nothing may change errno between the failed write and
 * this call.
 */
#include <cerrno>
#include <cstring>

#include "DataFile.h"
#include "InputPlace.h"
#include "ModError.h"

namespace vorn {

void dataFileWriteFailure(const Global& g, const std::string& name) {
  errorStop(g, ERR_CANNOT_WRITE_FILE, InputPlace{.file = name}, std::string(": ") + std::strerror(errno));
}

}  // namespace vorn
