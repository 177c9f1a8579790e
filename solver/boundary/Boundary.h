// Boundary conditions and region coupling: the refill of the dummy cells of a
// region level after every change of its flow state, by patch type, from
// connected regions (also periodic), along patch edges and at block edges and
// corners, and the packing and unpacking of exchange buffers for regions on
// other processors.
//
// onStart is 1 when the region's curLevel is the finest level in use
// (startLevel); the routines that set dummy cells hand it to
// dependentVariables as its viscosity switch, in one pass over the cells they
// set after setting them.
#pragma once

#include "Global.h"
#include "VariableSet.h"
#include "WallBc.h"  // the wall conditions bcSlipWall, bcNoslipWall, bcInjection

namespace vorn {

// What a routine that sets edge and corner dummy cells does with their
// dependent variables: refresh them itself, or leave them to its caller,
// which refreshes every edge and corner cell once after the last such step.
enum class EdgeDeps { Refresh, Leave };

// The routines of connections, exchange and completion work on a variable
// set: the flow's unless another is given (the turbulence model's).

// ---- Dispatch and completion ----------------------------------------------
// All take the number of one region and work on its current level.
void boundaryConditions(Global& g, int r);
// The condition of a patch along the block edges it reaches, for one variable
// set (the flow's bcPatchEdges, the turbulence model's turbBcPatchEdges).
using EdgeStripRoutine = void (*)(Global& g, Region& reg, Patch& p, int onStart, EdgeDeps deps);
void completeDummyCells(Global& g, int r, const VariableSet& set, EdgeStripRoutine strips);
// The flow's, with bcPatchEdges.
void completeDummyCells(Global& g, int r);
void sendDummyCells(Global& g, int r, const VariableSet& set = kFlowVariables);
void exchangeGradients(Global& g, int r, const VariableSet& set = kFlowVariables);
void sendGradients(Global& g, int r, const VariableSet& set = kFlowVariables);
void receiveGradients(Global& g, int r, const VariableSet& set = kFlowVariables);
// A routine of one region, given by its number.
using RegionRoutine = void (*)(Global& g, int r);
// Refill of the dummy cells of set in every owned region that holds it, after
// its values changed: conditions(g, r) in every such region, then
// completion(g, r) in each, with the coupling interface for external regions,
// then the messages to other processors.
void refreshDummies(Global& g, const VariableSet& set, RegionRoutine conditions, RegionRoutine completion);
// The flow's refill of the dummy cells of all owned regions after a change of
// their state (and at start-up, before anything reads them): boundary
// conditions of every region, then the completion of each, with the coupling
// interface for external regions.
void refreshDummyCells(Global& g);
// The gradients of set in every owned region for which hasGradients holds,
// computed by compute and completed in the dummy cells of connections and of
// regions on other processors.
void gradientsWithDummies(Global& g, const VariableSet& set, bool (*hasGradients)(const Region& reg),
                          void (*compute)(Global& g, Region& reg));
// Moves packed buffers between processors: (0,0) cell values, (0,1)
// gradients, (1,0) grid nodes. With one processor there is nothing to move.
void transferBuffers(Global& g, int r, int nodeSwitch, int gradSwitch, const VariableSet& set = kFlowVariables);

// ---- Connections whose source region is on this processor -----------------
void copyConnectionCells(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp,
                         const VariableSet& set = kFlowVariables);
void copyConnectionGradients(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp,
                             const VariableSet& set = kFlowVariables);
void bcConnect40(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp);
void bcConnect50(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp);

// ---- Exchange buffers for regions on other processors ----------------------
// Senders: reg owns the source cells, srcReg the dummy cells to be filled.
void sendPatchCells(Global& g, Region& reg, Region& srcReg, Patch& p, const VariableSet& set = kFlowVariables);
void sendPatchGradients(Global& g, Region& reg, Region& srcReg, Patch& p, const VariableSet& set = kFlowVariables);
void sendConnect40(Global& g);
void sendConnect50(Global& g);
// Receivers: reg owns the dummy cells, srcReg the source cells.
void receivePatchCells(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp,
                       const VariableSet& set = kFlowVariables);
void receivePatchGradients(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp,
                           const VariableSet& set = kFlowVariables);
void sendEdgeCornerCells(Global& g, int r, const VariableSet& set = kFlowVariables);
void receiveEdgeCornerCells(Global& g, int r, EdgeDeps deps = EdgeDeps::Refresh,
                            const VariableSet& set = kFlowVariables);

// ---- Block edges and corners ------------------------------------------------
void averageEdgeCells(Region& reg, int onStart, EdgeDeps deps = EdgeDeps::Refresh,
                      const VariableSet& set = kFlowVariables);
void copyEdgeCornerCells(Global& g, int r, EdgeDeps deps = EdgeDeps::Refresh, const VariableSet& set = kFlowVariables);
// Strips along the borders of a wall-type patch (types 60, 70, 90, 100).
void bcPatchEdges(Region& reg, Patch& p, int bcType, double deltaT, int onStart, EdgeDeps deps = EdgeDeps::Refresh);

// ---- Farfield, inflow and outflow ------------------------------------------
// The dummy state of one face of these conditions is formed from the
// boundary cell behind the face: its outward unit normal (nx, ny, nz), the
// cell's gas properties, speed of sound c, conservative variables cv (five)
// and pressure p. Every ...State routine writes the five conservative
// variables of the dummy cell to out.
struct InteriorState {
  double nx = 0.0, ny = 0.0, nz = 0.0;
  double cp = 0.0, molarMass = 0.0;
  double c = 0.0;
  const double* cv = nullptr;
  double p = 0.0;
};

// Free stream of a farfield face ("# BC_FARF"): Mach number, the two flow
// angles alpha and beta [rad], pressure [Pa] and temperature [K].
struct FarfieldValues {
  double mach = 0.0, alpha = 0.0, beta = 0.0, p = 0.0, t = 0.0;
};

// The free stream of a farfield face in the gas of its boundary cell: gas
// constant, ratio of specific heats, density, speed and velocity.
struct FreeStream {
  double r = 0.0, gamma = 0.0, rho = 0.0, q = 0.0, u = 0.0, v = 0.0, w = 0.0;
};
FreeStream farfieldFreeStream(const FarfieldValues& inf, double cp, double molarMass);

// The share of the leaving state in the dummy state of a far-field face whose
// boundary cell has the velocity qn along the outward normal (positive
// leaving) and the speed of sound c, at a free stream of Mach number
// machInf: 0 where the flow enters, 1 where it leaves; at a subsonic free
// stream the two blended where |qn| < 0.005 c, 0.5 + band qn / (qn^2 +
// band^2) with band = 0.005 c, half of each at qn = 0. The flow's state and
// the turbulence variable of the face both take it.
double farfieldLeavingWeight(double machInf, double qn, double c);
// The velocity along the unit normal n of the cell with conservative
// variables cv.
inline double normalVelocity(const double* cv, const double* n) {
  const double rho = cv[0];
  const double u = cv[1] / rho, v = cv[2] / rho, w = cv[3] / rho;
  return u * n[0] + v * n[1] + w * n[2];
}

void bcFarfield(Global& g, Region& reg, Patch& p, int onStart);
void bcFarfieldState(const FarfieldValues& inf, const InteriorState& b, double* out);
// The same with the impedance of the low-Mach preconditioned system
// (coefficient precondCoef, reference Mach number mInfty, lower bound urMin2
// of the reference speed squared).
void bcFarfieldStatePrecond(const FarfieldValues& inf, double precondCoef, double mInfty, double urMin2,
                            const InteriorState& b, double* out);
// Both with the free stream given (farfieldFreeStream of inf and b's gas).
void bcFarfieldState(const FarfieldValues& inf, const FreeStream& fs, const InteriorState& b, double* out);
void bcFarfieldStatePrecond(const FarfieldValues& inf, const FreeStream& fs, double precondCoef, double mInfty,
                            double urMin2, const InteriorState& b, double* out);

// Values of an inflow face ("# BC_INFLOW"): the switch type (0 prescribed
// state, 1 total pressure and temperature, 2 either, by the Mach number of
// the boundary cell), total pressure p0 [Pa] and temperature t0 [K], the flow
// angles betaH and betaV [rad], and the state of the supersonic branch.
struct InflowValues {
  int type = 0;
  double p0 = 0.0, t0 = 0.0;
  double betaH = 0.0, betaV = 0.0;
  double dens = 0.0, absVel = 0.0, press = 0.0;
};

void bcInflow(Region& reg, Patch& p, int onStart);
void bcOutflow(Region& reg, Patch& p, int onStart);
void bcInflowState(const InflowValues& in, const InteriorState& b, double* out);
// type: the outflow switch (0 extrapolated, 1 static pressure pe, 2 either,
// by the Mach number of the boundary cell).
void bcOutflowState(int type, double pe, const InteriorState& b, double* out);

// ---- Symmetry planes and singular lines -------------------------------------
void bcSymmetry(Region& reg, Patch& p, int onStart);
void bcSymmetryGrad(Region& reg, Patch& p, const VariableSet& set = kFlowVariables);
void bcSingular(Region& reg, Patch& p, int onStart);

}  // namespace vorn
