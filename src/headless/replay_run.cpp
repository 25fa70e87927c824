/*
 * Replays a recorded drive. It reads and checks the replay file, then builds the drive on a
 * platform whose clock, settings, dialogs, joystick and surface answers all come from one
 * ReplayFeed. It then performs the recorded calls in order. Before each call the mixer is rendered
 * up to the frame count the recording gives for that call. Each frame the drive really runs writes
 * a trace row and any snapshots and value dumps that are due. A drive that asks for something
 * other than what was recorded stops the replay. The end line and the exit status follow the
 * scripted runner's.
 */
#include "headless/replay_run.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include "backends/picture/picture_decoder.h"
#include "backends/sound-ffmpeg/ffmpeg_sound_decoder.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "core/common/overloaded.h"
#include "core/shell/drive.h"
#include "headless/halt_lines.h"
#include "headless/headless_platform.h"
#include "headless/offscreen_painting.h"
#include "headless/replay_platform.h"
#include "headless/run_end.h"
#include "headless/trace_file.h"
#include "headless/value_dump.h"
#include "headless/wave_file_writer.h"

namespace cab::headless {

namespace {

// What the run writes besides the trace: snapshots, value dumps, the sound
// and the protection's log lines, each as the headless runner writes them.
struct ReplayOutputs {
  // All references: the outputs live in runReplay, which outlives the ReplayRun.
  TraceFile& trace;
  OutputFailures& failures;
  std::optional<OffscreenPainting>& painting;
  SnapshotTaker& snapshots;
  ValueDumper& values;
  // Null when no audio file is asked for; the mixer is rendered all the same.
  WaveFileWriter* sound;
  std::ostream& out;
  std::ostream& err;
};

// The recorded calls, in their order, on one drive.
class ReplayRun {
 public:
  // The start station is passed on so that arrivals there are not counted as stops.
  ReplayRun(Drive& drive, ReplayFeed& feed, ReplayOutputs outputs, int startStation)
      : drive_(drive), feed_(feed), outputs_(outputs), stops_(startStation) {}

  // Every call up to the end line. A recording cut short (its program was
  // killed) is run up to its last item, and a call whose answers it lost is
  // left where it stopped; the run then ends as at an end line, once told.
  EndReason run() {
    try {
      for (;;) {
        // The signal is checked between items, so the drive is closed between two calls, never
        // inside one.
        if (stopSignalled()) return closeDrive(EndReason::Signal);
        const replay::NumberedItem& next = feed_.take();
        // Items after the end line are never read.
        if (std::holds_alternative<replay::End>(next.item)) break;
        perform(next);
      }
    } catch (const ReplayCut&) {
      outputs_.err << "message: " << feed_.cutPlace()
                   << ": the recording ends here without its end line; replayed up to here\n";
    }
    return closeDrive(EndReason::Script);
  }

  // The calls made while a message box showed, up to its end.
  void runMessage() {
    // Items up to the MessageClosed are performed as calls; an answer item here stops the replay
    // inside perform.
    for (;;) {
      const replay::NumberedItem& next = feed_.take();
      if (const auto* closed = std::get_if<replay::MessageClosed>(&next.item)) {
        // Before message returns, the mixer is brought to the frame count the recording had when
        // the box closed.
        renderTo(closed->mixerFrames, next.line);
        return;
      }
      perform(next);
    }
  }

  long long lastTraceMs() const { return lastTraceMs_; }

  EndReason closeDrive(EndReason reason) {
    // A drive that closed itself ends as Closed, without a second close query.
    if (drive_.closed()) return EndReason::Closed;
    drive_.FormCloseQuery();
    return reason;
  }
  int stops() const { return stops_.stops(); }

