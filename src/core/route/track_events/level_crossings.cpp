/*
 * Keeps a queue of the level crossings the train is among, in the order it reached them, and shows
 * the head one on the indicator. Rows join in the frames after their start and the head leaves
 * after a row's end; rebuildCrossingQueue refills it for any frame.
 */
#include "core/route/track_events/level_crossings.h"

#include <algorithm>

#include "core/route/track_events/track_event_state.h"

namespace cab {

namespace {

// The rows queue for 20 frames from their start and leave for 20 frames from their end.
constexpr int WindowFrames = 20;

void enqueue(TrackEventState& s, int row) {
  auto& q = s.crossingQueue;
  // A row already queued is not added twice; with every slot taken it is not queued at all.
  if (std::find(q.begin(), q.end(), row) != q.end()) return;
  if (auto free = std::find(q.begin(), q.end(), -1); free != q.end()) *free = row;
}

bool stationDeparted(const std::vector<bool>& departed, int station) {
  return station >= 0 && static_cast<std::size_t>(station) < departed.size() &&
         departed[static_cast<std::size_t>(station)];
}

void showHead(TrackEventState& s, std::span<const CrossData> crossings, const std::vector<bool>& departed) {
  const int head = s.crossingQueue.front();
  if (head < 0 || static_cast<std::size_t>(head) >= crossings.size()) return;
  const CrossData& row = crossings[static_cast<std::size_t>(head)];
  // The lamp stays dark when the row names no station (switchIdx 0) or that station is marked
  // departed.
  s.crossingLampLit = row.switchIdx > 0 && !stationDeparted(departed, row.switchIdx);
  s.crossingPattern = row.image;
  s.shownCrossing = head;
}

}  // namespace

void shiftCrossingQueue(TrackEventState& s) {
  auto& q = s.crossingQueue;
  std::shift_left(q.begin(), q.end(), 1);
  q.back() = -1;
  // Clearing shownCrossing lets the next row to reach the head be shown by updateLevelCrossings.
  if (q.front() == -1) s.shownCrossing = -1;
}

void updateLevelCrossings(TrackEventState& s, std::span<const CrossData> crossings, int frame,
                          const std::vector<bool>& departed) {
  bool atAStart = false;
  const auto windows = [&](std::size_t r, auto add) {
    const long double start = crossings[r].startFrame, end = crossings[r].endFrame;
    add({start, start + WindowFrames});
    add({end, end + WindowFrames});
  };
  for (const int index : s.crossingRows.rowsAt(crossings, frame, windows)) {
    const CrossData& row = crossings[static_cast<std::size_t>(index)];
    if (row.startFrame <= frame && frame < row.startFrame + WindowFrames) {
      atAStart = true;
      enqueue(s, index);
    }
    if (row.endFrame <= frame && frame < row.endFrame + WindowFrames) {
      // A later crossing at the head: this one has left the queue already.
      if (s.crossingQueue.front() > index) break;
      // The end window pops the head, whichever row it is; the break above also skips any
      // remaining rows this tick.
      shiftCrossingQueue(s);
    }
  }
  const int head = s.crossingQueue.front();
  // A new head is shown only on a frame outside every start window; an empty queue blanks the
  // indicator below.
  if (!atAStart && head != -1 && head != s.shownCrossing) showHead(s, crossings, departed);
  if (head == -1) {
    s.crossingPattern = 0;
    s.crossingLampLit = false;
  }
}

void rebuildCrossingQueue(TrackEventState& s, std::span<const CrossData> crossings, int frame) {
  s.crossingQueue = TrackEventState::emptyCrossingQueue();
  s.shownCrossing = -1;
  s.crossingPattern = 0;
  s.crossingLampLit = false;
  // Rows whose range holds the frame are queued in table order; nothing shows until an update
  // finds the head differs from shownCrossing -1.
  for (std::size_t r = 0; r < crossings.size(); ++r)
    if (crossings[r].startFrame <= frame && frame < crossings[r].endFrame) enqueue(s, static_cast<int>(r));
}

}  // namespace cab
