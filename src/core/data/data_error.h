#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace cab {

// Where in a data file an error was found: the file as it was opened (empty
// when read from bytes), the line's number counted from 1 (0 when the error
// belongs to the whole file) and the line's text.
struct DataLocation {
  std::string file;
  int line = 0;
  std::string text;
};

// "file:line", or only what of the two is known.
inline std::string locationText(const DataLocation& where) {
  if (where.line <= 0) return where.file;
  return (where.file.empty() ? std::string() : where.file + ":") + std::to_string(where.line);
}

// An error that ends the program: the texts are shown one message box each,
// in order, and then the program ends (a "halt").
class HaltError : public std::runtime_error {
 public:
  explicit HaltError(std::vector<std::string> messages)
      : std::runtime_error(messages.empty() ? std::string() : messages.front()), messages_(std::move(messages)) {}
  explicit HaltError(std::string message) : HaltError(std::vector<std::string>{std::move(message)}) {}

  const std::vector<std::string>& messages() const { return messages_; }

  // Set for an error of a data file when the reader knows where it happened;
  // it never changes the message texts.
  const std::optional<DataLocation>& location() const { return location_; }
  void setLocation(DataLocation where) { location_ = std::move(where); }

 private:
  std::vector<std::string> messages_;
  std::optional<DataLocation> location_;
};

// The texts of a halt's message boxes: its messages, the first followed by
// the location on a line of its own when the error knows one.
inline std::vector<std::string> messagesWithLocation(const HaltError& error) {
  std::vector<std::string> texts = error.messages();
  if (!error.location() || texts.empty()) return texts;
  if (const std::string where = locationText(*error.location()); !where.empty()) texts.front() += "\n" + where;
  return texts;
}

// A halt caused by a data file: carries the exact message texts.
class DataError : public HaltError {
 public:
  using HaltError::HaltError;
};

// A value that is not what its key needs (a bad number, a table past its
// capacity, ...). The reader turns it into the file kind's DataError.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value that reads well but that the drive cannot use. Its text names the
// key and what the key needs; the reader shows it as a line of its own after
// the file kind's message.
class RefusedValue : public FormatError {
 public:
  using FormatError::FormatError;
};

}  // namespace cab
