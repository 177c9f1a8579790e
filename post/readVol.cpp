#include "Post.h"
#include "readInputUtil.h"

namespace vorn {

// A VOLUME block has no key of use, only its REGION line.
void readVol(Global& g, InputFile& f, VolumeEntry& entry) {
  constexpr std::string_view keys[] = {"NONE"};
  double values[1] = {};
  int found[1] = {};
  readSectionRegionValues(g, f, 1, keys, values, entry.regionBeg, entry.regionEnd, found);
}

}  // namespace vorn
