/*
 * Writes each --values dump once, in time order, as the run's clock passes it. The constructor
 * sorts the dumps, writeDue moves next_ past every dump that is due, and reportMissed lists those
 * next_ never reached.
 */
#include "headless/value_dump.h"

#include <algorithm>
#include <sstream>

#include "core/common/file_write.h"
#include "core/shell/drive.h"
#include "core/shell/drive_value_display.h"

namespace cab::headless {

namespace {

// Rounds to the nearest millisecond with halves going up: 1.2345 s gives 1235.
long long dumpMs(const ValueDump& d) { return static_cast<long long>(d.seconds * 1000 + 0.5L); }

}  // namespace

void writeValueTexts(std::ostream& out, const ValueDisplayState& s) {
  for (const ValueLabel& label : s.labels) out << label.caption << '\t' << label.text << '\n';
}

ValueDumper::ValueDumper(std::vector<ValueDump> dumps) : dumps_(std::move(dumps)) {
  // Stable, so dumps at the same millisecond keep their given order.
  std::stable_sort(dumps_.begin(), dumps_.end(),
                   [](const ValueDump& a, const ValueDump& b) { return dumpMs(a) < dumpMs(b); });
}

void ValueDumper::writeDue(long long tMs, const Drive& drive, OutputFailures& failures) {
  // next_ advances even when a write fails, so no dump is retried.
  for (; next_ < dumps_.size() && dumpMs(dumps_[next_]) <= tMs; ++next_) {
    // A copy, so that a hidden window keeps the labels of its last refresh.
    ValueDisplayState values = drive.valueDisplay;
    refreshValueDisplay(drive, values);
    std::ostringstream text;
    writeValueTexts(text, values);
    if (const auto why = writeFileBytes(dumps_[next_].file, text.str()))
      failures.fail("values", dumps_[next_].file, *why);
  }
}

void ValueDumper::reportMissed(long long endMs, std::ostream& err) const {
  // 12500 ms prints as 12.5 s.
  for (std::size_t i = next_; i < dumps_.size(); ++i)
    err << "message: values " << dumps_[i].file << ": the run ended at " << endMs / 1000.0L << " s, before its time\n";
}

}  // namespace cab::headless
