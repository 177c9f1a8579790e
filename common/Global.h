// Case records: the one Global record of a run and the Region, Level and Patch
// records that hang from it. Plain data; every routine reads and writes the
// fields directly. Arrays use the Fortran-style index ranges of Array.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "Array.h"
#include "PatchTypes.h"

namespace vorn {

// File-format switches.
constexpr int DATA_FORMAT_ASCII = 0;
constexpr int DATA_FORMAT_BINARY = 1;
constexpr int PLOT_FORMAT_TECPLOT = 2;
constexpr int PLOT_FORMAT_LUMO2D = 3;
constexpr int POST_FORMAT_LUMO = 1;
constexpr int POST_FORMAT_TECPLOT = 2;
constexpr int POST_TYPE_GRID = 1;
constexpr int POST_TYPE_GRID_SOLUTION = 2;

// Codes of the integer settings. The fields stay plain ints, as the input
// readers convert the numbers of the files into them and the solution and
// listing writers print them; the code compares them with these names.

// Region::flowModel: the equations solved in the region.
enum FlowModel : int { FLOW_EULER = 0, FLOW_NAVIER_STOKES = 1 };
// Region::discr: the spatial scheme.
enum Scheme : int { SCHEME_CENTRAL = 0, SCHEME_UPWIND = 1 };
// Region::order: the order of the upwind scheme.
enum SchemeOrder : int { ORDER_FIRST = 1, ORDER_SECOND = 2 };
// Region::pswitch: the pressure sensor of the central scheme (any value but
// the standard one selects the mixed TVD and standard sensor).
enum PressureSwitch : int { PSWITCH_STANDARD = 0, PSWITCH_MIXED = 1 };
// Region::viscModel: the laminar viscosity law.
enum ViscModel : int { VISC_SUTHERLAND = 0, VISC_FIXED = 1, VISC_ANTIBES = 2 };
// Region::turbModel: the turbulence model.
enum TurbModel : int { TURB_NONE = 1, TURB_SPALART_ALLMARAS = 2 };
// Global::flowType: steady or time-accurate flow.
enum FlowType : int { FLOW_STEADY = 0, FLOW_UNSTEADY = 1 };
// Global::solverType: how unsteady flow is advanced.
enum SolverType : int { SOLVER_EXPLICIT = 1, SOLVER_DUAL_TIME = 2 };
// Global::timedis: the multistage scheme.
enum TimeScheme : int { TIMEDIS_HYBRID = 1, TIMEDIS_RUNGE_KUTTA = 2 };
// Global::mgCycle: the multigrid cycle.
enum MgCycle : int { MG_NONE = 0, MG_V_CYCLE = 1, MG_W_CYCLE = 2 };
// Global::forcesType: the wall forces summed.
enum ForcesType : int { FORCES_NONE = 0, FORCES_PRESSURE = 1, FORCES_PRESSURE_VISCOUS = 2 };
// Global::thrustType: the thrust evaluated.
enum ThrustType : int { THRUST_NONE = 0, THRUST_MOMENTUM = 1, THRUST_MOMENTUM_PRESSURE = 2 };
// Global::thrustPlane: the axis normal to the thrust plane (also the
// coordinate component it cuts).
enum ThrustPlane : int { THRUST_PLANE_X = 1, THRUST_PLANE_Y = 2, THRUST_PLANE_Z = 3 };
// Global::gridMotionType: the grid-motion scheme.
enum GridMotionType : int { GRID_MOTION_LOCAL = 0, GRID_MOTION_GLOBAL = 1 };
// Global::accelType: body-acceleration source terms.
enum AccelType : int { ACCEL_OFF = 0, ACCEL_ON = 1 };
// Global::verbLevel: what vnsolv prints besides errors and the run time.
enum Verbosity : int { VERBOSITY_QUIET = 0, VERBOSITY_PROGRESS = 1, VERBOSITY_LISTING = 2 };

constexpr int NO_SOURCE = -999999;   // edge/corner dummy cell without a source
constexpr int NOT_CONNECTED = -999;  // source fields of non-connection patches
constexpr int MAX_LEVELS = 6;
constexpr double UNIVERSAL_GAS_CONSTANT = 8314.3;

struct SourceCell {
  int rotate = 0;
  int srcRegion = NO_SOURCE;
  int srcCell = NO_SOURCE;
  double angle = 0.0;
};

struct EdgeSource {
  int found = 0;
  std::vector<SourceCell> src;  // entries 1..n stored at src[0..n-1]; box walked i fastest, then j, k
};

struct RegionExchange {
  int nCells = 0;
  int msgId = 0;
  int turbMsgId = 0;
  RealArray buf;
  RealArray turbBuf;
};

// What a time-integration driver keeps over its run, all zero before its
// first call.
struct DriverState {
  int runCount = 0;  // iterations or physical steps done by this driver
  // Steady drivers: the lowest density residual of the run on the finest
  // level and its iteration (0: none yet).
  double lowestResidual = 0.0;
  int lowestIter = 0;
  // Dual time stepping: the physical steps of the run whose inner iterations
  // ended at maxSubIter above the tolerance, and the largest ratio of the
  // density change to its first value among them.
  int unconvergedSteps = 0;
  double worstInnerRatio = 0.0;
  double nextPrintTime = 0.0, nextSaveTime = 0.0, nextProbeTime = 0.0, nextThrustTime = 0.0;
};

// The history files of a vnsolv run; a null handle is a closed file.
struct HistoryFiles {
  std::FILE* conver = nullptr;
  std::FILE* thrust = nullptr;
  std::vector<std::FILE*> probe;  // probe i at probe[i-1]
};

struct Patch {
  int bcType = 0;
  int external = 0;
  int srcRegion = NOT_CONNECTED;
  int srcPatch = NOT_CONNECTED;
  int face = 0;
  int beg1 = 0, end1 = 0, beg2 = 0, end2 = 0;
  int singularDir = 0;
  int srcFace = NOT_CONNECTED;
  int srcBeg1 = NOT_CONNECTED, srcEnd1 = NOT_CONNECTED, srcBeg2 = NOT_CONNECTED, srcEnd2 = NOT_CONNECTED;
  int aligned = 1;
  int compForce = 0;
  int thrust = 0;
  double angle = 0.0;
  std::array<double, 3> srcDir1{};  // source edge directions (connections to other processors)
  std::array<double, 3> srcDir2{};

