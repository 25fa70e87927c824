#include "content_set.h"

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "line_plan.h"
#include "route_files.h"
#include "settings_files.h"
#include "sounds.h"
#include "title_pictures.h"
#include "vehicle_files.h"
#include "videos.h"

namespace cab::demo {

namespace {

// Runs the jobs on two threads, each taking the next job in the list when it
// is free. The first failure stops the other jobs (through `stop`) and is
// rethrown once both threads have ended.
void runOnTwoThreads(const std::vector<std::function<void()>>& jobs, const std::function<void()>& stop) {
  std::atomic<size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto work = [&] {
    for (size_t i; (i = next++) < jobs.size();) {
      try {
        jobs[i]();
      } catch (...) {
        const std::lock_guard lock(failureLock);
        if (!failure) {
          failure = std::current_exception();
          stop();
        }
      }
    }
  };
  std::thread helper(work);
  work();
  helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void writeContentSet(const std::filesystem::path& out, bool small, GenerationProgress& progress) {
  const LinePlan east = eastLine(), west = westLine();
  const VideoSize size = small ? VideoSize{160, 90} : VideoSize{800, 450};
  // The data files and their pictures and sounds take about as long as this many frames.
  constexpr int FileUnits = 100;
  const int files = progress.addStep("設定・車両・路線のファイル、画像と音", 4 * FileUnits);
  const int eastVideo = progress.addStep("東湊線の前面映像 (movie\\east_main.avi)", east.frameCount);
  const int westVideo = progress.addStep("西峰線の前面映像 (movie\\west_main.avi)", west.frameCount);
  const int scenes = progress.addStep("駅と分岐の映像", sceneVideoFrames(west));
  const int opening = progress.addStep("オープニングムービー (move\\opening.avi)", openingMovieFrames(east));
  const auto counting = [&progress](int step) { return [&progress, step] { progress.advance(step); }; };
  const auto video = [&progress](int step, const std::function<void()>& write) {
    progress.advance(step, 0);
    write();
    progress.finish(step);
  };
  // The two long videos first, one on each thread; the rest goes to whichever is free first.
  runOnTwoThreads(
      {
          [&] {
            video(eastVideo, [&] { writeLineVideo(east, out / "movie" / "east_main.avi", size, counting(eastVideo)); });
          },
          [&] {
            video(westVideo, [&] { writeLineVideo(west, out / "movie" / "west_main.avi", size, counting(westVideo)); });
          },
          [&] { video(scenes, [&] { writeSceneVideos(out, east, west, size, counting(scenes)); }); },
          [&] {
            video(opening, [&] {
              writeOpeningMovie(out, east, small ? VideoSize{160, 90} : VideoSize{640, 360}, counting(opening));
            });
          },
          [&] {
            progress.advance(files, 0);
            writeSettingsFiles(out, east.fps, size.width, size.height);
            progress.advance(files, FileUnits);
            writeSounds(out);
            progress.advance(files, FileUnits);
            writeVehicles(out);
            progress.advance(files, FileUnits);
            writeRoutes(out, east, west, size);
            progress.finish(files);
          },
      },
      [&progress] { progress.cancel(); });
}

}  // namespace cab::demo
