/*
 * Builds a plot file name from infix, underscore, stamp and suffix, where the stamp is the
 * physical time in unsteady flow and the iteration otherwise.
 */
#include "FileNames.h"
#include "Post.h"

namespace vorn {

std::string plotFileName(const Global& g, std::string_view infix, std::string_view suffix) {
  const std::string stamp = g.flowType == FLOW_UNSTEADY ? timeStamp(g.physTime) : iterationStamp(g.iter);
  return caseFileName(g, "", std::string(infix) + "_" + stamp + std::string(suffix));
}

}  // namespace vorn
