/*
 * Opens a plot file for writing through a partial file, whose name is noted only once the open has
 * succeeded.
 */
#include <cstdio>

#include "DataFile.h"
#include "InputFiles.h"
#include "InputPlace.h"
#include "ModError.h"
#include "PartialFile.h"
#include "Post.h"

namespace vorn {

void openPlotFile(const Global& g, PlotFile& f, const std::string& name) {
  if (f.fp) {  // a file left unfinished by an earlier sequence is dropped
    std::fclose(f.fp);
    forgetPartialFile(f.tmpName);
    removePartialFile(f.tmpName);
  }
  // Must come before createOutputFile, while an input of the same name is still untouched.
  refuseInputAsOutput(g, name);
  // Clears the old handle and partial name, so the clean-up above has to come first.
  f = PlotFile{};
  f.name = name;
  f.tmpName = partialFileName(name);
  f.fp = createOutputFile(g, name, "w");
  if (!f.fp) errorStop(g, ERR_CANNOT_OPEN_FILE, InputPlace{.file = name}, partialFileFailure(f.tmpName));
  notePartialFile(f.tmpName);
}

}  // namespace vorn