  // Exchange buffers of a connection to another processor (unused with one processor).
  int nSend = 0, nRecv = 0, msgId = 0;
  RealArray sendBuf, recvBuf;

  // Flow boundary data.
  int distrib = 0;
  int nBcVar = 0;
  int nBcSwitch = 0;
  int bcDefined = 0;
  IntArray bcSwitch;   // (1:nBcSwitch)
  RealArray bcValues;  // (1:nBcVar, face columns)
  double maxChange = 0.0;

  // Turbulence boundary data and buffers.
  int turbDistrib = 0;
  int nTurbBcVar = 0;
  int nTurbBcSwitch = 0;
  int turbBcDefined = 0;
  IntArray turbBcSwitch;
  RealArray turbBcValues;
  int turbNSend = 0, turbNRecv = 0, turbMsgId = 0;
  RealArray turbSendBuf, turbRecvBuf;
};

// Index ranges of the arrays, noted after each field. (Cd): one value per
// cell of the level, dummy layers included, at the linear cell index
// i + (j-1) di + (k-1) dij with i, j, k over 1-nd..n+nd (nd = the region's
// dumcells, di and dij the line length and plane size with the dummy
// layers). (Nd): the same for the nodes, i, j, k over 1-nd..n+nd+1. The
// index helpers (IndexHelpers.h) give both ranges and strides. (1:5, Cd):
// five components per cell, the component varying fastest.
struct Level {
  int icells = 0, jcells = 0, kcells = 0;

