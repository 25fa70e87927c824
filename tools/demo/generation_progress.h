#pragma once
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace cab::demo {

// Thrown inside the generation once it has been cancelled.
class GenerationCancelled : public std::runtime_error {
 public:
  GenerationCancelled() : std::runtime_error("cancelled") {}
};

// The steps of a generation and the work each has done, shared by the
// threads that generate and whoever watches them (a window's progress bar,
// the lines on stderr). Work is counted in units of about one rendered frame.
class GenerationProgress {
 public:
  enum class StepState { Waiting, Running, Done };
  struct Step {
    std::string name;
    int units = 0;
    int done = 0;
    StepState state = StepState::Waiting;
  };

  // Steps are added before the work starts; returns the step's index.
  int addStep(std::string name, int units);
  // Counts work done in a step, which runs from then on; throws
  // GenerationCancelled once the generation has been cancelled.
  void advance(int step, int units = 1);
  void finish(int step);

  // Asked from any thread; the generating threads stop at their next advance.
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

  std::vector<Step> steps() const;
  // The share of all units done, 0 to 1.
  double fraction() const;

 private:
  mutable std::mutex lock_;
  std::vector<Step> steps_;
  std::atomic<bool> cancelled_ = false;
};

}  // namespace cab::demo
