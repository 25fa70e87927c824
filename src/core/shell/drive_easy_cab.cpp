// The easy cab window's side of a drive.
#include "core/shell/drive_easy_cab.h"

#include "core/shell/drive.h"

namespace cab {

bool easyCabStep(Drive& d) {
  updateEasyCab(d.easyCab, d.train);
  return true;
}

}  // namespace cab
