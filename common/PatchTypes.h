// Patch types of the topology file and the one table of their properties.
// Every routine that treats a patch by its kind asks this table; a new patch
// type is one row here (plus the routine of its condition where the
// boundary-condition dispatchers call one). The table is constexpr and
// indexed by type / 10, so a lookup inside a loop costs one load.
#pragma once

#include <array>

namespace vorn {

// Patch types of the topology file.
enum BcType : int {
  BC_INFLOW = 10,
  BC_OUTFLOW = 20,
  BC_CONNECT = 30,
  BC_CONNECT40 = 40,
  BC_CONNECT50 = 50,
  BC_SLIPW = 60,
  BC_NOSLIP = 70,
  BC_FARF = 80,
  BC_INJECT = 90,
  BC_SYMMETRY = 100,
  BC_PERIODIC = 110,
  BC_ROTPERIODIC = 120,
  BC_SINGULAR = 130,
};

// The kind of wall a patch closes the flow with.
enum class WallKind : unsigned char {
  None,
  Slip,       // inviscid wall
  NoSlip,     // viscous wall, adiabatic or isothermal, moving with the grid
  Injection,  // wall through whose faces a prescribed mass flux enters
};

// How the cells behind a connection relate to the source region's cells.
enum class Periodicity : unsigned char {
  None,           // a plain connection, or no connection
  Translational,  // values copied; grid nodes shifted by the offset between the boundaries
  Rotational,     // vectors and nodes turned about the x axis by the patch's angle
};

// What the first dummy cell behind a face of the patch holds, as the
// diffusion kernels see it.
enum class DummyHolds : unsigned char {
  FaceValue,     // the value at its own centre on the face (or a connection's cell)
  MirrorImage,   // the boundary cell's state mirrored at the face
  Extrapolated,  // the linear extrapolation from the boundary cell and the next cell inward
  PerFace,       // decided face by face by the condition (injection, farfield)
};

// How the convective flux of the flow passes the patch's faces.
enum class FaceFlux : unsigned char {
  DummyCells,    // from the boundary cell and the first dummy cell
  WallPressure,  // wall-type flux: face pressure only (injected state where mass enters)
  None,          // a collapsed face carries none
};

// How the patch counts in the mass-flow sums of the monitor.
enum class MassFlow : unsigned char {
  None,
  In,      // counted as inflow
  Out,     // counted as outflow
  BySign,  // inflow or outflow face by face
};

struct PatchTypeInfo {
  bool known = false;          // a code the topology reader accepts
  bool connection = false;     // dummy cells from a source region (source fields in the topology file)
  bool copiesSource = false;   // connection whose cells, gradients and nodes are copied from the source
  bool stopsRun = false;       // connection kind without implementation: the run stops at start-up
  Periodicity periodicity = Periodicity::None;
  bool bcData = false;         // takes values from the boundary-condition file (also on coarse levels)
  bool turbInput = false;      // takes turbulence values from the boundary-condition file
  WallKind wall = WallKind::None;
  bool extrapolSwitch = false;       // switch 1 of its boundary data selects extrapolation of the dummy state
  bool closedToDissipation = false;  // no artificial or upwind dissipation passes its faces
  bool everyLevel = false;     // its condition refills the dummy cells on every grid level, not only the start level
  int edgePass = 0;            // 1, 2, 3: order in which its strips along block edges are filled; 0 none
  bool secondPass = false;     // filled after all other patches (reads dummy cells they set)
  bool collapsed = false;      // a face collapsed to a singular line
  bool mirrorPlane = false;    // plane of symmetry: gradients, edge corrections and face pressure mirrored
  bool mirrorsCorrections = false;  // multigrid corrections behind it are the mirrored interior ones
  DummyHolds flowDummy = DummyHolds::FaceValue;
  DummyHolds turbDummy = DummyHolds::FaceValue;
  FaceFlux flux = FaceFlux::DummyCells;
  bool closedToTurbFlux = false;  // no convective flux of the turbulence variable passes its faces
  MassFlow massFlow = MassFlow::None;
  bool thrustCandidate = false;   // may belong to the thrust evaluation
  bool heldByMotion = false;      // its nodes keep their prescribed displacement under grid smoothing
  bool reinterpolatedByMotion = false;  // its face is interpolated again from its edges after smoothing
  bool needsNormal = false;       // its condition takes the unit normal of every face, which a face without area lacks
  const char* name = "";          // as the reference names the type
};

namespace patchtypes {

struct Row {
  int type;
  PatchTypeInfo info;
};

// One row a patch type; the fields not named keep their defaults (false, none).
inline constexpr Row rows[] = {
    {BC_INFLOW,
     {.bcData = true,
      .turbInput = true,
      .massFlow = MassFlow::In,
      .heldByMotion = true,
      .needsNormal = true,
      .name = "inflow"}},
    {BC_OUTFLOW,
     {.bcData = true,
      .turbDummy = DummyHolds::Extrapolated,
      .massFlow = MassFlow::Out,
      .thrustCandidate = true,
      .heldByMotion = true,
      .needsNormal = true,
      .name = "outflow"}},
    {BC_CONNECT,
     {.connection = true, .copiesSource = true, .everyLevel = true, .thrustCandidate = true, .name = "connection"}},
    {BC_CONNECT40,
     {.connection = true, .stopsRun = true, .everyLevel = true, .thrustCandidate = true, .name = "connection"}},
    {BC_CONNECT50,
     {.connection = true, .stopsRun = true, .everyLevel = true, .thrustCandidate = true, .name = "connection"}},
    {BC_SLIPW,
     {.bcData = true,
      .wall = WallKind::Slip,
      .extrapolSwitch = true,
      .closedToDissipation = true,
      .edgePass = 3,
      .mirrorsCorrections = true,
      .flowDummy = DummyHolds::Extrapolated,
      .turbDummy = DummyHolds::Extrapolated,
      .flux = FaceFlux::WallPressure,
      .closedToTurbFlux = true,
      .heldByMotion = true,
      .needsNormal = true,
      .name = "slip wall"}},
    {BC_NOSLIP,
     {.bcData = true,
      .wall = WallKind::NoSlip,
      .closedToDissipation = true,
      .everyLevel = true,
      .edgePass = 3,
      .flowDummy = DummyHolds::MirrorImage,
      .turbDummy = DummyHolds::MirrorImage,
      .flux = FaceFlux::WallPressure,
      .closedToTurbFlux = true,
      .heldByMotion = true,
      .name = "no-slip wall"}},
    {BC_FARF,
     {.bcData = true,
      .turbInput = true,
      .turbDummy = DummyHolds::PerFace,
      .massFlow = MassFlow::BySign,
      .heldByMotion = true,
      .needsNormal = true,
      .name = "farfield"}},
    {BC_INJECT,
     {.bcData = true,
      .turbInput = true,
      .wall = WallKind::Injection,
      .extrapolSwitch = true,
      .closedToDissipation = true,
      .edgePass = 1,
      .flowDummy = DummyHolds::PerFace,
      .flux = FaceFlux::WallPressure,
      .massFlow = MassFlow::In,
      .heldByMotion = true,
      .needsNormal = true,
      .name = "injection"}},
    {BC_SYMMETRY,
     {.everyLevel = true,
      .edgePass = 2,
      .mirrorPlane = true,
      .mirrorsCorrections = true,
      .flowDummy = DummyHolds::MirrorImage,
      .turbDummy = DummyHolds::MirrorImage,
      .flux = FaceFlux::WallPressure,
      .closedToTurbFlux = true,
      .reinterpolatedByMotion = true,
      .needsNormal = true,
      .name = "symmetry plane"}},
    {BC_PERIODIC,
     {.connection = true,
      .copiesSource = true,
      .periodicity = Periodicity::Translational,
      .everyLevel = true,
      .heldByMotion = true,
      .name = "periodic"}},
    {BC_ROTPERIODIC,
     {.connection = true,
      .copiesSource = true,
      .periodicity = Periodicity::Rotational,
      .everyLevel = true,
      .heldByMotion = true,
      .name = "rotational periodic"}},
    {BC_SINGULAR,
     {.everyLevel = true,
      .secondPass = true,
      .collapsed = true,
      .flux = FaceFlux::None,
      .closedToTurbFlux = true,
      .name = "singular line"}},
};

constexpr int MAX_CODE = BC_SINGULAR;
using Table = std::array<PatchTypeInfo, MAX_CODE / 10 + 1>;

// The rows placed at type / 10, each marked known.
constexpr Table makeTable() {
  Table t{};
  for (const Row& r : rows) {
    PatchTypeInfo& info = t[static_cast<std::size_t>(r.type / 10)];
    info = r.info;
    info.known = true;
  }
  return t;
}

inline constexpr Table table = makeTable();
inline constexpr PatchTypeInfo unknown{};

}  // namespace patchtypes

// The properties of patch type `bcType`; every field false or none for a
// number that is no patch type (0 stands for "no patch" in some callers).
constexpr const PatchTypeInfo& patchType(int bcType) {
  if (bcType < 0 || bcType > patchtypes::MAX_CODE || bcType % 10 != 0) return patchtypes::unknown;
  return patchtypes::table[static_cast<std::size_t>(bcType / 10)];
}

// True for the patch types that take their values from a source region.
constexpr bool isConnection(int bcType) { return patchType(bcType).connection; }

}  // namespace vorn
