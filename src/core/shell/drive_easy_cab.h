#pragma once

namespace cab {

class Drive;

// Tick step 34: the easy cab window's shapes and status follow the handles and doors.
bool easyCabStep(Drive& d);

}  // namespace cab
