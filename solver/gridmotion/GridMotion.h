// Grid motion of moving regions: transfinite interpolation of the boundary
// displacements over edges, faces and volume (level 1), grid fluxes of the
// moved faces, matching of displacements across connections and the global
// smoothing. The drivers moveGrid and moveGridGlobal are declared in
// Routines.h.
//
// During a grid-motion step the level-1 xyz of a moving region holds node
// displacements relative to xyzOld (the coordinates at the start of the step)
// from the fetch of the boundary deformation to the end of the volume stage,
// and inside each smoothing iteration; otherwise it holds coordinates.
#pragma once

#include <array>

#include "Global.h"

namespace vorn {

using Vector3 = std::array<double, 3>;
using FaceFlags = std::array<int, 6>;   // block faces 1..6 at [0..5]
using EdgeFlags = std::array<int, 12>;  // block edges 1..12 at [0..11], in the order of the edge stage

// A region whose grid moves: owned by this processor and with movingGrid set.
inline bool isMovingRegion(const Global& g, const Region& reg) { return isOwned(g, reg) && reg.movingGrid != 0; }

// The connection types across which displacements are matched.
inline bool isMatchedConnection(int bcType) { return patchType(bcType).copiesSource; }

// ---- Drivers and their shared steps --------------------------------------------

// Saves the geometry of every level of each moving region (xyz, face vectors,
// volumes into their Old copies, after the volumes and swept volumes of the
// step before have moved back into volNm1 and the sweptOld arrays), computes
// the grid-line lengths, fetches the boundary deformation and runs the edge
// and face stages; moves = 1 when this processor has a moving region.
void prepareGridMotion(Global& g, int& moves);
// Total length of every i, j and k grid line of level 1 (block nodes only).
void computeLineLengths(Region& reg, const RealArray& xyzOld, RealArray& arcLenI, RealArray& arcLenJ,
                        RealArray& arcLenK);
// Matches the displacements across connections, interpolates the volume of
// every moving region (xyz holds coordinates again), refreshes coarse levels
// and dummy nodes and exchanges the dummy nodes across connections.
void interpolateMovingGrids(Global& g);
// Coarse-level nodes and dummy nodes of a region after its level-1 nodes moved.
void refreshRegionNodes(Global& g, Region& reg);
// Face vectors, volumes, cell centres, metric checks and singular-line
// directions of every moving region and of every region at rest whose dummy
// nodes follow a moving neighbour, grid fluxes of the moving regions, then
// with turbulence the wall distances to the moved walls.
void updateMovedGeometry(Global& g);

// ---- Transfinite interpolation ------------------------------------------------------

Vector3 interpolLinear(double s, const Vector3& a, const Vector3& b);
// Two-dimensional transfinite interpolation of one face node from the edge
// values E1..E4 (edges a = a1, a = a2, b = b1, b = b2) and the corners C1..C4,
// with t, v the normalised positions along the edges a = a1 and a = a2 and
// u, w those along b = b1 and b = b2.
Vector3 interpolFaceTfi(double t, double v, double u, double w, const Vector3& e1, const Vector3& e2, const Vector3& e3,
                        const Vector3& e4, const Vector3& c1, const Vector3& c2, const Vector3& c3, const Vector3& c4);
// Edges next to a prescribed face, linear in arc length between their ends;
// rebuilds the edge flags.
void interpolEdgeDeformation(Region& reg, const FaceFlags& faceDeformed, EdgeFlags& edgeDeformed,
                             const RealArray& arcLenI, const RealArray& arcLenJ, const RealArray& arcLenK,
                             const RealArray& xyzOld, RealArray& xyz);
// Faces not prescribed but with a known edge, from their four edges.
void interpolFaceDeformation(Region& reg, const FaceFlags& faceDeformed, const EdgeFlags& edgeDeformed,
                             const RealArray& arcLenI, const RealArray& arcLenJ, const RealArray& arcLenK,
                             const RealArray& xyzOld, RealArray& xyz);
// Interior nodes from the six faces; then adds xyzOld to every block node.
void interpolVolumeDeformation(Global& g, Region& reg, const RealArray& arcLenI, const RealArray& arcLenJ,
                               const RealArray& arcLenK, const RealArray& xyzOld, RealArray& xyz);

// ---- Grid fluxes ----------------------------------------------------------------------

// Volume swept by every face of every level during deltaT, divided by deltaT,
// counted along the face vector; the swept volumes themselves are kept in
// sweptI, sweptJ, sweptK where these exist.
void computeGridFluxes(Region& reg, int nLevels, double deltaT);

// ---- Matching across connections --------------------------------------------------------

// Mode 0 of the matching: each side of a connection takes, component by
// component, the displacement of larger magnitude; mode 1 (smoothing): the
// mean of both sides, nodes held by either side kept at their reference.
void matchConnectionDeformation(Global& g);
// One pass over the matched connection patches of all moving regions in the
// given mode, with the transfer step at the end; in mode 0 the edges and
// faces of the region are interpolated again after every matched patch.
void matchConnectionPass(Global& g, int mode);
void copyConnectionDeformation(Global& g, Region& reg, Region& src, const Patch& p, const Patch& sp, int mode,
                               RealArray& xyz, RealArray& srcXyz);
void sendConnectionDeformation(Global& g, Region& reg, Region& src, Patch& p, const RealArray& xyz);
void receiveConnectionDeformation(Global& g, Region& reg, Region& src, Patch& p, int mode, RealArray& xyz);

// ---- Global smoothing -----------------------------------------------------------------------

// One Jacobi sweep of the distance-weighted Laplacian over all moving regions;
// change receives the sum of the squared changes of the displacements.
void moveGridGlobalIter(Global& g, double& change);
void smoothDeformation(Region& reg, double weight);
// The nodes of patch p take their displacements from xyzWork again.
void resetBoundaryNodes(Region& reg, const Patch& p);

}  // namespace vorn
