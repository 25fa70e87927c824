/*
 * Parses a replay file's text into a File, made of a header and numbered items, or into a
 * ReadError that names a line. The helpers below throw a private Refusal with a message. readFile
 * catches it and pairs it with `at`, the index of the line being read, which header() and the item
 * loop keep current. Each item line's tag selects how it is parsed. Mixer frame fields are
 * non-negative differences, summed into a running total. readFile also checks the order of items:
 * answers after a call, message ends matched to starts, and nothing after the end line.
 */
#include "core/shell/replay_reader.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/shell/replay_text.h"
#include "core/shell/replay_writer.h"

namespace cab::replay {

namespace {

using Fields = std::vector<std::string_view>;

// This exception is thrown only by refuse(). readFile catches every one and turns it into a
// ReadError, so none leaves this file.
struct Refusal {
  std::string text;
};

[[noreturn]] void refuse(std::string text) { throw Refusal{std::move(text)}; }

// Fields that parseInteger rejects, such as "12a", "+3" or an empty field, are refused with `what`
// naming the field.
long long integer(std::string_view field, const char* what) {
  const auto n = parseInteger(field);
  if (!n) refuse(std::string(what) + " is not an integer: " + std::string(field));
  return *n;
}

// The field is parsed as long long first, so "3000000000" parses and is then refused here as out
// of range for int.
int smallInteger(std::string_view field, const char* what) {
  const long long n = integer(field, what);
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    refuse(std::string(what) + " is out of range: " + std::string(field));
  return static_cast<int>(n);
}

std::string text(std::string_view field, const char* what) {
  auto decoded = decodeText(field);
  if (!decoded) refuse(std::string(what) + " has a malformed escape: " + std::string(field));
  return *decoded;
}

// Only the exact texts "0" and "1" are accepted, so "01" or "true" are refused. refuse() is
// noreturn, so no value is returned after it.
bool flag(std::string_view field, const char* what) {
  if (field == "0" || field == "1") return field == "1";
  refuse(std::string(what) + " must be 0 or 1: " + std::string(field));
}

// `count` includes the tag, so the message reports count - 1 fields. f[0] always exists because
// splitFields returns at least one field.
void expectFields(const Fields& f, std::size_t count) {
  if (f.size() != count)
    refuse("\"" + std::string(f[0]) + "\" takes " + std::to_string(count - 1) + " fields, the line has " +
           std::to_string(f.size() - 1));
}

// The event of tag index `index`; f[1] is the mixer's frames, the arguments follow.
DriveEvent event(std::size_t index, const Fields& f) {
  using namespace drive_event;
  // An event line holds its tag, the mixer's frames and n arguments, which is 2 + n fields in all.
  const auto args = [&](std::size_t n) { expectFields(f, 2 + n); };
  // The case numbers are positions in EventTags, which match DriveEvent's alternatives. eventIndex
  // returns only indices inside EventTags, so default receives just the last one, 19,
  // "channel-cell".
  switch (index) {
    case 0:
      return args(0), Frame{};
    case 1:
      return args(0), Tick{};
    case 2: {
      args(1);
      const int code = smallInteger(f[2], "the character");
      // The writer writes the byte as unsigned char, so 0..255 is the whole range. The cast back
      // to char restores the same byte.
      if (code < 0 || code > 255) refuse("the character is not a byte: " + std::string(f[2]));
      return Character{static_cast<char>(code)};
    }
    case 3:
      return args(2), KeyDown{smallInteger(f[2], "the key code"), flag(f[3], "the shift state")};
    case 4:
      return args(1), KeyUp{smallInteger(f[2], "the key code")};
    case 5:
      args(1);
      if (f[2] != "up" && f[2] != "down") refuse("the wheel turns up or down: " + std::string(f[2]));
      return Wheel{f[2] == "up"};
    case 6:
      return args(0), StartPause{};
    case 7:
      return args(0), CabClick{};
    case 8:
      return args(1), Move{smallInteger(f[2], "the station")};
    case 9:
      return args(0), Back{};
    case 10: {
      args(1);
      const int item = smallInteger(f[2], "the Display item");
      // Values from 0 up to DisplayItem::OFFC1 are accepted. Anything outside that range is
      // refused before the cast.
      if (item < 0 || item > static_cast<int>(DisplayItem::OFFC1)) refuse("no such Display item: " + std::string(f[2]));
      return DisplayMenu{static_cast<DisplayItem>(item)};
    }
    case 11:
      return args(1), SaveState{smallInteger(f[2], "the slot")};
    case 12:
      return args(1), LoadState{smallInteger(f[2], "the slot")};
    case 13:
      return args(1), ControllerKind{smallInteger(f[2], "the controller kind")};
    case 14:
      return args(1), ControllerDebug{flag(f[2], "the debug option")};
    case 15:
      return args(1), SerialText{text(f[2], "the serial text")};
    case 16:
      return args(0), SpeedUnitReload{};
    case 17:
      return args(1), FrameJump{text(f[2], "the frame jump's text")};
    case 18:
      return args(0), SpeedHoldToggle{};
    default:
      return args(1), ChannelCellSelected{smallInteger(f[2], "the channel")};
  }
}

// This is a linear search over the tags. nullopt tells item() that the tag is not an event, so it
// tries the other tags.
std::optional<std::size_t> eventIndex(std::string_view tag) {
  for (std::size_t i = 0; i < std::size(EventTags); ++i)
    if (tag == EventTags[i]) return i;
  return std::nullopt;
}

// Items carrying the mixer's frames add their difference to `frames`.
Item item(const Fields& f, std::int64_t& frames) {
  const std::string_view tag = f[0];
  // The lambda reads f[1] as the difference from the previous call or message end, adds it to
  // `frames` and returns the new total. For example, deltas 100, 0 and 50 give 100, 100 and 150.
  // Refusing negative deltas keeps the totals from ever going down.
  const auto mixer = [&] {
    if (f.size() < 2) refuse("\"" + std::string(tag) + "\" needs the mixer's frames");
    const long long delta = integer(f[1], "the mixer's frames");
    if (delta < 0) refuse("the mixer's frames go back by " + std::to_string(-delta));
    frames += delta;
    return frames;
  };
  // These three calls share the same shape. The Call is built with Create and its `what` is then
  // replaced by the tag's own type.
  if (tag == "create" || tag == "activate" || tag == "close") {
    expectFields(f, 2);
    Call c{mixer(), Create{}};
    if (tag == "activate") c.what = Activate{};
    if (tag == "close") c.what = Close{};
    return c;
  }
  if (const auto index = eventIndex(tag)) {
    // The frames are read before event() runs. A line holding only a tag is therefore refused as
    // needing the mixer's frames, and never reaches the field-count check.
    const std::int64_t at = mixer();
    return Call{at, event(*index, f)};
  }
  if (tag == "clock") {
    expectFields(f, 2);
    const auto seconds = parseSeconds(f[1]);
    // Only the hexadecimal form is accepted, so a decimal reading such as "12.5" is refused.
    if (!seconds) refuse("the clock reading is not a hexadecimal number: " + std::string(f[1]));
    return ClockReading{*seconds};
  }
  if (tag == "draw") return expectFields(f, 2), CanDraw{flag(f[1], "the surface's answer")};
  if (tag == "stick") {
    expectFields(f, 10);
    TDDIDStick s;
    // Fields 1 to 8 are the eight axes, in the order the writer writes them. Field 9 holds the
    // buttons.
    int* axes[] = {&s.X, &s.Y, &s.Z, &s.RX, &s.RY, &s.RZ, &s.Slider, &s.POV};
    for (std::size_t i = 0; i < 8; ++i) *axes[i] = smallInteger(f[1 + i], "a stick axis");
    const long long buttons = integer(f[9], "the stick's buttons");
    // The buttons are parsed as long long and kept within the uint32 range, so 4294967295 is the
    // largest value.
    if (buttons < 0 || buttons > 0xFFFFFFFFLL) refuse("the stick's buttons are out of range: " + std::string(f[9]));
    s.buttons = static_cast<std::uint32_t>(buttons);
    return StickReading{s};
  }
  if (tag == "setting") {
    // A line has three fields when the store had no value, and four when it did.
    if (f.size() != 3 && f.size() != 4) refuse("\"setting\" takes a key path, a name and an optional value");
    SettingRead r{text(f[1], "the key path"), text(f[2], "the value name"), std::nullopt};
    if (f.size() == 4) r.value = text(f[3], "the value");
    return r;
  }
  if (tag == "width") return expectFields(f, 2), TextWidth{smallInteger(f[1], "the text width")};
  if (tag == "message") return expectFields(f, 1), MessageShown{};
  // Only a message's end carries the mixer's frames; its start, "message", takes none.
  if (tag == "message-end") {
    expectFields(f, 2);
    return MessageClosed{mixer()};
  }
  if (tag == "end") return expectFields(f, 1), End{};
  // Any tag that matched nothing above is refused here.
  refuse("unknown item \"" + std::string(tag) + "\"");
}

// "key value" with the header's key in its place.
std::string_view headerValue(std::string_view line, const char* key) {
  // Each header line must read exactly "key value", with one space. For example, "route  x" leaves
  // " x" as the value; that contains a space and is refused.
  const std::string prefix = std::string(key) + " ";
  if (!line.starts_with(prefix)) refuse(std::string("the header's line \"") + key + " ...\" is expected here");
  const std::string_view value = line.substr(prefix.size());
  if (value.empty() || value.find(' ') != std::string_view::npos)
    refuse(std::string("\"") + key + "\" takes one field");
  return value;
}

// Reads the eight lines after the version line, in a fixed order that must match Writer::header.
Header header(const std::vector<std::string_view>& lines, int& at) {
  // `at` stays on the line being read, so that a refusal names it.
  int index = at;
  const auto next = [&](const char* key) {
    // `at` is set before the line is parsed, so a refusal from headerValue or from the parse after
    // it names this line.
    at = index++;
    return headerValue(lines[static_cast<std::size_t>(at)], key);
  };
  Header h;
  h.dataDirectory = text(next("data"), "the data directory");
  h.routeFile = text(next("route"), "the route file");
  h.vehicleDirectory = text(next("vehicle-dir"), "the vehicle directory");
  h.vehicleFile = text(next("vehicle"), "the vehicle file");
  h.startStation = smallInteger(next("start-station"), "the start station");
  // "-" means the recording had no end station, and endStation stays empty.
  if (const std::string_view end = next("end-station"); end != "-") h.endStation = smallInteger(end, "the end station");
  h.audioRate = smallInteger(next("audio-rate"), "the audio rate");
  if (h.audioRate < 1) refuse("the audio rate must be 1 or more");
  const std::string_view start = next("trace-start");
  const auto seconds = parseSeconds(start);
  if (!seconds) refuse("the trace start is not a hexadecimal number: " + std::string(start));
  h.traceStart = *seconds;
  // This leaves `at` on the first line after the header, where readFile's item loop begins.
  at = index;
  return h;
}

// The first line must be "cabview-replay" followed by the version. The version is compared as
// text, so "01" is refused.
void checkVersion(std::string_view line) {
  const Fields f = splitFields(line);
  if (f.size() != 2 || f[0] != Magic) refuse("not a cabview replay file (it starts without \"cabview-replay\")");
  if (f[1] != std::to_string(FormatVersion))
    refuse("format version " + std::string(f[1]) + "; this program reads version " + std::to_string(FormatVersion));
}

// The file's lines without their ends; a last line without one is cut short.
std::vector<std::string_view> splitLines(std::string_view text, bool& cutShort) {
  // Splitting "a\r\nb" gives "a" and "b" and sets cutShort. Text that ends in '\n' adds no empty
  // last line, because the loop stops when start reaches the size. Empty text gives no lines at
  // all.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) {
      cutShort = true;
      break;
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::variant<File, ReadError> readFile(std::string_view content) {
  bool cutShort = false;
  std::vector<std::string_view> lines = splitLines(content, cutShort);
  // `at` is 0-based; every ReadError reports at + 1.
  int at = 0;  // index of the line being read
  try {
    // A line the file ends inside was being written when the recording stopped.
    if (cutShort) lines.pop_back();
    if (lines.size() < TraceStartLine) {
      at = std::max(0, static_cast<int>(lines.size()) - 1);
      refuse("the file ends inside its header");
    }
    checkVersion(lines[0]);
    at = 1;
    File file{header(lines, at), {}};
    std::int64_t frames = 0;
    int openMessages = 0;
    bool called = false, ended = false;
    for (; at < static_cast<int>(lines.size()); ++at) {
      const std::string_view line = lines[static_cast<std::size_t>(at)];
      // This check comes before parsing, so even a blank or malformed line after "end" is refused
      // as coming after the end line.
      if (ended) refuse("a line after the end line");
      if (line.empty()) refuse("an empty line");
      Item next = item(splitFields(line), frames);
      // Any answer before the first call is refused. An End before any call is allowed, so a
      // header followed by "end" reads as a file with no items but End.
      if (std::holds_alternative<Call>(next))
        called = true;
      else if (!called && !std::holds_alternative<End>(next))
        refuse("an answer before the first call");
      if (std::holds_alternative<MessageShown>(next)) ++openMessages;
      // openMessages counts nested messages. A message end with none open drives it below 0 and is
      // refused.
      if (std::holds_alternative<MessageClosed>(next) && --openMessages < 0)
        refuse("a message's end without its start");
      if (std::holds_alternative<End>(next)) {
        if (openMessages > 0) refuse("the end line inside a message");
        ended = true;
      }
      // The stored line number is 1-based, matching ReadError.
      file.items.push_back({at + 1, std::move(next)});
    }
    // Without an end line, the last whole line is named. For example, 9 header lines and 3 items
    // give cutShortAfter = 12. With no call at all, the file is refused instead.
    if (!ended) {
      at = static_cast<int>(lines.size()) - 1;
      if (!called) refuse("the recording stops here without its end line, before its first call");
      file.cutShortAfter = at + 1;
    }
    return file;
  } catch (const Refusal& r) {
    // Both the header and the item loop leave `at` on the offending line, so the reported line is
    // at + 1.
    return ReadError{at + 1, r.text};
  }
}

}  // namespace cab::replay
