#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/shell/replay_record.h"

namespace cab::replay {

// The header's lines in the file, counted from 1: a refusal about the route
// or the vehicle names its line.
enum HeaderLine {
  VersionLine = 1,
  DataLine,
  RouteLine,
  VehicleDirLine,
  VehicleLine,
  StartLine,
  EndLine,
  RateLine,
  TraceStartLine
};

struct NumberedItem {
  int line = 0;
  Item item;
};

struct File {
  Header header;
  std::vector<NumberedItem> items;  // up to and with the closing End
  // A recording that stops without its end line (the program was killed or
  // lost its power) holds its items up to its last whole line, this one;
  // 0 for a recording that ends with its end line.
  int cutShortAfter = 0;
};

// Why a file was refused and on which line.
struct ReadError {
  int line = 0;
  std::string text;
};

// Reads a whole replay file. Refused: another format version, a header line
// out of place, a malformed or unknown line, an answer before the first
// call, a message's end without its start, anything after the end line, and
// a file that stops without its end line before its first call. A file that
// stops without its end line later is read up to its last whole line (a last
// line cut short by the file's end is left out).
std::variant<File, ReadError> readFile(std::string_view text);

}  // namespace cab::replay