  // Geometry.
  RealArray xyz;                 // (1:3, Nd)
  RealArray si, sj, sk;          // (1:3, Nd)
  RealArray vol;                 // (Cd)
  RealArray xyzCentre;           // (1:3, Cd)
  RealArray gridSpeedI, gridSpeedJ, gridSpeedK;  // (Nd) moving, (0:1) static
  int gridSpeedFlag = 0;
  // Upwind second order: the cube of the width of each face's two cells
  // across it, (0.5 (vol + vol of the lower neighbour) / |S|)^3, of the faces
  // of each direction (faces like si), the volume factor of the limiter
  // thresholds; allocated only for that scheme.
  RealArray limVolI, limVolJ, limVolK;  // (Nd)
  // Upwind second order: the averaged convective flux of the i, j and k face
  // below each cell (indexed by that cell), formed by the dissipation from its
  // face states and taken by the fluxes of the same state that follow it;
  // held while faceFluxesHeld; allocated for that scheme without preconditioning.
  RealArray faceFluxI, faceFluxJ, faceFluxK;  // (1:5, Cd)
  bool faceFluxesHeld = false;
  // Upwind scheme without preconditioning: the unit normal and the area of
  // each face (faces like si), max(|S|, 1e-20) and S over it, for the Roe
  // dissipation.
  RealArray faceNormalI, faceNormalJ, faceNormalK;  // (1:4, Nd)
  // Viscous flow: the unit vector from the lower to the higher cell centre
  // of each face and the reciprocal of their distance (faces like si), the
  // direction and length of the normal derivative at the face.
  RealArray centreDerivI, centreDerivJ, centreDerivK;  // (1:4, Nd)
  // Viscous flow: the same for each face on the block boundary (faces 1..6)
  // taken from its boundary cell to that cell's mirror image in the face, the
  // normal derivative where the dummy cell holds the mirrored state.
  std::array<RealArray, 6> mirrorDeriv;  // (1:4, in-face cells of the face)

  // Grid motion.
  RealArray xyzOld, siOld, sjOld, skOld;  // (1:3, Nd)
  RealArray volOld;                       // (Cd)
  RealArray arcLenI, arcLenJ, arcLenK;    // 2-D over interior node ranges
  RealArray xyzWork;                      // (1:3, Nd)
  std::array<int, 6> faceDeformed{};
  std::array<int, 12> edgeDeformed{};
  // The step before: the volumes at its start, and the volume every face
  // swept in the last motion and in the one before it (faces like gridSpeedI).
  RealArray volNm1;                           // (Cd)
  RealArray sweptI, sweptJ, sweptK;           // (Nd)
  RealArray sweptOldI, sweptOldJ, sweptOldK;  // (Nd)
  int gridMoves = 0;                          // motions of the level in this process

  // Flow.
  int nDv = 6;
  int nTv = 0;
  int nGas = 2;
  int nGrad = 0;
  std::array<int, 2> gasPerCell{};
  int tvViscIndex = 1;
  int tvCondIndex = 2;
  double prlam = 0.0, prturb = 0.0, scnlam = 0.0, scnturb = 0.0;
  RealArray cv, cvOld;   // (1:5, Cd)
  RealArray dv;          // (1:nDv, Cd)
  RealArray tv;          // (1:nTv, Cd)
  RealArray gasProps;    // (1:nGas, 0:1)
  RealArray rhs, diss;   // (1:5, Cd)
  RealArray grad;        // (1:nGrad, Cd)
  RealArray srad;        // (1:3, Cd)
  RealArray tstep;       // (Cd)
  RealArray smoothCoef;  // (1:3, Cd)

  // Multigrid.
  RealArray rhsRestricted, forcing;  // (1:5, Cd)
  RealArray cvTransferred;           // (1:5, Cd) coarse levels: the state of the latest transfer

  // Unsteady flow.
  RealArray cvn, cvnm1, cvnm2, timeSource, rhsSum;  // (1:5, Cd)

  // Turbulence.
  int nTurbEq = 0;
  int nTurbGrad = 0;
  RealArray turbVar, turbVarOld, turbVarN, turbVarNm1, turbVarNm2;
  RealArray turbRhs, turbDiss, turbJac, turbGrad, wallDist, turbTimeSource;

  std::vector<Patch> patch;  // patches 1..nPatches at patch[0..nPatches-1]; use patchOf()

