/*
 * Supplies the grid-motion tests with moving regions and with the displacements that drive them. A
 * test stores a function in the global deformation; getDeformation passes each call on to it, so
 * it must be set before any code that asks for displacements runs. movingBlockCase builds the
 * regions, and displacement reads back how far a node has moved.
 */
#include "MotionCases.h"

#include <gtest/gtest.h>

#include "IndexHelpers.h"
#include "Routines.h"
#include "StartUp.h"

namespace vorn {

namespace test {

Deformation deformation;

Deformation boundaryDisplacement(const std::array<int, 6>& faces, NodeDisplacement disp) {
  return [faces, disp](Region& reg, std::array<int, 6>& faceDeformed, double deltaT, RealArray& xyz) {
    faceDeformed = faces;
    const Box b = nodeRange(reg, 1);
    const Strides s = nodeStrides(reg, 1);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          // A node on an edge or corner is still visited once; with 3 nodes per direction, 26 of
          // 27 are written and the inner entry of xyz keeps the caller's value.
          const bool onFace = i == b.ibeg || i == b.iend || j == b.jbeg || j == b.jend || k == b.kbeg || k == b.kend;
          if (!onFace) continue;
          const std::array<double, 3> d = disp(reg, i, j, k, deltaT);
          for (int c = 0; c < 3; ++c) xyz(c + 1, linearIndex(i, j, k, s)) = d[static_cast<std::size_t>(c)];
        }
  };
}

Global movingBlockCase(const CutBlock& cb, const NodeMap& blockNodes, int gridMotionType,
                       const std::function<void(Global&)>& setPatches) {
  Global g = cutBlockCase(cb);
  if (setPatches) setPatches(g);
  g.flowType = 1;
  g.gridMotionType = gridMotionType;
  g.gridMotionNiter = 30;
  g.gridMotionWeight = 2.0;
  int m = 0;
  for (Region& reg : g.regions) {
    reg.movingGrid = 1;
    for (Level& l : reg.level) l.gridSpeedFlag = 1;
    const Level& l1 = levelOf(reg, 1);
    m = std::max({m, l1.icells, l1.jcells, l1.kcells});
  }
  // The largest cell count over all regions and directions sizes the buffers: 8 x 4 x 4 cells give
  // m = 14 and work1Size = 196.
  m += 6;
  g.work1Size = m * m;
  g.work2Size1 = g.work2Size2 = m;
  for (int r = 1; r <= g.nRegions; ++r) allocateRegionLevels(g, r);
  allocateGlobalBuffers(g);
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    auto node = [&](int i, int j, int k) {
      // Regions evaluate the map at block indices, so nodes shared at a cut get identical
      // coordinates.
      const Ijk b = cb.blockNode(r, 1, {i, j, k});
      return blockNodes(b[0], b[1], b[2]);
    };
    setNodes(reg, 1, node, DummyNodes::Copies);
    coarsenGridNodes(reg, g.nLevels);
    copyDummyNodes(reg, g.nLevels);
  }
  // Needs the nodes of all regions, hence after the loop.
  exchangeDummyNodes(g);
  computeMetrics(g);
  return g;
}

Vec3 displacement(const Region& reg, int i, int j, int k) {
  const Level& l1 = levelOf(reg, 1);
  const int n = nodeIndex(reg, 1, i, j, k);
  return {l1.xyz(1, n) - l1.xyzOld(1, n), l1.xyz(2, n) - l1.xyzOld(2, n), l1.xyz(3, n) - l1.xyzOld(3, n)};
}

}  // namespace test

void getDeformation(Region& reg, std::array<int, 6>& faceDeformed, double deltaT, RealArray& xyz) {
  if (!test::deformation) {
    // Records a failure without throwing; faceDeformed and xyz stay untouched.
    ADD_FAILURE() << "getDeformation called without a provider";
    return;
  }
  test::deformation(reg, faceDeformed, deltaT, xyz);
}

}  // namespace vorn
