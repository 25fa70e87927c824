// The game controllers and the serial master controller of a drive.
#include "core/shell/drive.h"

namespace cab {

bool Drive::Controller1Click(int kind) { return kind >= 0 && kind <= 3; }

void Drive::DebugOptionClick(bool) {}

void Drive::RxChar(const std::string&) {}

}  // namespace cab
