#include "Format.h"
#include "Post.h"
#include "Text.h"

namespace vorn {

// The iteration takes six columns (I6) and, where I6 would print asterisks
// (beyond 999999), its plain digits, as the iteration stamp of the file name
// does.
std::string plotTitle(const Global& g) {
  const std::string_view cas = trimTrailingBlanks(g.casename);
  if (g.flowType == FLOW_UNSTEADY) return formatField("(A,' (time: ',1PE11.5,')')", {cas, g.physTime});
  return std::string(cas) + " (iteration: " + iterationField(g.iter) + ")";
}

}  // namespace vorn
