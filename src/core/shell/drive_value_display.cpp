// The value display window's side of a drive: its refresh and its controls.
#include "core/shell/drive.h"

namespace cab {

void Drive::Button1Click() {}

bool Drive::Button2Click(const std::string&) { return true; }

void Drive::Button3Click() {}

void Drive::StringGrid1SelectCell(int) {}

}  // namespace cab
