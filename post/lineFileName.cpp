#include "Format.h"
#include "Post.h"

namespace vorn {

std::string lineFileName(const Global& g, std::string_view kind, int e, std::string_view suffix) {
  return plotFileName(g, std::string(kind) + integerField(e, 2, 2), suffix);
}

}  // namespace vorn
