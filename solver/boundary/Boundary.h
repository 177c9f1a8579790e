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

// ---- Farfield ---------------------------------------------------------------
void bcFarfield(Global& g, Region& reg, Patch& p, int onStart);
// Dummy state of one face: cvb are the five conservative variables of the
// boundary cell, out the five of the dummy cell; n is the outward unit normal.
void bcFarfieldState(double machInf, double alpha, double beta, double pInf, double tInf, double nx, double ny,
                     double nz, double cp, double molarMass, double cb, const double* cvb, double pb, double* out);
void bcFarfieldStatePrecond(double machInf, double alpha, double beta, double pInf, double tInf, double mInfty,
                            double precondCoef, double nx, double ny, double nz, double cp, double molarMass, double cb,
                            const double* cvb, double pb, double* out);

// ---- Inflow and outflow -----------------------------------------------------
void bcInflow(Region& reg, Patch& p, int onStart);
void bcOutflow(Region& reg, Patch& p, int onStart);
void bcInflowState(int type, double p0, double t0, double betaH, double betaV, double dens, double absVel, double press,
                   double nx, double ny, double nz, double cp, double molarMass, double cb, const double* cvb,
                   double* out);
void bcOutflowState(int type, double pe, double nx, double ny, double nz, double cp, double molarMass, double cb,
                    const double* cvb, double pb, double* out);

// ---- Symmetry planes and singular lines -------------------------------------
void bcSymmetry(Region& reg, Patch& p, int onStart);
void bcSymmetryGrad(Region& reg, Patch& p, const VariableSet& set = kFlowVariables);
void bcSingular(Region& reg, Patch& p, int onStart);

// ---- Wall boundaries ----------------------------------------------------------
void bcSlipWall(Region& reg, Patch& p, int onStart);
void bcNoslipWall(Global& g, Region& reg, Patch& p, int onStart);
void bcInjection(Region& reg, Patch& p, int onStart);

}  // namespace vorn
