#include "FileNames.h"
#include "Post.h"

namespace vorn {

std::string plotFileName(const Global& g, std::string_view suffix) {
  std::string_view cas = g.casename;
  while (!cas.empty() && cas.back() == ' ') cas.remove_suffix(1);
  std::string name(cas);
  name += '_';
  name += g.flowType == 1 ? timeStamp(g.physTime) : iterationStamp(g.iter);
  name += suffix;
  return name;
}

}  // namespace vorn
