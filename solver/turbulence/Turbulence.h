// Spalart-Allmaras turbulence model: routines used within the model. The
// entry points that other areas call are declared in Routines.h.
#pragma once

#include "Global.h"

namespace vorn {

// Eddy viscosity of the cells first..last of one level: tv(viscSlot) becomes
// mu + mu_t and tv(condSlot) the laminar conductivity plus cp mu_t / Pr_t.
// cp is read from gasProps(1, p * gasColumnFlag).
void saEddyViscosity(int first, int last, int gasColumnFlag, double invPrTurb, double cv1Cubed, int viscSlot,
                     int condSlot, const RealArray& turbVar, const RealArray& cv, const RealArray& gasProps,
                     RealArray& tv);

// ---- Dummy-cell completion ----------------------------------------------------
// All work on the current level of the region (r: its number).
void turbCompleteDummyCells(Global& g, int r);
void turbAverageEdgeCells(Region& reg);
void turbBcPatchEdges(Region& reg, Patch& p, int bcType);
void turbCopyEdgeCornerCells(Global& g, int r);
void turbExchangeGradients(Global& g, int r);
void turbCopyConnectionGradients(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp);
void turbBcSymmetryGrad(Region& reg, Patch& p);

// ---- Exchange with regions on other processors -----------------------------
// Drivers, and the transfer step (empty with one processor).
void turbSendDummyCells(Global& g, int r);
void turbSendGradients(Global& g, int r);
void turbReceiveGradients(Global& g, int r);
void turbTransferBuffers(Global& g, int r, int gradSwitch);
// Senders: reg owns the source cells, srcReg the dummy cells to be filled.
void turbSendPatchCells(Global& g, Region& reg, Region& srcReg, Patch& p);
void turbSendPatchGradients(Global& g, Region& reg, Region& srcReg, Patch& p);
void turbSendEdgeCornerCells(Global& g, int r);
void turbSendConnect40(Global& g);
void turbSendConnect50(Global& g);
// Receivers: reg owns the dummy cells, srcReg the source cells.
void turbReceivePatchCells(Global& g, Region& reg, Region& srcReg, Patch& p);
void turbReceivePatchGradients(Global& g, Region& reg, Region& srcReg, Patch& p);
void turbReceiveEdgeCornerCells(Global& g, int r);

}  // namespace vorn