 private:
  void perform(const replay::NumberedItem& next) {
    const auto* call = std::get_if<replay::Call>(&next.item);
    // An answer item where a call is due means the drive asked for fewer answers than were
    // recorded. stop never returns, so call is not null below.
    if (!call) feed_.stop(next.line, "the drive did not ask for this " + ReplayFeed::describe(next.item) + " answer");
    // Rendering first puts the mixer where the device stood when the call began.
    renderTo(call->mixerFrames, next.line);
    std::visit(Overloaded{
                   [&](const replay::Create&) {
                     drive_.FormCreate();
                     // Remembered so that a Frame after loading writes a row only when the drive
                     // moved on to a new frame.
                     lastFrame_ = drive_.timing.lastFrame;
                   },
                   [&](const replay::Activate&) { drive_.FormActivate(); },
                   [&](const replay::Close&) { drive_.FormCloseQuery(); },
                   [&](const DriveEvent& e) { handle(e); },
               },
               call->what);
    const auto& log = drive_.protection.log;
    // Log lines that appeared during this call are printed once each, in order.
    for (; logLinesShown_ < log.size(); ++logLinesShown_) outputs_.out << "log: " << log[logLinesShown_] << '\n';
  }

  void handle(const DriveEvent& event) {
    // Only a tick can count stops, so only a tick's arrival flags are compared before and after.
    if (std::holds_alternative<drive_event::Tick>(event)) {
      stops_.beforeTick(drive_.stationState.arrived);
      drive_.handle(event);
      stops_.afterTick(drive_.stationState.arrived);
      return;
    }
    drive_.handle(event);
    // A row for every frame run, as the recorder wrote it.
    if (!std::holds_alternative<drive_event::Frame>(event) || drive_.timing.lastFrame == lastFrame_) return;
    lastFrame_ = drive_.timing.lastFrame;
    // The row's time comes from the frame time and the header's trace start through
    // replay::traceMs.
    lastTraceMs_ = replay::traceMs(lastFrame_, feed_.header().traceStart);
    outputs_.trace.writeRow(lastTraceMs_, drive_);
    // painting exists only when snapshots were asked for.
    if (outputs_.painting)
      outputs_.snapshots.takeDue(lastTraceMs_, outputs_.painting->canvas().shownImage(), outputs_.failures);
    outputs_.values.writeDue(lastTraceMs_, drive_, outputs_.failures);
  }

  // The device had mixed `frames` output frames when the call began.
  void renderTo(std::int64_t frames, int line) {
    SoundMixer& mixer = *drive_.sound;
    // The mixer never goes back: fewer recorded frames than already rendered means the drive went
    // another way.
    if (frames < mixer.renderedFrames())
      feed_.stop(line, "the mixer had rendered " + std::to_string(mixer.renderedFrames()) +
                           " frames already, the recording has " + std::to_string(frames));
    // Example: 3500 recorded frames with 952 rendered leave 2548, rendered as chunks of 1024, 1024
    // and 500.
    for (std::int64_t left = frames - mixer.renderedFrames(); left > 0;) {
      const int count = static_cast<int>(std::min<std::int64_t>(left, ScratchFrames));
      mixer.render(scratch_.data(), count);
      if (outputs_.sound) outputs_.sound->append(scratch_.data(), count);
      left -= count;
    }
  }

  // scratch_ holds two floats for each of these frames.
  static constexpr int ScratchFrames = 1024;