  std::array<EdgeSource, 12> edge;   // block edges 1..12 at edge[0..11]
  std::array<EdgeSource, 8> corner;  // block corners 1..8 at corner[0..7]
  std::vector<RegionExchange> sendList, recvList;  // (1:nRegions) when used
};

struct Region {
  int localIndex = 0;
  int active = 0;
  int proc = 0;
  int id = 0;
  int dumcells = 2;
  int nPatches = 0;
  int nWallPoints = 0;
  int curLevel = 1;
  int stage = 0;
  int movingGrid = 0;
  int external = 0;
  int flowModel = 0;
  int discr = 0;
  int order = 0;
  int pswitch = 0;
  std::array<int, 5> dissStage{};
  double cfl = 0.0;
  double smoocf = 0.0;
  double k2 = 0.0;
  double k4 = 0.0;
  double pswOmega = 0.0;
  double limfac = 0.0;
  double entropy = 0.0;
  std::array<double, 5> alpha{};
  // Stage coefficients of the hybrid step on the finest level in use: alpha,
  // but in multigrid cycles (steady, or the inner cycles of dual time
  // stepping) of the central scheme the upwind set: without residual
  // smoothing scaled to a step of CFL 2.4 at most, with it unscaled where
  // CFL / sqrt(1 + 4 smoocf) is 2.4 at most (setStageCoefficients).
  std::array<double, 5> alphaFinest{};
  // The CFL number of that step: cfl, or with the upwind set min(cfl, 2.4).
  double cflFinest = 0.0;
  std::array<double, 5> rkWeight{};
  std::array<double, 5> rkFraction{};
  std::array<double, 5> beta{};
  double initU = 0.0, initV = 0.0, initW = 0.0, initP = 0.0, initRho = 0.0;
  int viscModel = 0;
  double cp = 0.0, gamma = 0.0;
  double visc = 0.0;
  double refTemp = 0.0;
  double suthCoef = 0.0;
  int turbModel = 1;
  std::array<int, 5> turbDissStage{};
  double turbCfl = 0.0;
  double turbSmoocf = 0.0;
  double entrLin = 0.0;
  std::array<double, 5> turbAlpha{};
  std::array<double, 5> turbRkWeight{};
  std::array<double, 5> turbRkFraction{};
  std::array<double, 5> turbBeta{};
  // Set during the stages of a turbulence step before its last: nothing in
  // the step reads the eddy viscosity, and the last stage forms it for every
  // cell the earlier ones would, so turbEddyViscosity leaves it alone.
  bool eddyViscosityDeferred = false;
  double cb1 = 0.0, cb2 = 0.0, cv1 = 0.0, sigma = 0.0, kappa = 0.0, cw1 = 0.0, cw2 = 0.0, cw3 = 0.0;
  double ct1 = 0.0, ct2 = 0.0, ct3 = 0.0, ct4 = 0.0;

  std::vector<Level> level;  // levels 1..nLevels at level[0..nLevels-1]; use levelOf()
  RealArray wallPoints;      // (1:3, 1:nWallPoints)
};

struct Global {
  std::string casename;
  std::string progName;
  std::string inputDir = "./";
  std::string outputDir = "./";
  int gridFormat = 0;
  int solutionFormat = 0;
  int converFormat = 0;
  int probeFormat = 0;
  int thrustFormat = 0;

  // Physics and reference values.
  double absVel = 0.0, press = 0.0, dens = 0.0, cp = 0.0, gamma = 0.0, length = 0.0;
  double reNum = 0.0, visc = 0.0, prLam = 0.0, prTurb = 0.0, scnLam = 0.0, scnTurb = 0.0;
  double mInfty = 0.0;
  int accelType = 0;
  double accelX = 0.0, accelY = 0.0, accelZ = 0.0;
  int precondOn = 0;
  int dualTimeSource = 0;

  // Time stepping.
  int flowType = 0;
  int solverType = 0;
  int timedis = 0;
  int timeOrder = 0;
  int maxSubIter = 0;
  int nStages = 0;
  int iter = 0;
  int maxIter = 0;
  int wriIter = 0;
  int prnIter = 0;
  double timeStep = 0.0, maxTime = 0.0, wriTime = 0.0, prnTime = 0.0, startTime = 0.0;
  double resTol = 0.0, tolSubIter = 0.0;
  double stopFlag = 0.0;
  double precondCoef = 0.0;
  // Dual time stepping with preconditioning: the square of the lower bound
  // L / (pi TIMESTEP) of the reference speed, L the grid's largest extent,
  // so that the inner iterations clear the pressure within a step; zero
  // otherwise.
  double precondUrMin2 = 0.0;
  double timeSpan = 0.0;

