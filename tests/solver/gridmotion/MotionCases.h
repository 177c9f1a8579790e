// The grid-motion test programs: their deformation provider (getDeformation
// hands each call to the function a test installs here) and cases of moving
// regions set up as the solver's start-up does.
#pragma once

#include <array>
#include <functional>

#include "CaseBuilder.h"
#include "Global.h"

namespace vorn::test {

using Deformation = std::function<void(Region& reg, std::array<int, 6>& faceDeformed, double deltaT, RealArray& xyz)>;

// The provider of the running test; empty: getDeformation fails the test.
extern Deformation deformation;

// Displacement of node (i, j, k) of a region (level-1 indices) over a step.
using NodeDisplacement = std::function<std::array<double, 3>(const Region& reg, int i, int j, int k, double deltaT)>;

// A provider that prescribes the faces flagged in faces (block faces 1..6 at
// [0..5]) and writes disp on every node of the six block faces, prescribed
// or not.
Deformation boundaryDisplacement(const std::array<int, 6>& faces, NodeDisplacement disp);

// A cut block all of whose regions move, as in an unsteady run with the
// grid-motion scheme gridMotionType: arrays allocated by the solver's
// allocation, level-1 nodes from the map of block node indices, coarse levels
// and dummy nodes completed as at start-up, geometry computed.
// setPatches, when given, changes the patches of the cut block before
// anything is allocated.
Global movingBlockCase(const CutBlock& cb, const NodeMap& blockNodes, int gridMotionType = 0,
                       const std::function<void(Global&)>& setPatches = {});

// Displacement xyz - xyzOld of level-1 node (i, j, k).
Vec3 displacement(const Region& reg, int i, int j, int k);

}  // namespace vorn::test