  Drive& drive_;
  ReplayFeed& feed_;
  ReplayOutputs outputs_;
  StopCounter stops_;
  long double lastFrame_ = 0;
  long long lastTraceMs_ = 0;
  std::size_t logLinesShown_ = 0;
  std::array<float, 2 * ScratchFrames> scratch_{};
};

// The replay file read and checked: none after its refusal is printed.
std::optional<replay::File> readReplayFile(const std::string& name, std::ostream& err) {
  // The whole file is read unchanged in binary mode and handed to replay::readFile as one string.
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    err << "halt: cannot read replay " << name << '\n';
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto read = replay::readFile(text.str());
  // A refused file names the line the reader stopped at, as "halt: FILE:LINE: text".
  if (const auto* error = std::get_if<replay::ReadError>(&read)) {
    err << "halt: " << name << ":" << error->line << ": " << error->text << '\n';
    return std::nullopt;
  }
  return std::get<replay::File>(std::move(read));
}

// The route and the vehicle must be in the data directory.
bool checkDriveFiles(const std::string& name, const replay::Header& h, const DataDirectory& data, std::ostream& err) {
  // These checks come before any output is opened, so a missing file ends with status 2 and no
  // trace file.
  if (!data.exists(h.routeFile)) {
    err << "halt: " << name << ":" << replay::RouteLine << ": the route file " << h.routeFile << " is not in "
        << data.root().string() << '\n';
    return false;
  }
  // Directory and file name are joined as recorded, with no separator added.
  if (!data.exists(h.vehicleDirectory + h.vehicleFile)) {
    err << "halt: " << name << ":" << replay::VehicleLine << ": the vehicle file " << h.vehicleDirectory
        << h.vehicleFile << " is not in " << data.root().string() << '\n';
    return false;
  }
  return true;
}

}  // namespace

int runReplay(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::optional<replay::File> file = readReplayFile(options.replayFile, err);
  if (!file) return 2;
  // Copied, because the file is moved into the feed below.
  const replay::Header header = file->header;
  // A data directory on the command line overrides the recorded one.
  const DataDirectory data(options.dataDirectory.empty() ? header.dataDirectory : options.dataDirectory);
  if (!checkDriveFiles(options.replayFile, header, data, err)) return 2;
  OutputFailures failures(err);
  TraceFile trace(options.traceFile, failures);
  WaveFileWriter recording;
  // An audio file that cannot be opened counts for exit status 3, but the run still goes on.
  if (!options.audioOutFile.empty())
    if (const auto why = recording.open(options.audioOutFile, header.audioRate))
      failures.fail("audio", options.audioOutFile, *why);

  ReplayFeed feed(std::move(*file), options.replayFile);
  ReplayClock clock(feed);
  ReplaySettings settings(feed);
  ReplayDialogs dialogs(feed, err);
  ReplayJoystick joystick(feed);
  // The recorded rate, so that the mixer's frame counts match the recorded ones.
  ReplayAudio audio(header.audioRate);
  SilentStatus status;
  // Snapshots paint every frame as the window does; otherwise nothing is drawn.
  NullSurface nullSurface;
  std::optional<OffscreenPainting> painting;
  if (!options.snapshots.empty()) painting.emplace();
  ReplaySurface surface(feed, painting ? static_cast<CabSurface&>(painting->canvas()) : nullSurface);
  SnapshotTaker snapshots(options.snapshots);
  ValueDumper values(options.values);
  PictureDecoder pictures;
  FfmpegSoundDecoder sounds;
  FfmpegVideoSource video;
  Drive* drivePtr = nullptr;
  // The window's close request needs the drive, which is built after it; drivePtr is set as soon
  // as the drive exists.
  HeadlessWindow window([&] { drivePtr->FormCloseQuery(); });
  const DriveRequest request{header.routeFile, header.vehicleDirectory, header.vehicleFile, header.startStation,
                             header.endStation};
  Drive drive(
      data,
      DrivePlatform{dialogs, settings, clock, status, surface, window, pictures, sounds, video, &audio, &joystick},
      request);
  drivePtr = &drive;
  // Pictures are decoded only when something paints them.
  drive.video.decodesPictures = painting.has_value();

  ReplayRun run(drive, feed,
                ReplayOutputs{trace, failures, painting, snapshots, values,
                              options.audioOutFile.empty() ? nullptr : &recording, out, err},
                header.startStation);
  // Message boxes replay the calls made while they showed through this same run object.
  dialogs.setNested([&] { run.runMessage(); });
  // Stays Halt when runReportingHalts catches a failure, so the end line then says reason=halt.
  EndReason reason = EndReason::Halt;
  const bool ended = runReportingHalts([&] { reason = run.run(); }, err);
  if (ended) {
    // Missed snapshots and dumps are reported only when the run was not halted.
    snapshots.reportMissed(run.lastTraceMs(), err);
    values.reportMissed(run.lastTraceMs(), err);
  }
  trace.close();
  if (!options.audioOutFile.empty())
    if (const auto why = recording.finish()) failures.fail("audio", options.audioOutFile, *why);
  // Written even after a halt, with the time of the last trace row.
  writeEndLine(out, run.lastTraceMs(), drive.train.position, run.stops(), reason);
  // Example: 2 after a halt, 3 when an output failed, otherwise 0.
  return failures.exitStatus(ended);
}

}  // namespace cab::headless
