/*
 * Stops the run with an out-of-range error naming the bad quantity and the physical time if
 * unsteady, else the iteration.
 */
#include "Format.h"
#include "ModError.h"
#include "Monitor.h"

namespace vorn {

void historyValueStop(const Global& g, const std::string& what) {
  const std::string where = g.flowType == FLOW_UNSTEADY ? formatField("(A,1PE12.5)", {", time=", g.physTime})
                                                        : formatField("(A,I8)", {", iteration=", g.iter});
  errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, what + where);
}

}  // namespace vorn
