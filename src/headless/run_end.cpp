/*
 * Marks stop signals for the run loops to poll, counts the station arrivals each tick makes, and
 * writes the run's closing line.
 */
#include "headless/run_end.h"

#include <csignal>
#include <iomanip>
#include <sstream>

namespace cab::headless {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

// The handler only sets the flag; the run loops read it through stopSignalled between steps.
void markStop(int) { stopSignal = 1; }

}  // namespace

void catchStopSignals() {
  std::signal(SIGINT, markStop);
  std::signal(SIGTERM, markStop);
}

bool stopSignalled() { return stopSignal != 0; }

void StopCounter::afterTick(const std::vector<bool>& arrived) {
  for (std::size_t i = 0; i < arrived.size(); ++i) {
    // Station 0 and the start station never count. A station missing from the earlier flags counts
    // as not arrived before.
    const bool startStation = i == 0 || static_cast<int>(i) == startStation_;
    const bool before = i < arrivedBefore_.size() && arrivedBefore_[i];
    if (arrived[i] && !before && !startStation) ++stops_;
  }
}

void writeEndLine(std::ostream& out, long long tMs, long double positionCm, int stops, EndReason reason) {
  const char* why = "halt";
  switch (reason) {
    case EndReason::Seconds:
      why = "seconds";
      break;
    case EndReason::Script:
      why = "script";
      break;
    case EndReason::Closed:
      why = "closed";
      break;
    case EndReason::Signal:
      why = "signal";
      break;
    case EndReason::Halt:
      break;
  }
  std::ostringstream line;
  // Example: tMs 12345 and position 1234.56789 give "t_s=12.345 position_cm=1234.5679".
  line << "end: t_s=" << std::fixed << std::setprecision(3) << static_cast<long double>(tMs) / 1000
       << " position_cm=" << std::setprecision(4) << positionCm << " stops=" << stops << " reason=" << why << '\n';
  out << line.str();
}

}  // namespace cab::headless
