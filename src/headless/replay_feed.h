#pragma once

#include <stdexcept>
#include <string>

#include "core/shell/replay_reader.h"

namespace cab::headless {

// A replayed drive that went another way than the recorded one: the text
// names the replay file and its line ("FILE:LINE: ...").
class ReplayStop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The drive asks for more than a recording cut short holds: everything it
// recorded has been replayed. No std::exception, so that no handler inside
// the drive takes it for a failure of its own.
struct ReplayCut {};

// A replay file's items, handed out in their order to the replayed drive's
// platform (the answers) and to the run (the calls).
class ReplayFeed {
 public:
  ReplayFeed(replay::File file, std::string fileName);

  const replay::Header& header() const { return file_.header; }
  // The next item, taken. Past the last item of a recording cut short it
  // throws ReplayCut; a whole recording ends with its end line.
  const replay::NumberedItem& take();
  // The last whole line of a recording cut short (0 for a whole recording),
  // named with the file as "FILE:LINE".
  int cutShortAfter() const { return file_.cutShortAfter; }
  std::string cutPlace() const { return fileName_ + ":" + std::to_string(file_.cutShortAfter); }

  // The next item as the answer of kind T the drive asks for (`what`); any
  // other item there stops the replay.
  template <class T>
  const T& answer(const char* what) {
    const replay::NumberedItem& next = take();
    if (const T* found = std::get_if<T>(&next.item)) return *found;
    stop(next.line, std::string("the drive asks for ") + what + " here, the recording has " + describe(next.item));
  }

  // The line of the item taken last.
  int lastLine() const { return next_ == 0 ? replay::TraceStartLine : file_.items[next_ - 1].line; }
  [[noreturn]] void stop(int line, const std::string& text) const;
  // How an item is named in a message: its tag.
  static std::string describe(const replay::Item& item);

 private:
  replay::File file_;
  std::string fileName_;
  std::size_t next_ = 0;
};

}  // namespace cab::headless
