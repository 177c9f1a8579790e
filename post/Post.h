// vnpost: plot files of the grid, or of grid and solution, of a case.
// Records of the control file, the node values of cell data, the solution
// region reader and the writers of the 3-D plot files.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Global.h"

namespace vorn {

// ---- Control record ------------------------------------------------------------
struct VolumeEntry {
  int regionBeg = 1, regionEnd = 1;
};

struct SurfaceEntry {
  int regionBeg = 1, regionEnd = 1;
  int patchBeg = 1, patchEnd = 999999;
  int cfrict = 0, yplus = 0;
};

struct LineEntry {
  int regionBeg = 1, regionEnd = 1;
  int direct = 1, index1 = 1, index2 = 1;
  int cpcoef = 0;
};

struct CoordLineEntry {
  int regionBeg = 1, regionEnd = 1;
  int coord = 1, direct = 1, surface = 1, index = 1;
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

// ---- Node values of cell data --------------------------------------------------
// Cell lists are linear cell indices: the eight cells around a volume node,
// or four cells of one layer around a surface node. Terms are summed in list
// order, then scaled.
using NodeCells = std::array<int, 8>;
using FaceNodeCells = std::array<int, 4>;

double nodeValue(const NodeCells& cells, int m, const RealArray& a);
double nodeRatio(const NodeCells& cells, int m, const RealArray& a, int n, const RealArray& b);
double faceNodeValue(const FaceNodeCells& cells, int m, const RealArray& a);
double faceNodeRatio(const FaceNodeCells& cells, int m, const RealArray& a, int n, const RealArray& b);

// ---- Solution file -------------------------------------------------------------
// Reads region r of the solution file (cv, turbulence variables, grid speeds)
// on the region's current level; the calls come for r = 1..nRegions in order.
void readSolutionRegion(Global& g, int r);

// ---- Plot files ----------------------------------------------------------------
// A text plot file being written: output gathers in buf and goes to the file
// in large pieces. Like grid and solution files, it is written under a
// temporary name (the name and ".part") and takes its name only when it is
// complete; an error stop removes the temporary file. Every failure stops the
// program (write 23 with the name, close 21).
struct PlotFile {
  std::FILE* fp = nullptr;
  std::string name;
  std::string tmpName;
  std::string buf;
};

// Creates the file (replacing one of that name once it is closed); error 20
// with the name when it cannot.
void openPlotFile(const Global& g, PlotFile& f, const std::string& name);
// Appends text; writes the buffer out once it is large.
void writePlotText(const Global& g, PlotFile& f, std::string_view text);
// Writes out what is buffered, closes the file and gives it its name.
void closePlotFile(const Global& g, PlotFile& f);

// The 3-D plot file of a run (Tecplot volume file or Lumo3D file), open from
// its opener to its closer.
PlotFile& volumePlotFile();

// Plot-file name: case name, "_", the iteration or time stamp, suffix.
std::string plotFileName(const Global& g, std::string_view suffix);

// Title of a 3-D plot file: case name and " (iteration: " I6 ")" (the
// iteration's plain digits when it needs more than six) or " (time: "
// 1PE11.5 ")".
std::string plotTitle(const Global& g);

// The data lines of every node of region r on level lev: coordinates and,
// with postType 2, the flow quantities (viscosity with viscFlag 1); values
// of magnitude below the single-precision 1e-25 written as 0.
void writeVolumeNodes(const Global& g, PlotFile& f, Region& reg, int lev, int viscFlag, int postType);

// Number of surface blocks the control file selects for region r.
int surfaceBlockCount(const Global& g, const PlotControl& control, int r);

// Tecplot volume file.
void openTec3d(Global& g, const PlotControl& control, int zoneMode, int postType, int viscFlag);
void writeVolTec3d(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int postType);
void closeTec3d(Global& g);

// Lumo3D file.
void openLumo3d(Global& g, const PlotControl& control, int zoneMode, int postType, int viscFlag);
void writeVolLumo3d(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int postType);
void closeLumo3d(Global& g);

// Turbulence wall condition at the no-slip patches of a Spalart-Allmaras region.
void turbWallTreatment(Global& g, int r);

}  // namespace vorn
