/*
 * Builds the two Tecplot header lines, the title and the quoted variable names, with a comma
 * before each name but the first.
 */
#include "Post.h"

namespace vorn {

std::string tecplotHeader(const Global& g, const PlotColumns& columns) {
  std::string text = "TITLE=\"" + plotTitle(g) + "\"\nVARIABLES=";
  for (std::size_t n = 0; n < columns.size(); ++n) {
    if (n > 0) text += ", ";
    text += '"';
    text += columnName(columns[n], POST_FORMAT_TECPLOT);
    text += '"';
  }
  return text + '\n';
}

}  // namespace vorn
