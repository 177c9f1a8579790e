/*
 * Names a line file by its kind and two-digit entry number, so entry 3 of "_line" puts "_line03"
 * before the stamp.
 */
#include "Format.h"
#include "Post.h"

namespace vorn {

std::string lineFileName(const Global& g, std::string_view kind, int e, int postFormat) {
  return plotFileName(g, std::string(kind) + integerField(e, 2, 2),
                      postFormat == POST_FORMAT_TECPLOT ? ".tec" : ".l2d");
}

}  // namespace vorn
