/*
 * Runs demo::installDemoSet on a worker thread started in the constructor. The worker writes
 * progress_, which the starting thread reads and can cancel through. The result is published
 * through the atomic outcome_; error_ and setAside_ sit under lock_. The destructor cancels and
 * joins, so destroying an instance waits for the worker to stop. generateDemoWithLog drives one
 * instance by polling every 200 ms and writing lines to a stream.
 */
#include "app/demo_generation.h"

#include <chrono>
#include <ostream>
#include <vector>

#include "tools/demo/demo_install.h"

namespace cab::app {

DemoGeneration::DemoGeneration(std::filesystem::path target, bool small)
    : worker_([this, target = std::move(target), small] {
        try {
          const auto installed = demo::installDemoSet(target, small, progress_);
          const std::lock_guard guard(lock_);
          setAside_ = installed.setAside;
          // outcome_ is set after the result under the lock, so a reader who sees Done finds
          // setAside_ already filled.
          outcome_ = Outcome::Done;
        } catch (const demo::GenerationCancelled&) {
          // Only the atomic is written here, so no lock is taken.
          outcome_ = Outcome::Cancelled;
        } catch (const std::exception& e) {
          const std::lock_guard guard(lock_);
          error_ = e.what();
          outcome_ = Outcome::Failed;
        }
      }) {}

DemoGeneration::~DemoGeneration() {
  // Cancelling first keeps the join from waiting for a whole generation.
  progress_.cancel();
  worker_.join();
}

std::string DemoGeneration::error() const {
  const std::lock_guard guard(lock_);
  return error_;
}

std::optional<std::filesystem::path> DemoGeneration::setAside() const {
  const std::lock_guard guard(lock_);
  return setAside_;
}

bool generateDemoWithLog(const std::filesystem::path& target, bool small, std::ostream& log) {
  log << "cabview: creating the demo set in " << target.string() << " (this takes a while)" << std::endl;
  DemoGeneration generation(target, small);
  // One flag per step, so each step's name is logged once, when it first leaves Waiting. The
  // vector is resized on every call because the step list may grow.
  std::vector<bool> told;
  int tenthsTold = 0;
  const auto tell = [&] {
    const auto steps = generation.progress().steps();
    told.resize(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (!told[i] && steps[i].state != demo::GenerationProgress::StepState::Waiting) {
        told[i] = true;
        log << "cabview: demo: " << steps[i].name << std::endl;
      }
    // Logs every tenth passed since the last call: a fraction of 0.37 with none told yet prints
    // 10%, 20% and 30%.
    const int tenths = static_cast<int>(generation.progress().fraction() * 10);
    for (; tenthsTold < tenths; ++tenthsTold) log << "cabview: demo: " << (tenthsTold + 1) * 10 << "%" << std::endl;
  };
  while (generation.outcome() == DemoGeneration::Outcome::Running) {
    tell();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // A last pass after the loop logs the steps and tenths reached just before the end.
  tell();
  if (generation.outcome() == DemoGeneration::Outcome::Failed) {
    log << "cabview: the demo set could not be created: " << generation.error() << std::endl;
    return false;
  }
  if (const auto aside = generation.setAside())
    log << "cabview: the folder that stood there without a demo set is kept as " << aside->string() << std::endl;
  // A cancelled generation returns false here.
  return generation.outcome() == DemoGeneration::Outcome::Done;
}

}  // namespace cab::app
