// Readers of a case's input files (region topology, user input, boundary-
// condition input), the settings derived from them and their listing. Each
// section or block reader reads one body from the file that its caller holds
// open, right after the header line, and applies it.
#pragma once

#include <cstdio>
#include <string>

#include "DataFile.h"
#include "Global.h"

namespace vorn {

struct InputFile;

// ---- Whole files and settings ------------------------------------------------
void readRegionTopology(Global& g);
// Writes the topology file "<outputDir><casename>.rtp" of the case's regions
// and their level-1 patches, in the layout readRegionTopology reads; with
// DataFileNaming::Deferred the complete file waits under its temporary name
// for nameDataFile.
void writeRegionTopology(Global& g, DataFileNaming naming = DataFileNaming::OnClose);
// Every patch of region r on level lev lies on its face (cells 1..n in each
// direction); error 35 with the region, level, patch and type of the first
// that does not, and, on a coarse level without cells in some direction, that
// the region has too few cells across for its levels. The second form checks
// levels 1..lastLevel of every region of this processor: every program that
// reads a topology runs it before it uses a patch range.
void checkPatchRanges(const Global& g, const Region& reg, int r, int lev);
void checkPatchRanges(const Global& g, int lastLevel);
// The patches of levels 1..lastLevel of every region of this processor lie
// inside their region (error 35 as checkPatchRanges) and cover every boundary
// cell exactly once: error 505 for a cell without, 507 for a cell with more
// than one, with the region, level, face and cell. Every program runs it on
// the levels it uses, after the topology's cell counts are known to fit the
// grid file (it holds a counter per cell).
void checkRegionFaces(const Global& g, int lastLevel);
// What a coarse grid level does not have of a patch (region 0: nothing).
// Every level halves the cells of the one above, each coarse range holding
// the coarse cells that lie wholly in the finer one, so that a coarse face
// belongs to the patch that holds the finer face of its higher indices: the
// patches cover every face of every level once wherever their boundaries
// lie. A patch must keep a cell on every level. A connection must meet its
// partner on every level: every boundary of it inside the face on a cell
// boundary of every coarse level, its face on a node of the level (no odd
// count of cells across it on the level above), its coarse cells facing the
// partner's coarse cells that hold the same finer cells, and, where it is
// its own partner, no coarse cell facing itself (its fold, where it turns
// back onto itself, on a cell boundary too).
enum class LevelFaultKind {
  Boundary,  // a boundary of a connection inside the face lies inside a coarse cell
  Face,      // a connection's face lies inside the coarse cells of its region
  Partner,   // a connection's coarse cells face other cells of its partner
  Fold,      // a coarse cell of a patch that is its own partner faces itself
  Empty,     // a patch holds no whole coarse cell
};
struct LevelBoundaryFault {
  int region = 0, patch = 0;
  int level = 0;  // the first level that does not have the boundary
  LevelFaultKind kind = LevelFaultKind::Boundary;
  int dir = 0;    // 1, 2, 3: i, j, k, the direction across the boundary (Fold: that of the first range)
  int cell = 0;   // Boundary: it lies between level-1 cells `cell` and `cell` + 1
  int count = 0;  // Face, Partner: the odd count of cells along dir on level - 1
  int a1 = 0, a2 = 0;  // Fold: the in-face indices of the cell on `level` that faces itself
};
// The first fault of the case (level-1 patches of every region) on levels
// 2..levels: on the lowest such level, the first region and patch. vnsolv
// stops on it; vnsplit writes fewer levels.
LevelBoundaryFault findLevelBoundaryFault(const Global& g, int levels);
// The same for region r alone.
LevelBoundaryFault findLevelBoundaryFault(const Global& g, int r, int levels);
// Error 516 naming the region, the patch, its ranges, the level and the
// boundary of the fault findLevelBoundaryFault finds on the case's levels,
// and the levels the patches allow.
void checkLevelBoundaries(const Global& g);
// Pairs every connection patch of level 1 with the patch of its source region
// that covers the same source face and ranges and has its own source on this
// region, face and range (srcPatch), and checks that the two are as long as
// each other: error 503 with the region, patch and type of the first
// connection without such a partner (one on another face, a range shorter
// than or beyond the partner's, a partner missing or of another type, a
// partner whose source is another patch, a patch that is its own partner
// and maps a cell onto itself, periodic faces of different sizes); first, a
// connection whose own range runs backwards is named itself, with the range.
// Every program that reads a topology runs it right after the topology is
// read.
void findSourcePatches(Global& g);
void setDefaults(Global& g);
void readInputFile(Global& g);
void deriveSettings(Global& g);
// The gas of the reference section must have a specific heat: "CP" 0 (or so
// small that it reads as 0) gives a gas constant of 0 and temperatures and
// speeds of sound that are no numbers; so does a reference state whose
// temperature squared overflows (CP or DENS tiny, PRESS huge). Error 90 with
// the reason ("CP ...", "GAMMA ..." for a ratio of specific heats not above 1,
// "reference temperature ...") and the place in the user input. Run by
// vnsolv and vnpost once the user input is read.
void checkGasSettings(const Global& g);
void readBcInputFile(Global& g);
// multigridSmoother: the step is the smoother of multigrid cycles (those of
// steady runs and the inner ones of dual time stepping).
void setStageCoefficients(Region& reg, int& nStages, int timedis, bool multigridSmoother = false);
// The largest CFL number of the region's classical Runge-Kutta step: the
// stable range of its scheme's operator, with a margin for discontinuities.
double rungeKuttaCflBound(const Region& reg);
// Whether the finest level steps as the smoother of multigrid cycles: cycles
// over more than one level, steady or as the inner iterations of dual time
// stepping (explicit time stepping has its own stage set).
inline bool stepsAsMultigridSmoother(const Global& g) { return g.mgCycle != MG_NONE && g.nLevels > 1; }
void setSpalartAllmarasConstants(Region& reg);

// Lists the settings on standard output. The lines of a region's turbulence
// model come from turbulenceListing, which the turbulence model provides; a
// region with a model and no such routine ends the program with error 6.
void printUserInput(Global& g, void (*turbulenceListing)(Region&) = nullptr);
// Lists the lower bound of the preconditioning's reference speed in dual time
// stepping [m/s], in the format of the listing above; it needs the grid, so
// it follows the listing once the grid is read.
void printPrecondBound(double urMin);

// ---- User-input file (sections of "<case>.rin") -----------------------------
void readAccelerationSection(Global& g, InputFile& f);
void readFlowmodelSection(Global& g, InputFile& f);
void readForcesSection(Global& g, InputFile& f);
void readFormatsSection(Global& g, InputFile& f);
void readGridmotionSection(Global& g, InputFile& f);
void readMultigridSection(Global& g, InputFile& f);
void readNumericsSection(Global& g, InputFile& f);
void readProbeSection(Global& g, InputFile& f);
void readReferenceSection(Global& g, InputFile& f);
void readThrustSection(Global& g, InputFile& f);
void readTimestepSection(Global& g, InputFile& f);
void readTurbulenceSection(Global& g, InputFile& f);
void readViscmodelSection(Global& g, InputFile& f);

// ---- Boundary-condition file (blocks of "<case>.rbc") -------------------------
void readBcFarfield(Global& g, InputFile& f);
void readBcInflow(Global& g, InputFile& f);
void readBcInjection(Global& g, InputFile& f);
void readBcNoslipWall(Global& g, InputFile& f);
void readBcOutflow(Global& g, InputFile& f);
void readBcSlipWall(Global& g, InputFile& f);

// Fills the nBcVar rows of the patch's per-face bcValues from a distribution file.
void readBcFromFile(Global& g, const std::string& fileName, Patch& patch);

}  // namespace vorn
