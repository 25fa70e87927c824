#pragma once

#include <atomic>
#include <filesystem>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tools/demo/generation_progress.h"

namespace cab::app {

// The demo set generated into its folder on a worker thread (which runs the
// generator's own threads), watched and cancelled from the thread that started it.
class DemoGeneration {
 public:
  enum class Outcome { Running, Done, Cancelled, Failed };

  DemoGeneration(std::filesystem::path target, bool small);
  // Cancels a generation still running and waits for it to stop.
  ~DemoGeneration();
  DemoGeneration(const DemoGeneration&) = delete;
  DemoGeneration& operator=(const DemoGeneration&) = delete;

  const demo::GenerationProgress& progress() const { return progress_; }
  void cancel() { progress_.cancel(); }
  Outcome outcome() const { return outcome_; }
  // Once failed: which file and why.
  std::string error() const;
  // Once done: a folder that stood in the set's place, moved aside.
  std::optional<std::filesystem::path> setAside() const;

 private:
  demo::GenerationProgress progress_;
  mutable std::mutex lock_;
  std::string error_;
  std::optional<std::filesystem::path> setAside_;
  std::atomic<Outcome> outcome_ = Outcome::Running;
  std::thread worker_;
};

// Generates the demo set while telling its steps and every tenth of the work
// on `log`, each line starting with "cabview: "; true once the set is in place.
bool generateDemoWithLog(const std::filesystem::path& target, bool small, std::ostream& log);

}  // namespace cab::app
