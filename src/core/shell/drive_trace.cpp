/*
 * Writes a drive's trace as CSV rows. The header names the columns, and each row reads the same
 * fields, in the same order, from the Drive's train, station, protection, operation, video,
 * track-event and signal state. Real values get a fixed four-decimal form. The header is written
 * once, before any row.
 */
#include "core/shell/drive_trace.h"

#include <iomanip>

#include "core/shell/drive.h"

namespace cab {

void writeTraceHeader(std::ostream& out) {
  // The column order must stay in step with the order writeTraceRow streams its fields. A new
  // column's value must go in the row at the same place, which is the end.
  out << "t_ms,frame,position_cm,speed_kmh,reverser,powerHandle,brakeHandle,powerNotch,brakeCommand,"
         "bcMotor,bcTrailer,bpPressure,erPressure,mrPressure,sapPressure,clock,nextStopIndex,"
         "remainingDistance,doorsOpen,atsEmergency,atsServiceBrake,ebDeviceTrip,signalLimit,"
         "videoLength,videoSwitchState,gear,gearLever,engineRunning,engineRpm,gradient,inTunnel,"
         "shownSignalImage,preTrainFrame\n";
}

void writeTraceRow(std::ostream& out, long long tMs, const Drive& d) {
  const TrainState& t = d.train;
  const StationState& st = d.stationState;
  const ProtectionState& p = d.protection;
  // std::fixed and setprecision(4) stay set on `out` after the lambda returns, and after this
  // function too. For example, 12.34567 prints as 12.3457 and 5 prints as 5.0000.
  auto real = [&](long double v) -> std::ostream& { return out << std::fixed << std::setprecision(4) << v; };
  out << tMs << ',' << t.frame << ',';
  real(t.position) << ',';
  real(t.speed) << ',' << t.reverser << ',' << t.powerHandle << ',' << t.brakeHandle << ',' << t.powerNotch << ','
                << t.brakeCommand << ',';
  real(t.bcMotor) << ',';
  real(t.bcTrailer) << ',';
  real(t.bpPressure) << ',';
  real(t.erPressure) << ',';
  real(t.mrPressure) << ',';
  real(t.sapPressure) << ',' << d.operation.clock << ',' << st.nextStopIndex << ',';
  // The doors flag is written explicitly as 1 or 0. Its neighbours are streamed as their own types
  // print.
  real(st.remainingDistance) << ',' << (t.doorsOpen ? 1 : 0) << ',' << p.atsEmergency << ',' << p.atsServiceBrake << ','
                             << p.ebDeviceTrip << ',' << p.signalLimit << ',' << d.video.MovieLength() << ','
                             << d.video.videoSwitchState << ',' << t.gear << ',' << t.gearLever << ','
                             << t.engineRunning << ',';
  real(t.engineRpm) << ',';
  // The tunnel flag is also written as 1 or 0. The signal fields close the row, followed by '\n'.
  real(d.trackEvents.gradient) << ',' << (d.trackEvents.inTunnel ? 1 : 0) << ',' << d.signalState.shownSignalImage
                               << ',' << d.signalState.preTrainFrame << '\n';
}

}  // namespace cab
