// Run monitoring: convergence norm, wall forces, mass flows and thrust, the
// history files (convergence, probes, thrust) with the console table, and the
// hand-over of a run to its time-integration driver.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Format.h"
#include "Global.h"
#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn {

// ---- Integral quantities (sums added to the Global record) -----------------
void convergenceNorm(Global& g);
void computeWallForces(Global& g, Region& reg);
void computeMassFlows(Global& g, Region& reg);
void computeThrust(Global& g, Region& reg);

// One boundary face of a patch, as the wall, mass-flow and thrust sums see it.
struct BoundaryFace {
  int cell = 0;             // boundary cell b (linear cell index)
  int dummy = 0;            // dummy cell across the face (first dummy layer)
  int node = 0;             // linear node index where the face vector is stored
  int i = 0, j = 0, k = 0;  // indices of the boundary cell
  double s[3] = {};         // face vector signed to point out of the region
  double area = 0.0;
};

// Calls fn(const BoundaryFace&) for every boundary cell of patch p on level
// lev, i fastest, then j, then k.
template <class Fn>
void forEachBoundaryFace(const Region& reg, int lev, const Patch& p, Fn&& fn) {
  const Level& l = levelOf(reg, lev);
  const Box b = patchCellRange(reg, p, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Step st = faceStep(p);
  const bool high = p.face == 2 || p.face == 4 || p.face == 6;
  const RealArray& sv = (p.face <= 2) ? l.si : (p.face <= 4 ? l.sj : l.sk);
  const double sign = high ? -1.0 : 1.0;
  BoundaryFace f;
  for (int k = b.kbeg; k <= b.kend; ++k) {
    for (int j = b.jbeg; j <= b.jend; ++j) {
      for (int i = b.ibeg; i <= b.iend; ++i) {
        f.i = i;
        f.j = j;
        f.k = k;
        f.cell = linearIndex(i, j, k, cs);
        f.dummy = linearIndex(i - st.di, j - st.dj, k - st.dk, cs);
        f.node = high ? linearIndex(i - st.di, j - st.dj, k - st.dk, ns) : linearIndex(i, j, k, ns);
        const double* v = sv.at(f.node);
        f.s[0] = sign * v[0];
        f.s[1] = sign * v[1];
        f.s[2] = sign * v[2];
        f.area = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        fn(static_cast<const BoundaryFace&>(f));
      }
    }
  }
}

// ---- History writers ---------------------------------------------------------
// A history line holding a value that is not a finite number (a diverged
// iteration) goes to the console only, never into its file; the writer then
// returns what was not finite ("density residual", "probe 2", ...), and an
// empty text after a line written. The caller stops the run on it
// (historyValueStop).
std::string writeConvergence(Global& g);
std::string writeProbe(Global& g, int r);
std::string writeThrust(Global& g);

// The logarithm of a residual ratio as the convergence history shows it: a
// ratio of exactly 0 (no change at all) shows as kLogResidualFloor, below the
// logarithm of any positive double.
constexpr double kLogResidualFloor = -999.99;
double logResidual(double residual, double reference);

// Error 90 naming a history value that is not a finite number and the
// iteration (steady runs) or the physical time (unsteady runs).
[[noreturn]] void historyValueStop(const Global& g, const std::string& what);

// ---- Open history files ------------------------------------------------------
// The handles (Global::historyFiles) stay open from the openers to
// endFlowSolver; a null handle is a file that is not open on this processor.

// Name of a history file: the prefix (outputDir and case name), a suffix and
// the extension of its form, ".tec" for the Tecplot form and ".l2d" otherwise.
std::string historyPrefix(const Global& g);
std::string historyExtension(int form);
std::string historyFileName(const Global& g, const std::string& suffix, int form);
// Name of the history file of probe ip.
std::string probeFileName(const Global& g, int ip);

// A write to the history file name (open on the stream f) that failed: the
// file is cut back to whole lines (keepWholeLines), then error 23 naming the
// file and the reason (errno).
[[noreturn]] void historyWriteStop(const Global& g, const std::string& name, std::FILE* f);

// Opens a history file, never through a link and never waiting on a pipe.
// Fresh: a new file (newly created set), which replaces whatever stood under
// the name; a directory there stops the run with error 20. Continue: the
// file of the earlier run at its end when it is a regular file with no other
// name; under a link (symbolic, or a second name) to a regular file, a new
// file of its own holding a copy of the linked file; anything else (a pipe,
// a device, a directory) stops the run with error 20 naming it ("not a
// regular file"), as a missing file does. ContinueOrFresh: as Continue, but
// a missing file (or a link to nothing) is created as Fresh. An input of the
// run under the name stops it before anything is written (error 20).
enum class HistoryOpen { Fresh, Continue, ContinueOrFresh };
std::FILE* openHistoryFile(const Global& g, const std::string& name, HistoryOpen how, bool& created);

// True when the run continues an earlier one, so the history files are
// appended to: steady runs past iteration 1, unsteady runs past time 0.
bool continuesEarlierRun(const Global& g);

// Writes the header of a history file in the form `form`: the Tecplot title
// and variables lines, or the Lumo2D block (title, count line, column names,
// zone label). False on a write error.
struct HistoryHeader {
  std::string tecplotTitle;
  std::string lumoTitle;
  std::string countLine;
  std::string zoneLabel;
  std::vector<std::string> columns;
};
bool writeHistoryHeader(std::FILE* f, int form, const HistoryHeader& h);

// True when every real of a line's items is a finite number.
inline bool finiteItems(const std::vector<FmtValue>& items) {
  for (const FmtValue& v : items)
    if (v.kind == FmtValue::Kind::Real && !std::isfinite(v.d)) return false;
  return true;
}

// The case name without trailing blanks.
std::string caseName(const Global& g);

}  // namespace vorn
