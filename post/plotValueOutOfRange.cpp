/*
 * Stops the run over a plot value that is not finite, naming the column in the spelling of the
 * file's own format.
 */
#include <string>

#include "ModError.h"
#include "Post.h"
#include "InputPlace.h"

namespace vorn {

void plotValueOutOfRange(const Global& g, const std::string& fileName, PlotColumn column) {
  // The format is told from the ending; the length test keeps size() - 4 from wrapping on shorter
  // names.
  const bool tecplot = fileName.size() >= 4 && fileName.compare(fileName.size() - 4, 4, ".tec") == 0;
  const std::string_view name = columnName(column, tecplot ? POST_FORMAT_TECPLOT : POST_FORMAT_LUMO);
  errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, std::string(name) + " not a finite number. " + InputPlace{.file = fileName}.text());
}

}  // namespace vorn
