/*
 * Keeps each step's counted work under a mutex so the generating and watching threads can share
 * it. Cancellation is an atomic flag that advance and finish check before taking the lock.
 */
#include "generation_progress.h"

#include <algorithm>

namespace cab::demo {

int GenerationProgress::addStep(std::string name, int units) {
  const std::lock_guard guard(lock_);
  // Each step counts at least one unit, so a zero-unit step still weighs in fraction.
  steps_.push_back({std::move(name), std::max(units, 1)});
  return static_cast<int>(steps_.size()) - 1;
}

void GenerationProgress::advance(int step, int units) {
  if (cancelled_) throw GenerationCancelled();
  const std::lock_guard guard(lock_);
  Step& s = steps_.at(static_cast<std::size_t>(step));
  // Done is capped at the step's units. advance(step, 0) marks a step as running without counting
  // any work.
  s.done = std::min(s.done + units, s.units);
  s.state = StepState::Running;
}

void GenerationProgress::finish(int step) {
  if (cancelled_) throw GenerationCancelled();
  const std::lock_guard guard(lock_);
  Step& s = steps_.at(static_cast<std::size_t>(step));
  s.done = s.units;
  s.state = StepState::Done;
}

std::vector<GenerationProgress::Step> GenerationProgress::steps() const {
  const std::lock_guard guard(lock_);
  return steps_;
}

double GenerationProgress::fraction() const {
  const std::lock_guard guard(lock_);
  long long done = 0, units = 0;
  for (const Step& s : steps_) {
    done += s.done;
    units += s.units;
  }
  // With no steps the share is 0 rather than a division by zero.
  return units ? double(done) / double(units) : 0.0;
}

}  // namespace cab::demo
