/*
 * Produces the lines that readFile parses: a header block, then one line per item. A Writer
 * remembers the last mixer frame count it wrote and writes each Call or MessageClosed as the
 * difference from it. Its lines must therefore come in file order from one Writer starting at 0,
 * the same starting total the reader uses. Event tags are taken from EventTags by the variant's
 * index, and each event's arguments follow in the order the reader's cases read them.
 */
#include "core/shell/replay_writer.h"

#include "core/common/overloaded.h"
#include "core/shell/replay_text.h"

namespace cab::replay {

namespace {

// The arguments after an event's tag and mixer frames, each with its leading space.
std::string eventArguments(const DriveEvent& event) {
  using namespace drive_event;
  // The leading space here separates each argument from the field before it.
  const auto number = [](long long n) { return " " + std::to_string(n); };
  // Events without their own lambda, such as Frame, Tick or Back, fall to the generic one and get
  // no arguments, which matches args(0) in the reader. A Character is written through unsigned
  // char, so bytes above 127 give 128 to 255.
  return std::visit(Overloaded{
                        [&](const Character& e) { return number(static_cast<unsigned char>(e.key)); },
                        [&](const KeyDown& e) { return number(e.code) + number(e.shift ? 1 : 0); },
                        [&](const KeyUp& e) { return number(e.code); },
                        [](const Wheel& e) { return std::string(e.up ? " up" : " down"); },
                        [&](const Move& e) { return number(e.station); },
                        [&](const DisplayMenu& e) { return number(static_cast<int>(e.item)); },
                        [&](const SaveState& e) { return number(e.slot); },
                        [&](const LoadState& e) { return number(e.slot); },
                        [&](const ControllerKind& e) { return number(e.kind); },
                        [&](const ControllerDebug& e) { return number(e.on ? 1 : 0); },
                        [](const SerialText& e) { return " " + encodeText(e.text); },
                        [](const FrameJump& e) { return " " + encodeText(e.text); },
                        [&](const ChannelCellSelected& e) { return number(e.channel); },
                        [](const auto&) { return std::string(); },
                    },
                    event);
}

}  // namespace

// The lines must follow the order that the reader's header() expects. Texts are encoded so that no
// space can split their field.
std::string Writer::header(const Header& h) {
  std::string out = std::string(Magic) + " " + std::to_string(FormatVersion) + "\n";
  out += "data " + encodeText(h.dataDirectory) + "\n";
  out += "route " + encodeText(h.routeFile) + "\n";
  out += "vehicle-dir " + encodeText(h.vehicleDirectory) + "\n";
  out += "vehicle " + encodeText(h.vehicleFile) + "\n";
  out += "start-station " + std::to_string(h.startStation) + "\n";
  // "-" stands for no end station, which the reader turns back into an empty value.
  out += "end-station " + (h.endStation ? std::to_string(*h.endStation) : std::string("-")) + "\n";
  out += "audio-rate " + std::to_string(h.audioRate) + "\n";
  // Writing in hex floating point lets the reader get back exactly the same long double.
  out += "trace-start " + formatSeconds(h.traceStart) + "\n";
  return out;
}

std::string Writer::line(const Item& item) {
  // Each call updates lastMixerFrames_, so every item must be written once and in order. For
  // example, calls at 1000, 1000 and 2470 write 1000, 0 and 1470. A total lower than the previous
  // one would give a negative delta, which the reader refuses.
  const auto frames = [this](std::int64_t mixerFrames) {
    const std::int64_t delta = mixerFrames - lastMixerFrames_;
    lastMixerFrames_ = mixerFrames;
    return " " + std::to_string(delta);
  };
  const std::string text =
      std::visit(Overloaded{
                     [&](const Call& c) {
                       return std::visit(Overloaded{
                                             [&](const Create&) { return "create" + frames(c.mixerFrames); },
                                             [&](const Activate&) { return "activate" + frames(c.mixerFrames); },
                                             [&](const Close&) { return "close" + frames(c.mixerFrames); },
                                             [&](const DriveEvent& e) {
                                               // e.index() indexes EventTags. The static_assert
                                               // ties the size of EventTags to DriveEvent's number
                                               // of alternatives.
                                               return EventTags[e.index()] + frames(c.mixerFrames) + eventArguments(e);
                                             },
                                         },
                                         c.what);
                     },
                     [](const ClockReading& r) { return "clock " + formatSeconds(r.seconds); },
                     [](const CanDraw& r) { return std::string(r.yes ? "draw 1" : "draw 0"); },
                     [](const StickReading& r) {
                       const TDDIDStick& s = r.stick;
                       std::string out = "stick";
                       // The eight axes are written in the reader's order, followed by the buttons
                       // as the ninth field.
                       for (const long long v : {s.X, s.Y, s.Z, s.RX, s.RY, s.RZ, s.Slider, s.POV})
                         out += " " + std::to_string(v);
                       return out + " " + std::to_string(s.buttons);
                     },
                     [](const SettingRead& r) {
                       // With no value the line has three fields, which the reader reads as the
                       // store having no such value.
                       return "setting " + encodeText(r.keyPath) + " " + encodeText(r.name) +
                              (r.value ? " " + encodeText(*r.value) : std::string());
                     },
                     [](const TextWidth& r) { return "width " + std::to_string(r.width); },
                     [](const MessageShown&) { return std::string("message"); },
                     [&](const MessageClosed& m) { return "message-end" + frames(m.mixerFrames); },
                     [](const End&) { return std::string("end"); },
                 },
                 item);
  // The '\n' ends each line; the reader's splitLines strips it, along with any '\r' before it.
  return text + "\n";
}

}  // namespace cab::replay
