/*
 * Maps a plot column to its label in file headers; any postFormat other than Tecplot gets the Lumo
 * form. The returned views refer to string literals, so they stay valid after the call.
 */
#include "Post.h"

namespace vorn {

std::string_view columnName(PlotColumn column, int postFormat) {
  // The Tecplot form gives the coordinates no unit and -Cp a short name.
  const bool tecplot = postFormat == POST_FORMAT_TECPLOT;
  switch (column) {
    case COL_X:
      return tecplot ? "x" : "x [m]";
    case COL_Y:
      return tecplot ? "y" : "y [m]";
    case COL_Z:
      return tecplot ? "z" : "z [m]";
    case COL_DENSITY:
      return "density [kg/m^3]";
    case COL_U:
      return "u [m/s]";
    case COL_V:
      return "v [m/s]";
    case COL_W:
      return "w [m/s]";
    case COL_PRESSURE:
      return "pressure [Pa]";
    case COL_TEMPERATURE:
      return "temperature [K]";
    case COL_MACH:
      return "Mach number";
    case COL_VISCOSITY:
      return "viscosity [kg/ms]";
    case COL_CFRICT:
      return "skin friction coeff.";
    case COL_YPLUS:
      return "y+";
    case COL_MINUS_CP:
      return tecplot ? "-Cp" : "neg. pressure coeff.";
    // The count is no column and yields an empty label. Listing it instead of a default lets
    // compilers warn about a new column without a case.
    case N_PLOT_COLUMNS:
      break;
  }
  return {};
}

}  // namespace vorn
