/*
 * Copies field by field, so anything else in dst keeps its value; the trial cuts in cutPosition
 * renumber srcRegion after this copy.
 */
#include "SplitTools.h"

namespace vorn {

void copyPatch(const Patch& src, Patch& dst) {
  dst.bcType = src.bcType;
  dst.face = src.face;
  dst.beg1 = src.beg1;
  dst.end1 = src.end1;
  dst.beg2 = src.beg2;
  dst.end2 = src.end2;
  dst.srcRegion = src.srcRegion;
  dst.srcFace = src.srcFace;
  dst.srcBeg1 = src.srcBeg1;
  dst.srcEnd1 = src.srcEnd1;
  dst.srcBeg2 = src.srcBeg2;
  dst.srcEnd2 = src.srcEnd2;
  dst.aligned = src.aligned;
  dst.angle = src.angle;
}

}  // namespace vorn
