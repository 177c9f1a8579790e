// vnpost: plot files of the grid, or of grid and solution, of a case.
// Records of the control file, the node values of cell data, the solution
// region reader and the writers of the 3-D and line plot files.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn {

struct InputFile;

// ---- Control record ------------------------------------------------------------
// Every field of an entry starts at 0 and is set by the block reader.
struct VolumeEntry {
  int regionBeg = 0, regionEnd = 0;
};

struct SurfaceEntry {
  int regionBeg = 0, regionEnd = 0;
  int patchBeg = 0, patchEnd = 0;
  int cfrict = 0, yplus = 0;
};

struct LineEntry {
  int regionBeg = 0, regionEnd = 0;
  int direct = 0, index1 = 0, index2 = 0;
  int cpcoef = 0;
};

struct CoordLineEntry {
  int regionBeg = 0, regionEnd = 0;
  int coord = 0, direct = 0, surface = 0, index = 0;
  int cpcoef = 0;
  double coordVal = 0.0;
};

// What goes into the plot files: every region as a volume zone without a
// control file, otherwise the entries the control file selects. Entry e of a
// list is element e-1.
struct PlotControl {
  int nZones = 0;
  int nVolumes = 0;
  int nSurfaces = 0;
  int nLines = 0;
  int nCoordLines = 0;
  int defined = 0;
  std::vector<VolumeEntry> volumes;
  std::vector<SurfaceEntry> surfaces;
  std::vector<LineEntry> lines;
  std::vector<CoordLineEntry> coordLines;
};

// Reads the control file into the control record (counts, entries, nZones).
void readControlFile(Global& g, const std::string& fileName, PlotControl& control);

// Block readers of the control file: each reads the block that follows its
// header line from f, up to and including the closing line, into one entry.
void readVol(Global& g, InputFile& f, VolumeEntry& entry);
void readSurf(Global& g, InputFile& f, SurfaceEntry& entry);
void readLine(Global& g, InputFile& f, LineEntry& entry);
void readCoord(Global& g, InputFile& f, CoordLineEntry& entry);

// The switch keys (CFRICT, YPLUS, CPCOEF): 1 from 0.9 up, else 0.
inline int controlSwitch(double x) { return x >= 0.9 ? 1 : 0; }
// The direction keys (DIRECT, COORD, SURFACE): the nearest integer of |x|, within 1..3.
inline int controlDirection(double x) {
  return std::clamp(static_cast<int>(std::floor(std::min(std::fabs(x), 3.0) + 0.5)), 1, 3);
}

// Letters of an index direction (1..3: "I", "J", "K") and of a coordinate
// (1..3: "x", "y", "z") in zone titles.
inline std::string_view indexLetter(int d) {
  return std::string_view("IJK").substr(static_cast<std::size_t>(d - 1), 1);
}
inline std::string_view coordLetter(int c) {
  return std::string_view("xyz").substr(static_cast<std::size_t>(c - 1), 1);
}

// True when region r lies in the region range of the entry.
template <class Entry>
bool holdsRegion(const Entry& entry, int r) {
  return r >= entry.regionBeg && r <= entry.regionEnd;
}

// True when a VOLUME or a SURFACE entry holds region r: the regions that
// get a zone in the 3-D file.
bool regionSelected(const PlotControl& control, int r);

// Node counts (ni+1, nj+1, nk+1) of region r on its current level.
std::array<int, 3> regionNodeCounts(const Global& g, int r);

// Number of existing regions in the range of an entry.
template <class Entry>
int regionCount(const Global& g, const Entry& entry) {
  return std::max(0, std::min(entry.regionEnd, g.nRegions) - entry.regionBeg + 1);
}

// ---- Node values of cell data --------------------------------------------------
// Cell lists are linear cell indices: the eight cells around a volume node,
// or four cells of one layer around a surface node. Terms are summed in list
// order, then scaled.
using NodeCells = std::array<int, 8>;
using FaceNodeCells = std::array<int, 4>;

// The mean of term(c) over the cells c of a list: summed in list order, then
// scaled by the exact reciprocal of the count (8 or 4).
template <std::size_t N, typename Term>
inline double cellListMean(const std::array<int, N>& cells, Term&& term) {
  double sum = 0.0;
  for (const int c : cells) sum += term(c);
  return (1.0 / N) * sum;
}

// Mean of component m of a, or of the ratios a(m)/b(n) cell by cell (the
// mean of the cell ratios, not the ratio of the means), over the eight cells
// of a volume node or the four of a surface node.
template <std::size_t N>
inline double nodeValue(const std::array<int, N>& cells, int m, const RealArray& a) {
  return cellListMean(cells, [&](int c) { return a(m, c); });
}
template <std::size_t N>
inline double nodeRatio(const std::array<int, N>& cells, int m, const RealArray& a, int n, const RealArray& b) {
  return cellListMean(cells, [&](int c) { return a(m, c) / b(n, c); });
}

