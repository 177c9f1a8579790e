// Declarations of the solver routines that its subsystems call across their
// boundaries, grouped by area, and the case-data routines of common/ that go
// with them. Each routine is defined in a source file named like it.
#pragma once

#include "CaseInput.h"
#include "CoarseLevels.h"
#include "DummyCells.h"
#include "GasModel.h"
#include "Global.h"
#include "TurbModel.h"

namespace vorn {

// ---- Solver start-up and run control ---------------------------------------
[[noreturn]] void printUsage(Global& g);
void initFlowSolver(Global& g);
void initUserInput(Global& g);
void readUserInput(Global& g);
void distributeRegions(Global& g);
void checkViscosityModel(Global& g);
void initGrid(Global& g);
void initSolution(Global& g);
void setLimiterConstants(Global& g);
void flowSolver(Global& g, double timeSpan, int nIter);
void endFlowSolver(Global& g);
[[noreturn]] void getBoundaryValues(Region& reg, int flowSwitch, int turbSwitch);
// The boundary displacements of a moving region over the time step deltaT:
// sets the six face flags (1: face prescribed) and leaves in xyz (level 1) the
// displacement of every node of the six block faces. This system's version
// stops the run; test programs link a provider of their own.
void getDeformation(Region& reg, std::array<int, 6>& faceDeformed, double deltaT, RealArray& xyz);
[[noreturn]] void sendBoundaryValues(Region& reg, int flowSwitch, int turbSwitch);

// ---- Multiblock structure, checks, allocation ------------------------------
void findSourceRegions(Global& g);
void checkBcInput(Global& g);
void checkMinimumCells(Global& g);
// Prints a WARNING line (not at verbosity 0) for every pair of connected
// faces whose matched level-1 nodes lie apart (periodic ones after their
// rotation or translation), with the largest gap.
void checkConnectionGaps(Global& g);
void allocateMemory(Global& g);
void singularPatchDirection(Region& reg, int nLevels);

// ---- Grid and solution files, geometry --------------------------------------
void readGrid(Global& g);
void writeGrid(Global& g);
void computeMetrics(Global& g);
void readSolution(Global& g);
void writeSolution(Global& g);
void exchangeDummyNodes(Global& g);
void transferNodeBuffers(Region& reg, int nLevels);

// ---- Run monitoring and history files ---------------------------------------
void findThrustPatches(Global& g, int r);
void openConverFile(Global& g);
void openProbeFile(Global& g);
void openThrustFile(Global& g);
void printConverHeader(Global& g);

// ---- Boundary conditions ------------------------------------------------------
void bcInjectionMassFlux(Global& g, Region& reg);

// ---- Time-integration drivers -------------------------------------------------
void multigrid(Global& g, int nIter);
void timeStepping(Global& g, double timeSpan, int nIter);
void dualMultigrid(Global& g, double timeSpan);
void dualTimeStepping(Global& g, double timeSpan);

// ---- Turbulence model -----------------------------------------------------------
void turbReadBcInputFile(Global& g);
void turbAllocateRegionLevels(Global& g, int r);
void turbAllocateExchangeBuffers(Global& g, int r);
void turbBoundaryConditions(Global& g, int r);
// The eddy viscosity and the turbulence dummy cells of every turbulent region
// from the current flow state: after start-up has read the solution and after
// every steady iteration and explicit time step.
void turbRefreshEddyViscosity(Global& g);
void turbPrintUserInput(Region& reg);
// Where the wall points of the moving regions come from: the wall-coordinates
// file like those of every other region (start-up), or the centres of their
// no-slip wall faces on the grid as it has moved (after a grid motion).
enum class MovingWalls { FromFile, FromGrid };
void turbWallDistance(Global& g, MovingWalls movingWalls = MovingWalls::FromFile);
void turbHybridMultistage(Global& g);
// Turbulence boundary conditions of every turbulent region, then the
// completion of its dummy cells (with the coupling entry points of external
// regions); after every stage of the iteration and after grid sequencing.
void turbRefreshDummyCells(Global& g);

// ---- Grid motion ------------------------------------------------------------------
void moveGrid(Global& g);
void moveGridGlobal(Global& g);
// After the grid motion of a dual-time step: the grid fluxes of the moving
// regions from the swept volumes of this step and the one before, consistent
// with the second-order physical-time term.
void dualTimeGridFluxes(Global& g);

}  // namespace vorn
