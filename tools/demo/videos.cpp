/*
 * Writes the line videos: one `TrackRenderer` and one `AviWriter` for the plan at the given size.
 * Each frame is rendered from a `Shot`, added to the AVI and reported through `frameDone`, and the
 * file is finished at the end. The writers differ only in the shot. The line video follows the
 * plan's distance and speed for each frame. The branch video does the same from an offset frame
 * with `branch` set. The station video stands at a station while a passing train draws away.
 */
#include "videos.h"

#include "avi_writer.h"
#include "track_renderer.h"

namespace cab::demo {

void writeLineVideo(const LinePlan& plan, const std::filesystem::path& file, VideoSize size,
                    const FrameDone& frameDone) {
  TrackRenderer renderer(plan, size.width, size.height);
  AviWriter avi(file, size.width, size.height, plan.fps);
  for (int f = 0; f < plan.frameCount; ++f) {
    avi.addFrame(renderer.render({plan.metresAt(f), plan.kmhAt(f), double(f) / plan.fps}));
    frameDone();
  }
  avi.finish();
}

void writeBranchVideo(const LinePlan& plan, const std::filesystem::path& file, VideoSize size, int startFrame,
                      int frames, const FrameDone& frameDone) {
  TrackRenderer renderer(plan, size.width, size.height);
  AviWriter avi(file, size.width, size.height, plan.fps);
  for (int f = 0; f < frames; ++f) {
    // Distance and speed are taken at `startFrame + f`, but the clock is `f`, so the branch
    // video's time starts again at zero.
    Shot shot{plan.metresAt(startFrame + f), plan.kmhAt(startFrame + f), double(f) / plan.fps};
    shot.branch = true;
    avi.addFrame(renderer.render(shot));
    frameDone();
  }
  avi.finish();
}

void writeStationVideo(const LinePlan& plan, int station, const std::filesystem::path& file, VideoSize size, int frames,
                       const FrameDone& frameDone) {
  TrackRenderer renderer(plan, size.width, size.height);
  AviWriter avi(file, size.width, size.height, plan.fps);
  for (int f = 0; f < frames; ++f) {
    // The other train starts 8 m ahead and accelerates away at 2.5 km/h/s.
    Shot shot{plan.stations[station].metres, 0, double(f)};
    // The distance follows s = 8 + ½at² with a = 2.5/3.6 m/s²; at frame 4 it is 8 + 0.5 × 0.694 ×
    // 16 ≈ 13.6 m.
    shot.passingTrain = 8 + 0.5 * (2.5 / 3.6) * f * f;
    avi.addFrame(renderer.render(shot));
    frameDone();
  }
  avi.finish();
}

}  // namespace cab::demo
