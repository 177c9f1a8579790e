#include <unistd.h>

#include "TimeInt.h"

namespace vorn {

// The file is only looked for: its content is not read and it stays in
// place (start-up removes it).
void pollStopFile(Global& g) {
  if (access("STOP.txt", F_OK) == 0) g.stopFlag = 1.1;
}

}  // namespace vorn
