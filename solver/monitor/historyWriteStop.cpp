/*
 * Stops the run after a failed history write, passing the stream to keepWholeLines before the
 * errno text is reported.
 */
#include <cerrno>
#include <cstring>

#include "InputPlace.h"
#include "ModError.h"
#include "Monitor.h"
#include "WholeLines.h"

namespace vorn {

void historyWriteStop(const Global& g, const std::string& name, std::FILE* f) {
  keepWholeLines(f);
  errorStop(g, ERR_CANNOT_WRITE_FILE, InputPlace{.file = name}, std::string(": ") + std::strerror(errno));
}

}  // namespace vorn