// The eight cells that share node (i, j, k), in the order the averages sum them.
inline NodeCells nodeCells(int i, int j, int k, const Strides& cs) {
  const int c = linearIndex(i, j, k, cs);
  return {c, c - 1, c - cs.di, c - 1 - cs.di, c - cs.dij, c - 1 - cs.dij, c - cs.di - cs.dij, c - 1 - cs.di - cs.dij};
}

// The flow at a node: the means of its eight cells; the viscosity (tv slot
// tvViscIndex) only when viscous, else 0.
struct NodeFlow {
  double rho = 0.0, u = 0.0, v = 0.0, w = 0.0, p = 0.0, t = 0.0, c = 0.0, mu = 0.0;
};
NodeFlow nodeFlow(const Level& l, const NodeCells& cells, bool viscous);

inline double machNumber(const NodeFlow& f) { return std::sqrt(f.u * f.u + f.v * f.v + f.w * f.w) / f.c; }

// ---- Solution file -------------------------------------------------------------
// Reads region r of the solution file (cv, turbulence variables, grid speeds)
// on the region's current level; the calls come for r = 1..nRegions in order.
void readSolutionRegion(Global& g, int r);
// The stamps of the case's solution files of the user input's format in the
// input folder, in parentheses, for the error on a missing solution file:
// "(solutions found: 000000, 000250)" or "(no solution file <case>.rsoa_* found)".
std::string foundStampsText(const Global& g);

// ---- Plot files ----------------------------------------------------------------
// A text plot file being written: output gathers in buf and goes to the file
// in large pieces. Like grid and solution files, it is written under a
// temporary name of this process (partialFileName) and takes its name only when it is
// complete; an error stop removes the temporary file. Every failure stops the
// program: writing with error 23 naming the file and the reason, closing
// with error 21 (with them unless namedCloseError is cleared).
struct PlotFile {
  std::FILE* fp = nullptr;
  std::string name;
  std::string tmpName;
  std::string buf;
  bool namedCloseError = true;
  int headedRegion = 0;  // Lumo3D file without volume zones: the region whose header is written
};

// How closePlotFile leaves a file: complete (under its name) or unfinished
// (under the temporary name, to be reopened and appended to).
enum class PlotFileState { Complete, Unfinished };

// Creates the file (replacing one of that name once it is complete); error 20
// with the name when it cannot.
void openPlotFile(const Global& g, PlotFile& f, const std::string& name);
// Opens the unfinished file of that name for appending; error 20 with the
// name when it cannot (also when it is gone).
void reopenPlotFile(const Global& g, PlotFile& f, const std::string& name);
// Appends text; writes the buffer out once it is large.
void writePlotText(const Global& g, PlotFile& f, std::string_view text);
// Writes out what is buffered, flushes and closes the file; a complete file
// takes its name.
void closePlotFile(const Global& g, PlotFile& f, PlotFileState state = PlotFileState::Complete);

// The 3-D plot file of a run (Tecplot volume file or Lumo3D file), open from
// its opener to its closer.
PlotFile& volumePlotFile();

// Plot-file name: case name, infix, "_", the iteration or time stamp, suffix.
std::string plotFileName(const Global& g, std::string_view infix, std::string_view suffix);

// Title of a plot file: case name and " (iteration: " I6 ")" (the
// iteration's plain digits when it needs more than six) or " (time: "
// 1PE11.5 ")".
std::string plotTitle(const Global& g);

// Columns of the data lines: the quantities of a node or point.
enum PlotColumn : int {
  COL_X,
  COL_Y,
  COL_Z,
  COL_DENSITY,
  COL_U,
  COL_V,
  COL_W,
  COL_PRESSURE,
  COL_TEMPERATURE,
  COL_MACH,
  COL_VISCOSITY,
  COL_CFRICT,
  COL_YPLUS,
  COL_MINUS_CP,
  N_PLOT_COLUMNS
};
using PlotValues = std::array<double, N_PLOT_COLUMNS>;
using PlotColumns = std::vector<PlotColumn>;

// Columns of a volume data line: coordinates, with postType 2 the flow, with
// viscFlag 1 the viscosity.
PlotColumns volumeColumns(int postType, int viscFlag);
// Columns of a surface data line: those of a volume, then with postType 2
// and viscFlag 1 the skin friction and y+ as the entry selects them.
PlotColumns surfaceColumns(int postType, int viscFlag, const SurfaceEntry& entry);
// Columns of a line data line: coordinates and flow, -Cp when cpcoef is 1,
// the viscosity with viscFlag 1.
PlotColumns lineColumns(int cpcoef, int viscFlag);

// Name of a column in the Tecplot form (postFormat 2) or the Lumo form (1).
std::string_view columnName(PlotColumn column, int postFormat);

// Header of a Tecplot file: the title line and the variables line.
std::string tecplotHeader(const Global& g, const PlotColumns& columns);
// Header of a Lumo2D or Lumo3D file: title, "1", "Flow Domain", the zone and
// variable counts, one name per line.
std::string lumoHeader(const Global& g, int nZones, const PlotColumns& columns);

// Sets the flow columns of a node or point (density to viscosity, with the
// Mach number formed from them).
void setFlowColumns(PlotValues& values, const NodeFlow& flow);

