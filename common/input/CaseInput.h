// Section readers of the user-input file, block readers of the boundary-
// condition file and the coarse-level helpers. Each section or block reader
// reads one body from the file that its caller holds open, right after the
// header line, and applies it.
#pragma once

#include <cstdio>
#include <string>

#include "Global.h"

namespace vorn {

// ---- User-input file (sections of "<case>.rin") -----------------------------
void readAccelerationSection(Global& g, std::FILE* f);
void readFlowmodelSection(Global& g, std::FILE* f);
void readForcesSection(Global& g, std::FILE* f);
void readFormatsSection(Global& g, std::FILE* f);
void readGridmotionSection(Global& g, std::FILE* f);
void readMultigridSection(Global& g, std::FILE* f);
void readNumericsSection(Global& g, std::FILE* f);
void readProbeSection(Global& g, std::FILE* f);
void readReferenceSection(Global& g, std::FILE* f);
void readThrustSection(Global& g, std::FILE* f);
void readTimestepSection(Global& g, std::FILE* f);
void readTurbulenceSection(Global& g, std::FILE* f);
void readViscmodelSection(Global& g, std::FILE* f);

// ---- Boundary-condition file (blocks of "<case>.rbc") -------------------------
void readBcFarfield(Global& g, std::FILE* f);
void readBcInflow(Global& g, std::FILE* f);
void readBcInjection(Global& g, std::FILE* f);
void readBcNoslipWall(Global& g, std::FILE* f);
void readBcOutflow(Global& g, std::FILE* f);
void readBcSlipWall(Global& g, std::FILE* f);

// Fills the nBcVar rows of the patch's per-face bcValues from a distribution file.
void readBcFromFile(Global& g, const std::string& fileName, Patch& patch);

// ---- Coarse grid levels -------------------------------------------------------
// Creates the coarse patch's switch and value arrays from the finer patch; the
// coarse patch's counts and ranges must be set.
void coarsenPatchData(Global& g, const Patch& fine, Patch& coarse);

// Each coarse face value is the mean of the 2 x 2 finer face values it covers
// (per-face column layout of bcValues; w = |end - beg| of the in-face ranges).
void coarsenFaceValues(int w1f, int w2f, int w1c, int w2c, int nValues, const RealArray& fine, RealArray& coarse);

}  // namespace vorn
