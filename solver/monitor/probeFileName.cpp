/*
 * Builds a probe's history file name, zero-padding the index to four digits: probe 7 gives
 * "_rprobe_0007".
 */
#include "Format.h"
#include "Monitor.h"

namespace vorn {

std::string probeFileName(const Global& g, int ip) {
  return formatField("(A,I4.4,A)", {historyPrefix(g) + "_rprobe_", ip, historyExtension(g.probeFormat)});
}

}  // namespace vorn
