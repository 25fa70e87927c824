/*
 * Reads the scripts for the serial master controller and the game controller, and plays them into
 * a drive on the virtual clock. Both parsers share `parseLines`, which skips blank and comment
 * lines and sorts by time. Any bad line throws an error naming its script and line.
 * `readDeviceScripts` turns those errors into messages and builds a `DeviceFeed`. The runner then
 * calls `feedDue` as its clock advances, and each line is handed to the drive exactly once.
 */
#include "headless/device_scripts.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/shell/drive.h"
#include "headless/script.h"

namespace cab::headless {

namespace {

[[noreturn]] void fail(const char* script, int line, const std::string& why) {
  throw std::runtime_error(std::string(script) + " line " + std::to_string(line) + ": " + why);
}

long long parseTime(const char* script, const std::string& time, int line) {
  std::string why;
  const auto atMs = scriptMilliseconds(time, why);
  if (!atMs) fail(script, line, why);
  return *atMs;
}

// `from_chars` takes an optional minus sign but no plus or spaces, and refuses values outside int.
// So "+5", "5 " and "99999999999" are all errors.
int parseInt(const char* script, const std::string& text, int line) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) fail(script, line, "not a number: " + text);
  return value;
}

// The lines with a time, without their line ends; blank and "#" lines skipped.
template <class Line, class Parse>
std::vector<Line> parseLines(std::istream& in, Parse parse) {
  std::vector<Line> lines;
  std::string text;
  // Skipped lines still count, so an error names the line as it is in the file.
  for (int line = 1; std::getline(in, text); ++line) {
    // Removes the CR of CRLF line ends, so Windows files parse the same way.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') continue;
    lines.push_back(parse(text.substr(first), line));
  }
  // A stable sort keeps lines of equal time in file order. `feedDue` relies on the time order, and
  // `lastMs` reads the last line.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.atMs < b.atMs; });
  return lines;
}

constexpr const char* SerialScript = "serial script";
constexpr const char* StickScript = "stick script";

}  // namespace

std::vector<SerialScriptLine> parseSerialScript(std::istream& in) {
  return parseLines<SerialScriptLine>(in, [](const std::string& text, int line) {
    const std::size_t timeEnd = text.find_first_of(" \t");
    // A line with only a time gives npos for both positions, and so the "missing text" error.
    const std::size_t textStart = timeEnd == std::string::npos ? timeEnd : text.find_first_not_of(" \t", timeEnd);
    if (textStart == std::string::npos) fail(SerialScript, line, "missing text");
    SerialScriptLine l;
    l.atMs = parseTime(SerialScript, text.substr(0, timeEnd), line);
    // The text is kept to the end of the line, trailing blanks included. It is never empty,
    // because it starts at a non-blank character. For example, "1.5 F5\" sends "F5" with no CR,
    // and "1.5 F5" sends "F5" followed by CR.
    l.text = text.substr(textStart);
    if (l.text.back() == '\\')
      l.text.pop_back();
    else
      l.text += '\r';
    return l;
  });
}

std::vector<StickScriptLine> parseStickScript(std::istream& in) {
  return parseLines<StickScriptLine>(in, [](const std::string& text, int line) {
    std::istringstream words(text);
    std::string time, kind, x, y;
    if (!(words >> time >> kind >> x >> y)) fail(StickScript, line, "needs a time, a kind, x and y");
    StickScriptLine l;
    l.atMs = parseTime(StickScript, time, line);
    l.kind = parseInt(StickScript, kind, line);
    if (l.kind < 0 || l.kind > 3) fail(StickScript, line, "kind must be 0 to 3: " + kind);
    l.stick.X = parseInt(StickScript, x, line);
    l.stick.Y = parseInt(StickScript, y, line);
    for (std::string button; words >> button;) {
      const int b = parseInt(StickScript, button, line);
      if (b < 0 || b > 31) fail(StickScript, line, "button must be 0 to 31: " + button);
      // Each listed button ORs its bit into the mask, so a repeated button changes nothing. For
      // example, buttons 0 and 3 give bits 1 | 8 = 9.
      l.stick.buttons |= 1u << b;
    }
    return l;
  });
}

long long DeviceFeed::lastMs() const {
  long long last = 0;
  // Both lists are sorted, so the last entry of each holds its latest time.
  if (!serial_.empty()) last = serial_.back().atMs;
  if (!stick_.empty()) last = std::max(last, stick_.back().atMs);
  return last;
}

void DeviceFeed::feedDue(Drive& drive, long long ms) {
  // All lines due by `ms` are sent in one call, and serial lines go before stick lines. The
  // cursors only move forward, so a later call with an earlier time sends nothing again.
  for (; nextSerial_ < serial_.size() && serial_[nextSerial_].atMs <= ms; ++nextSerial_)
    drive.handle(drive_event::SerialText{serial_[nextSerial_].text});
  for (; nextStick_ < stick_.size() && stick_[nextStick_].atMs <= ms; ++nextStick_) {
    const StickScriptLine& l = stick_[nextStick_];
    // The new reading is set before any kind change is sent. A kind-0 line at the start sends no
    // event, because `kind_` starts at 0.
    joystick_.set(l.stick);
    if (l.kind != kind_) drive.handle(drive_event::ControllerKind{l.kind});
    kind_ = l.kind;
  }
}

std::optional<DeviceFeed> readDeviceScripts(const RunOptions& options, std::ostream& err) {
  const auto read = [&](const std::string& file, auto parse, auto& lines) {
    if (file.empty()) return true;
    std::ifstream in(file);
    if (!in) {
      err << "cannot read script " << file << '\n';
      return false;
    }
    try {
      lines = parse(in);
    } catch (const std::runtime_error& e) {
      err << e.what() << '\n';
      return false;
    }
    return true;
  };
  std::vector<SerialScriptLine> serial;
  std::vector<StickScriptLine> stick;
  // A missing option name reads nothing and succeeds. The stick script is read only after the
  // serial script succeeded.
  if (!read(options.serialScriptFile, parseSerialScript, serial) ||
      !read(options.stickScriptFile, parseStickScript, stick))
    return std::nullopt;
  return std::optional<DeviceFeed>(std::in_place, std::move(serial), std::move(stick));
}

}  // namespace cab::headless
