// The one error exit of vnsolv, vnprep, vnsplit and vnpost.
//
// errorStop prints "ERROR (proc. 00000) - <message> <extra>" between two empty
// lines on standard output, flushes every open C stream (so history lines
// already written are not lost; writers therefore use std::FILE*; a history
// file keeps whole lines only, WholeLines.h), removes the files still being
// written under a temporary name and ends the process with status 1.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vorn {

struct Global;

enum ErrorCode : int {
  ERR_SELECT_DEFAULT = 2,
  ERR_PREVIOUS_ERRORS = 3,
  ERR_EXTERNAL_FUNCTION = 4,
  ERR_OPTION_UNKNOWN = 6,
  ERR_CANNOT_ALLOCATE = 10,
  ERR_CANNOT_DEALLOCATE = 11,
  ERR_POINTER_ASSOCIATED = 12,
  ERR_ALREADY_ALLOCATED = 13,
  ERR_CANNOT_OPEN_FILE = 20,
  ERR_CANNOT_CLOSE_FILE = 21,
  ERR_CANNOT_READ_FILE = 22,
  ERR_CANNOT_WRITE_FILE = 23,
  ERR_FILE_NOT_FOUND = 24,
  ERR_UNKNOWN_FILE_FORMAT = 25,
  ERR_PROBE_OUTSIDE_DOMAIN = 26,
  ERR_PROBES_ALREADY_SPECIFIED = 27,
  ERR_LINE_OUTSIDE_DOMAIN = 28,
  ERR_VALUES_UNDEFINED = 29,
  ERR_UNKNOWN_BC_TYPE = 30,
  ERR_BC_NOT_SPECIFIED = 31,
  ERR_BC_VALUES_MISSING = 32,
  ERR_BC_SWITCH_NOT_SPECIFIED = 33,
  ERR_BC_SWITCH_INVALID = 34,
  ERR_PATCH_OUTSIDE_REGION = 35,
  ERR_BC_VARIABLE_NAME = 36,
  ERR_BC_VALUE_INVALID = 37,
  ERR_BC_NOT_IMPLEMENTED = 38,
  ERR_GRID_FILE_TIME = 40,
  ERR_SOLUTION_FILE_TIME = 41,
  ERR_TIME_DIFFERS_PROCESSORS = 42,
  ERR_TIME_BEYOND_MAXTIME = 43,
  ERR_ITERATION_BEYOND_MAXITER = 44,
  ERR_STEADY_NOT_ALLOWED = 45,
  ERR_MPI_FAILURE = 50,
  ERR_REGIONS_PROCESSORS_MISMATCH = 52,
  ERR_TOO_MANY_REGIONS_ON_PROCESSOR = 53,
  ERR_NO_SUCH_GRID_LEVEL = 60,
  ERR_GRADIENT_INDEXING = 70,
  ERR_GRADIENT_COUNT_MISMATCH = 71,
  ERR_FACE_VECTOR_SUM = 80,
  ERR_VOLUME_BELOW_THRESHOLD = 81,
  ERR_QUANTITY_OUT_OF_RANGE = 90,
  ERR_VISCOSITY_MODEL = 100,
  ERR_SOURCE_REGION_OUT_OF_RANGE = 500,
  ERR_BOTH_PATCH_COORDS_ALIGNED = 501,
  ERR_NO_PATCH_COORD_ALIGNED = 502,
  ERR_NO_MATCHING_SOURCE_PATCH = 503,
  ERR_DISTRIBUTION_DIMENSION = 504,
  ERR_FACES_WITHOUT_BC = 505,
  ERR_FACE_NUMBER_OUT_OF_RANGE = 506,
  ERR_PATCHES_OVERLAP = 507,
  ERR_BC_ALREADY_DEFINED = 508,
  ERR_GRID_DIMENSIONS_MISMATCH = 509,
  ERR_DUMMY_LAYERS_MISMATCH = 510,
  ERR_SOURCE_REGION_INACTIVE = 511,
  ERR_TOO_FEW_CELLS_FOR_DUMMIES = 512,
  ERR_REGION_NUMBER_MISMATCH = 513,
  ERR_REGION_COUNT_MISMATCH = 514,
  ERR_CONNECTED_FACES_APART = 515,
  ERR_PATCH_OFF_COARSE_CELLS = 516,
  ERR_FACE_WITHOUT_NORMAL = 517,
  ERR_TURB_MODEL_UNDEFINED = 2001,
  ERR_TURB_EQUATION_COUNT = 2002,
  ERR_TURB_EQUATIONS_DIFFER = 2003,
  ERR_TOO_FEW_PARTITIONS = 3000,
  ERR_REGION_TOO_SMALL_TO_SPLIT = 3001,
};

// The fixed message of a code, "reason unknown." for codes not in the table.
std::string_view errorMessage(int code);

// The text errorStop prints after ") - ": message, a blank and the extra text
// (trailing blanks of the extra text removed), whole: an extra text that
// names long files still ends in its reason.
std::string errorText(int code, std::string_view extra);

// Thrown instead of ending the process while a test has installed the hook.
struct ErrorStopException : std::runtime_error {
  int code;
  std::string text;  // as errorText
  ErrorStopException(int c, std::string t) : std::runtime_error(t), code(c), text(std::move(t)) {}
};

// Unit tests call this to make errorStop throw ErrorStopException (nothing is printed).
void setErrorStopThrows(bool on);

[[noreturn]] void errorStop(const Global& global, int code, std::string_view extra = {});

// Files written under a temporary name until they are complete (grid,
// solution, wall-coordinates and plot files): errorStop removes every one
// still listed before it ends the process, so that no half-written file is
// left behind (when it throws instead, the writers' own clean-up runs as the
// stack unwinds). A writer lists its temporary file once it is open and takes
// it off the list when the file is renamed or removed.
void notePartialFile(const std::string& name);
void forgetPartialFile(const std::string& name);

// Exit status of an error stop and of a usage text after a missing argument.
constexpr int EXIT_ERROR_STOP = 1;
// Exit status of the runtime read failures (malformed verbosity, short wall file).
constexpr int EXIT_RUNTIME_READ = 2;

}  // namespace vorn