// One data line: the values of the columns, each " " and 1PE13.6. Returns
// the first column whose value is not a finite number (the line is then
// incomplete and must not be written), else N_PLOT_COLUMNS.
[[nodiscard]] PlotColumn appendDataLine(std::string& out, const PlotValues& values, const PlotColumns& columns);
// The stop of a plot file that would receive a value that is not a finite
// number: error 90 naming the column (in the form of the file's name, Tecplot
// for ".tec") and the file. The unfinished file is removed by the stop.
[[noreturn]] void plotValueOutOfRange(const Global& g, const std::string& fileName, PlotColumn column);

// The data lines of every node of region r on level lev: coordinates and,
// with postType 2, the flow quantities (viscosity with viscFlag 1); values
// of magnitude below the single-precision 1e-25 written as 0.
void writeVolumeNodes(const Global& g, PlotFile& f, Region& reg, int lev, int viscFlag, int postType);

// The data lines of every node of a patch with the given columns; skin
// friction and y+ are computed in a viscous region (postType 2, viscFlag 1)
// when the entry selects one of them, else they are 0.
void writeSurfaceNodes(const Global& g, PlotFile& f, const Region& reg, int lev, const Patch& patch, int viscFlag,
                       int postType, const SurfaceEntry& entry, const PlotColumns& columns);

// The two in-face index ranges of a patch's node box, the one that varies
// fastest first: (j, k) when the box has a single i, else (i, k) when it has
// a single j, else (i, j).
struct FaceExtent {
  int beg1 = 0, end1 = 0, beg2 = 0, end2 = 0;
};
FaceExtent faceExtent(const Box& box);

// Number of surface blocks the control file selects for region r.
int surfaceBlockCount(const Global& g, const PlotControl& control, int r);

// Tecplot volume file and surface files.
void openTec3d(Global& g, const PlotControl& control, int zoneMode, int postType, int viscFlag);
void writeVolTec3d(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int postType);
void writeSurfTec3d(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int e, int p, int postType);
void closeTec3d(Global& g);

// Lumo3D file.
void openLumo3d(Global& g, const PlotControl& control, int zoneMode, int postType, int viscFlag);
void writeVolLumo3d(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int postType);
void writeSurfLumo3d(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int e, int p, int postType);
void closeLumo3d(Global& g);

// ---- Line plot files -------------------------------------------------------------
// One file per LINE or COORDLINE entry, one zone per region of its range.
// The opener creates the file with its header; each writer call appends the
// zone of one region; closeLineFiles gives the files their names after the
// last region.

// The points of a LINE entry in region reg (every node along the line), and
// of a COORDLINE entry (one point on each line position whose walk crosses
// the plane), with their Mach number and -Cp.
std::vector<PlotValues> gridLinePoints(const Global& g, const Region& reg, int lev, const LineEntry& entry,
                                       int viscFlag);
std::vector<PlotValues> coordLinePoints(const Global& g, const Region& reg, int lev, const CoordLineEntry& entry,
                                        int viscFlag);
// The point of a line: coordinates, node flow, Mach number and -Cp.
PlotValues linePoint(const Global& g, const std::array<double, 3>& x, const NodeFlow& flow);

// Name of the file of entry e of a kind ("_line" or "_coord"): the case
// name, the kind, the entry number in two digits or more, then as
// plotFileName with ".tec" (postFormat 2) or ".l2d".
std::string lineFileName(const Global& g, std::string_view kind, int e, int postFormat);
// Creates the file of an entry with the header of its form (nZones zones in
// the Lumo2D form) and leaves it unfinished.
void createLineFile(const Global& g, std::string_view kind, int e, int cpcoef, int nZones, int viscFlag,
                    int postFormat);
// Appends one zone (its header and the data lines of the points) to the
// unfinished file of an entry.
void appendLineZone(const Global& g, std::string_view kind, int e, int postFormat, const std::string& zoneHeader,
                    const std::vector<PlotValues>& points, const PlotColumns& columns);

void openLineTec2d(Global& g, const PlotControl& control, int e, int viscFlag);
void openLineLumo2d(Global& g, const PlotControl& control, int e, int viscFlag);
void openCoordTec2d(Global& g, const PlotControl& control, int e, int viscFlag);
void openCoordLumo2d(Global& g, const PlotControl& control, int e, int viscFlag);
void writeLineTec2d(Global& g, const PlotControl& control, int r, int lev, int e, int viscFlag);
void writeLineLumo2d(Global& g, const PlotControl& control, int r, int lev, int e, int viscFlag);
void writeCoordTec2d(Global& g, const PlotControl& control, int r, int lev, int e, int viscFlag);
void writeCoordLumo2d(Global& g, const PlotControl& control, int r, int lev, int e, int viscFlag);
// Gives every line file its name once all regions are written.
void closeLineFiles(Global& g, const PlotControl& control, int postFormat);

// Turbulence wall condition at the no-slip patches of a Spalart-Allmaras region.
void turbWallTreatment(Global& g, int r);

}  // namespace vorn
