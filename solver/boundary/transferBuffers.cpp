#include "NodeExchange.h"

namespace vorn {

void transferBuffers(Global&, int, int, int) {}

}  // namespace vorn
