#include "GridMotion.h"

namespace vorn {

void matchConnectionDeformation(Global& g) {
  // Twice: a displacement taken over in the first pass can spread through the
  // edges and faces of its region to further connections in the second.
  matchConnectionPass(g, 0);
  matchConnectionPass(g, 0);
}

}  // namespace vorn
