#pragma once

class QApplication;

namespace cab::app {

// SIGINT and SIGTERM (Ctrl+C in a terminal, a desktop logging out) end the
// program as closing its windows does, from the event loop: a message box
// or dialog that shows is closed first, every driving window closes as its
// system menu closes it (the drive's close sequence without the fade, the
// recording's end line, the display options written), and the program then
// quits with status 0.
void quitOnStopSignals(QApplication& application);

}  // namespace cab::app
