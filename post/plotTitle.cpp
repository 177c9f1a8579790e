#include "Format.h"
#include "Post.h"

namespace vorn {

std::string plotTitle(const Global& g) {
  std::string_view cas = g.casename;
  while (!cas.empty() && cas.back() == ' ') cas.remove_suffix(1);
  std::string title = g.flowType == 1 ? fortranFormat("(A,' (time: ',1PE11.5,')')", {cas, g.physTime})
                                      : fortranFormat("(A,' (iteration: ',I6,')')", {cas, g.iter});
  title.pop_back();  // the record's line end
  return title;
}

}  // namespace vorn
