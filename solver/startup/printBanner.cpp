#include <cstdio>

#include "StartUp.h"

namespace vorn {

void printBanner() {
  std::fputs(
      "\n"
      "***************************************************\n"
      "*                                                 *\n"
      "*  SOLUTION OF 3-D EULER/NAVIER-STOKES EQUATIONS  *\n"
      "*         ON STRUCTURED MULTIBLOCK GRIDS          *\n"
      "*                                                 *\n"
      "*                                                 *\n"
      "*         Version 8.0 from Oct. 08, 2022          *\n"
      "*                                                 *\n"
      "***************************************************\n"
      "\n",
      stdout);
}

}  // namespace vorn