  // Multigrid.
  int nLevels = 1;
  int startLevel = 1;
  int curLevel = 1;
  int mgCycle = 0;
  int refine = 0;
  std::array<int, 6> gasPropsPending{};
  double mgSmoocf = 0.0;

  // Grid motion.
  int gridMotionType = 0;
  int gridMotionNiter = 0;
  double gridMotionWeight = 0.0;

  // Probes.
  int nProbes = 0;
  int probeWriIter = 0;
  IntArray probes;  // (1:nProbes, 1:4): region, i, j, k
  int probeOpenClose = 0;
  double probeWriTime = 0.0;

  // Thrust.
  int thrustType = 0;
  int thrustPlane = 0;
  int thrustWriIter = 0;
  int thrustOpenClose = 0;
  double thrustCoord = 0.0;
  double pAmb = 0.0;
  double thrustWriTime = 0.0;
  double thrustMom = 0.0, thrustPress = 0.0, thrustTotal = 0.0;

  int verbLevel = 0;
  // Whether the readers of text input warn of lines they pass over (vnsolv
  // turns it off at verbosity 0, which prints only errors and the run time).
  bool inputWarnings = true;
  int nRegions = 0;
  std::vector<Region> regions;  // regions 1..nRegions at regions[0..nRegions-1]; use regionOf()

  // Run state.
  double physTime = 0.0;
  double deltaT = 0.0;
  // Dual time stepping: the time between the stored levels n and n-1 (the
  // step before; 0 when both hold the same state), of which the backward
  // differences take the actual value, and whether the step takes the
  // first-order difference whatever that time (the steps that grow from the
  // start-up towards timeStep).
  double timeLevelGap = 0.0;
  bool firstOrderStep = false;
  double resDens = 0.0, resDensRef = 0.0;
  double limRefDens = 0.0, limRefVel = 0.0, limRefPress = 0.0, limRefVol = 0.0;
  int forcesType = 0;
  std::array<double, 3> force{};
  std::array<double, 3> forceVis{};
  double massIn = 0.0, massOut = 0.0;
  // The state of each time-integration driver (single grid, multigrid, dual
  // time stepping with multistage steps and with multigrid cycles) and the
  // open history files: a run keeps them, a new Global starts them afresh.
  DriverState timeSteppingState, multigridState, dualTimeSteppingState, dualMultigridState;
  HistoryFiles historyFiles;

  // Turbulence.
  int turbNStages = 0;
  int turbIter = 1;
  int turbOn = 0;
  double resTurb = 0.0, resTurbRef = 0.0;

  double pi = 3.141592653589793;
  double degToRad = 0.017453292519943295;
  int nProcs = 1;
  int myProc = 0;
  int msgCount = 0, turbMsgCount = 0;
  int work1Size = 0, work2Size1 = 0, work2Size2 = 0;
  RealArray work1;  // (1:work1Size)
  RealArray work2;  // (1:work2Size1, 1:work2Size2)
};

// 1-based access helpers matching the numbering used throughout the system.
inline Region& regionOf(Global& g, int r) { return g.regions[static_cast<std::size_t>(r - 1)]; }
inline const Region& regionOf(const Global& g, int r) { return g.regions[static_cast<std::size_t>(r - 1)]; }
inline Level& levelOf(Region& reg, int l) { return reg.level[static_cast<std::size_t>(l - 1)]; }
inline const Level& levelOf(const Region& reg, int l) { return reg.level[static_cast<std::size_t>(l - 1)]; }
inline Patch& patchOf(Level& lev, int p) { return lev.patch[static_cast<std::size_t>(p - 1)]; }
inline const Patch& patchOf(const Level& lev, int p) { return lev.patch[static_cast<std::size_t>(p - 1)]; }

// An owned region belongs to this processor and takes part in the computation.
inline bool isOwned(const Global& g, const Region& reg) { return reg.proc == g.myProc && reg.active == 1; }

}  // namespace vorn
