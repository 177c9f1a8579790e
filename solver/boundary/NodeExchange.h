// Dummy nodes behind connection patches: the partner region's grid continued
// into the dummy layers (exchangeDummyNodes and transferNodeBuffers are
// declared in Routines.h).
#pragma once

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn {

// Stops with error 511 when a connection patch of an owned region has an
// inactive source region; then the node-buffer transfer of every owned region.
void checkSourceRegions(Global& g);

// Level-1 dummy nodes behind the connection patch p of reg from the source
// region src (on this processor) and its level-1 patch sp.
void copyConnectionNodes(Global& g, Region& reg, Region& src, const Patch& p, const Patch& sp);

// Index map of the nodes of connection patch p of reg (level 1) onto its
// source patch sp of src: each face node lands on the coinciding source node,
// and a node l layers outside p on the source node l layers inside sp. The
// orientation of a source range of one cell is decided from the coordinates
// xyz and srcXyz.
PatchTransform connectionNodeTransform(const Region& reg, const Region& src, const Patch& p, const Patch& sp,
                                       const RealArray& xyz, const RealArray& srcXyz);

// Copies the dummy nodes behind patch number p to levels 2..nLevels, each
// coarse layer from the fine layer of the same depth.
void coarsenDummyNodes(Region& reg, int nLevels, int p);

// Node messages of a connection whose partner is on another processor.
void sendPatchNodes(Global& g, Region& reg, Region& src, Patch& p);
void receivePatchNodes(Global& g, Region& reg, Region& src, Patch& p);

}  // namespace vorn
