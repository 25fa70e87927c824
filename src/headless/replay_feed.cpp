#include "headless/replay_feed.h"

#include "core/shell/replay_writer.h"

namespace cab::headless {

ReplayFeed::ReplayFeed(replay::File file, std::string fileName)
    : file_(std::move(file)), fileName_(std::move(fileName)) {}

const replay::NumberedItem& ReplayFeed::take() {
  if (next_ >= file_.items.size() && file_.cutShortAfter > 0) throw ReplayCut{};
  // Past the end line only a drive that asks for more than was recorded comes here.
  if (next_ >= file_.items.size())
    stop(file_.items.empty() ? replay::TraceStartLine : file_.items.back().line,
         "the drive asks for more than the recording holds");
  return file_.items[next_++];
}

void ReplayFeed::stop(int line, const std::string& text) const {
  throw ReplayStop(fileName_ + ":" + std::to_string(line) + ": " + text);
}

std::string ReplayFeed::describe(const replay::Item& item) {
  // The tag is the line's first word.
  const std::string line = replay::Writer().line(item);
  return "\"" + line.substr(0, line.find_first_of(" \n")) + "\"";
}

}  // namespace cab::headless
