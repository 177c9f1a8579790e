// Declarations of the routines that the programs' subsystems call across
// their boundaries, grouped by area. Each routine is defined in a source file
// named like it.
#pragma once

#include "Global.h"

namespace vorn {

// ---- Case data: topology, user input, boundary input, coarse levels --------
void readRegionTopology(Global& g);
void setDefaults(Global& g);
void readInputFile(Global& g);
void deriveSettings(Global& g);
void readBcInputFile(Global& g);
void coarsenLevels(Global& g);
void coarsenGridNodes(Region& reg, int nLevels);
void copyDummyNodes(Region& reg, int nLevels);
void printUserInput(Global& g);
void setStageCoefficients(Region& reg, int& nStages, int timedis);

// ---- Gas model -------------------------------------------------------------
// Gas properties (gasFlag 1), thermodynamic variables and, in Navier-Stokes
// regions with viscFlag 1, laminar viscosity and conductivity of the cells
// first..last of the region's current level.
void dependentVariables(Region& reg, int first, int last, int gasFlag, int viscFlag);

// ---- Dummy-cell fillers: each dummy layer takes the value of the adjacent ---
// ---- boundary cell (arrays of several values per cell, or one value) -------
void fillDummyFaces(Region& reg, int lev, RealArray& a);
void fillDummyFacesBc(Region& reg, int lev, RealArray& a);
void fillDummyEdges(Region& reg, int lev, RealArray& a);
void fillDummyCorners(Region& reg, int lev, RealArray& a);
void fillDummyFacesBcScalar(Region& reg, int lev, RealArray& a);
void fillDummyEdgesScalar(Region& reg, int lev, RealArray& a);
void fillDummyCornersScalar(Region& reg, int lev, RealArray& a);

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
[[noreturn]] void getDeformation(Region& reg);
[[noreturn]] void sendBoundaryValues(Region& reg, int flowSwitch, int turbSwitch);

// ---- Multiblock structure, checks, allocation ------------------------------
void findSourcePatches(Global& g);
void findSourceRegions(Global& g);
void checkBcInput(Global& g);
void checkRegionFaces(Global& g);
void checkMinimumCells(Global& g);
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
void turbDeriveSettings(Global& g);
void turbReadBcInputFile(Global& g);
void turbAllocateRegionLevels(Global& g, int r);
void turbAllocateExchangeBuffers(Global& g, int r);
void turbEddyViscosity(Region& reg, int first, int last);
void turbBoundaryConditions(Global& g, int r);
void turbPrintUserInput(Region& reg);
void turbWallDistance(Global& g);
void turbHybridMultistage(Global& g);
void turbRefineGridLevel(Global& g);
// Time levels of the turbulence variables under dual time stepping.
void turbStoreTimeLevel(Global& g, int index);
void turbUnsteadySource(Global& g, Region& reg);
void turbShiftTimeLevels(Region& reg);

// ---- Grid motion ------------------------------------------------------------------
void moveGrid(Global& g);
void moveGridGlobal(Global& g);
void turbBcNoslipWall(Region& reg, Patch& patch);

}  // namespace vorn
