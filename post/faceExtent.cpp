/*
 * Drops the constant direction of a box and returns the ranges of the other two, testing i first,
 * then j, and taking k otherwise.
 */
#include "Post.h"

namespace vorn {

FaceExtent faceExtent(const Box& box) {
  if (box.ibeg == box.iend) return {box.jbeg, box.jend, box.kbeg, box.kend};
  if (box.jbeg == box.jend) return {box.ibeg, box.iend, box.kbeg, box.kend};
  return {box.ibeg, box.iend, box.jbeg, box.jend};
}

}  // namespace vorn
