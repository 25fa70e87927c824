/*
 * Tests of the mixer that plays waves bound to numbered channels, once or in a loop, and sums them
 * into interleaved stereo float output. A channel's frequency sets its playback rate against the
 * output rate, and its volume scales it in hundredths of a decibel. Small helpers build waves from
 * raw samples or sines and render into stereo buffers. They measure one side of a buffer either by
 * counting rising zero crossings, for the pitch, or by its RMS, for the level. A channel needs a
 * wave bound before play or loop has any effect, so each test binds first.
 */
#include "core/sound/sound_mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

namespace cab {
namespace {

// Rendering OutputRate frames is one second of output, which the pitch and level tests rely on.
constexpr int OutputRate = 44100;

// Samples are interleaved by channel, so a stereo wave of four values holds two frames.
std::shared_ptr<const Wave> makeWave(int rate, int channels, std::vector<float> samples) {
  auto w = std::make_shared<Wave>();
  w->sampleRate = rate;
  w->channelCount = channels;
  w->samples = std::move(samples);
  return w;
}

// `seconds` of a mono sine at `hz`, sampled at `rate`.
std::shared_ptr<const Wave> sine(int rate, double hz, double seconds, float amplitude = 0.5f) {
  // The count truncates, so 0.01 s at 22050 Hz gives 220 frames.
  std::vector<float> s(std::size_t(rate * seconds));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * float(std::sin(2 * std::numbers::pi * hz * double(i) / rate));
  return makeWave(rate, 1, std::move(s));
}

// Two floats per frame: left at even indices, right at odd ones.
std::vector<float> render(SoundMixer& m, int frames) {
  std::vector<float> out(std::size_t(frames) * 2);
  m.render(out.data(), frames);
  return out;
}

// Rising zero crossings of one side of an interleaved stereo buffer.
int risingCrossings(const std::vector<float>& stereo, int side) {
  int count = 0;
  // Starts at the second frame of the chosen side and compares each frame with the one before it
  // on the same side. A sine starting at 0 counts its first upward step, so one second of a 1000
  // Hz tone gives about 1000.
  for (std::size_t i = 2 + std::size_t(side); i < stereo.size(); i += 2)
    if (stereo[i - 2] <= 0 && stereo[i] > 0) ++count;
  return count;
}

double rms(const std::vector<float>& stereo, int side) {
  double sum = 0;
  for (std::size_t i = std::size_t(side); i < stereo.size(); i += 2) sum += double(stereo[i]) * stereo[i];
  // Divides by the frame count, not the buffer size, so the result is the RMS of one side.
  return std::sqrt(sum / double(stereo.size() / 2));
}

TEST(SoundMixer, FrequencySetsThePlaybackRateAcrossSourceAndOutputRates) {
  struct Case {
    int sourceRate;
    double ratio;
    double expectedHz;
  };
  // For example, 22050 Hz at ratio 1.5 plays the source at 33075 Hz, so its 1000 Hz tone comes out
  // at 1500 Hz.
  for (const Case c : {Case{22050, 1.5, 1500}, Case{22050, 1.0, 1000}, Case{44100, 0.5, 500}, Case{11025, 2.0, 2000}}) {
    SCOPED_TRACE(c.sourceRate);
    SoundMixer m(OutputRate);
    m.bind(0, sine(c.sourceRate, 1000, 1));
    ASSERT_EQ(m.sourceRate(0), c.sourceRate);
    m.setFrequency(0, int(m.sourceRate(0) * c.ratio));
    // Looping keeps the one-second wave sounding for the whole second even at ratio 2.0, which
    // would otherwise run out after half a second; the tolerance of 2 allows for the loop seam.
    m.loop(0);
    const auto out = render(m, OutputRate);
    EXPECT_NEAR(risingCrossings(out, 0), c.expectedHz, 2);
    EXPECT_NEAR(risingCrossings(out, 1), c.expectedHz, 2);
  }
}

TEST(SoundMixer, VolumeIsInHundredthsOfADecibel) {
  struct Case {
    int volume;
    double factor;
  };
  SoundMixer full(OutputRate);
  full.bind(0, sine(OutputRate, 441, 1));
  full.loop(0);
  const double reference = rms(render(full, OutputRate), 0);
  // -600 is -6 dB, about 0.5, and -2000 is -20 dB, 0.1. -10000 and below are silent, and +500
  // plays no louder than 0.
  for (const Case c : {Case{-600, 0.5}, Case{-2000, 0.1}, Case{-10000, 0}, Case{-20000, 0}, Case{500, 1}}) {
    SCOPED_TRACE(c.volume);
    SoundMixer m(OutputRate);
    m.bind(0, sine(OutputRate, 441, 1));
    m.setVolume(0, c.volume);
    m.loop(0);
    // The added 1e-9 lets the silent cases, whose factor is 0, pass only when the output is zero.
    EXPECT_NEAR(rms(render(m, OutputRate), 0) / reference, c.factor, c.factor * 0.01 + 1e-9);
  }
}

// Output frames step half a source frame: the values in between are interpolated.
TEST(SoundMixer, ResamplesByLinearInterpolation) {
  SoundMixer m(OutputRate);
  // At half the output rate each output frame steps 0.5 source frames: 0, 0.5, 1, 1.5, 2, 2.5, 3.
  m.bind(3, makeWave(OutputRate / 2, 1, {0.0f, 0.4f, -0.4f}));
  m.play(3);
  const auto out = render(m, 7);
  const std::vector<float> left{out[0], out[2], out[4], out[6], out[8], out[10], out[12]};
  // At 2.5 the value stays at the last sample instead of moving towards zero, and at frame 3 the
  // wave has ended, so the output is silent.
  const std::vector<float> expected{0.0f, 0.2f, 0.4f, 0.0f, -0.4f, -0.4f, 0.0f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(left[i], expected[i], 1e-6f) << i;
}

TEST(SoundMixer, StereoSourcesKeepTheirSidesAndMonoGoesToBoth) {
  SoundMixer m(OutputRate);
  m.bind(0, makeWave(OutputRate, 2, {0.5f, -0.25f, 0.5f, -0.25f}));
  m.bind(1, makeWave(OutputRate, 1, {0.125f, 0.125f}));
  m.play(0);
  m.play(1);
  const auto out = render(m, 1);
  // The stereo wave's left 0.5 plus the mono 0.125 gives 0.625, and its right -0.25 plus 0.125
  // gives -0.125. Mono is added at full value to both sides.
  EXPECT_FLOAT_EQ(out[0], 0.625f);
  EXPECT_FLOAT_EQ(out[1], -0.125f);
}

TEST(SoundMixer, AOneShotEndsOnItsLastFrameAndPlaysAgainFromTheStart) {
  SoundMixer m(OutputRate);
  m.bind(5, makeWave(OutputRate, 1, std::vector<float>(100, 0.5f)));
  EXPECT_FALSE(m.isPlaying(5));
  m.play(5);
  EXPECT_TRUE(m.isPlaying(5));
  EXPECT_FALSE(m.isLooping(5));
  // After 99 of the 100 frames the channel is still sounding; it ends on the frame that plays its
  // last sample.
  render(m, 99);
  EXPECT_TRUE(m.isPlaying(5));
  auto out = render(m, 1);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FALSE(m.isPlaying(5));
  out = render(m, 1);
  EXPECT_EQ(out[0], 0.0f);
  // If this resumed rather than starting over, 99 more frames would run past the end.
  m.play(5);
  render(m, 99);
  EXPECT_TRUE(m.isPlaying(5)) << "a second play starts from the beginning";
}

TEST(SoundMixer, ALoopGoesRoundUntilStopped) {
  SoundMixer m(OutputRate);
  // A ramp of 10 frames: every 10th output frame is back at its first value.
  std::vector<float> ramp;
  for (int i = 0; i < 10; ++i) ramp.push_back(0.05f * float(i));
  m.bind(2, makeWave(OutputRate, 1, ramp));
  m.loop(2);
  EXPECT_TRUE(m.isLooping(2));
  const auto out = render(m, 1000);
  // Frame k of the output is sample k mod 10, so the loop wraps with no gap or repeated frame.
  for (int k = 0; k < 1000; ++k) ASSERT_NEAR(out[2 * std::size_t(k)], ramp[std::size_t(k % 10)], 1e-6f) << k;
  EXPECT_TRUE(m.isPlaying(2));
  m.stop(2);
  EXPECT_FALSE(m.isPlaying(2));
  EXPECT_EQ(render(m, 4), std::vector<float>(8, 0.0f));
}

// Play on a sounding channel switches it to once without going back to the start;
// stop then play (a restart) does go back.
TEST(SoundMixer, PlayAndLoopOnASoundingChannelOnlySwitchTheMode) {
  SoundMixer m(OutputRate);
  m.bind(0, makeWave(OutputRate, 1, std::vector<float>(10, 0.5f)));
  m.loop(0);
  // With a 10-frame wave, 15 frames puts the loop 5 frames into its second round.
  render(m, 15);
  m.play(0);
  EXPECT_FALSE(m.isLooping(0));
  // The remaining 5 frames of that round finish it, because switching to once kept the position.
  render(m, 5);
  EXPECT_FALSE(m.isPlaying(0)) << "the once play ends where the loop's round ends";
  // The channel was silent, so this play starts from frame 0, and loop then only switches the
  // mode.
  m.play(0);
  render(m, 4);
  m.loop(0);
  EXPECT_TRUE(m.isLooping(0));
  render(m, 100);
  EXPECT_TRUE(m.isPlaying(0));
  // Stop then play: the channel goes back to frame 0 in once mode, so it ends after exactly 10
  // frames.
  m.restart(0);
  EXPECT_FALSE(m.isLooping(0));
  render(m, 9);
  EXPECT_TRUE(m.isPlaying(0));
  render(m, 1);
  EXPECT_FALSE(m.isPlaying(0));
}

TEST(SoundMixer, SilentChannelsStillRunOutOnTime) {
  SoundMixer m(OutputRate);
  m.bind(0, makeWave(OutputRate, 1, std::vector<float>(50, 1.0f)));
  // -10000 makes the output all zeros, but the channel still advances and ends on its 50th frame.
  m.setVolume(0, -10000);
  m.play(0);
  EXPECT_EQ(render(m, 49), std::vector<float>(98, 0.0f));
  EXPECT_TRUE(m.isPlaying(0));
  render(m, 1);
  EXPECT_FALSE(m.isPlaying(0));
}

// Advancing without mixing moves each channel exactly as mixing does: one-shots
// end on the same frame and loops come round to the same place, so a later
// render sounds the same to the last bit.
TEST(SoundMixer, AdvancingMovesTheChannelsAsRenderingDoes) {
  SoundMixer mixed(OutputRate), advanced(OutputRate);
  for (SoundMixer* m : {&mixed, &advanced}) {
    // 220 source frames at 22050 Hz last 440 output frames, so the channel ends partway through
    // the second or third step.
    m->bind(0, sine(22050, 440, 0.01));                                // once, resampled, ends mid-block
    m->bind(1, makeWave(OutputRate, 2, {0.5f, -0.5f, 0.25f, -0.25f}));  // stereo loop
    m->bind(2, sine(8000, 97, 0.3));                                    // looping, odd step
    m->setFrequency(2, 11111);
    m->play(0);
    m->loop(1);
    m->loop(2);
  }
  // Block sizes on and around 256, and some that are not multiples of it, so both mixers cross the
  // same boundaries at different offsets.
  for (const int frames : {1, 255, 256, 257, 300, 1000, 4097}) {
    render(mixed, frames);
    advanced.advance(frames);
    EXPECT_EQ(mixed.renderedFrames(), advanced.renderedFrames());
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_EQ(mixed.isPlaying(channel), advanced.isPlaying(channel)) << channel << " after " << frames;
  }
  EXPECT_FALSE(advanced.isPlaying(0));
  // Exact equality: the positions and fractional steps must match to the last bit.
  EXPECT_EQ(render(mixed, 2000), render(advanced, 2000));
}

TEST(SoundMixer, AllChannelsAtFullVolumeStayWithinFullScale) {
  SoundMixer m(OutputRate);
  const auto loud = sine(22050, 220, 0.5, 1.0f);
  const auto square = makeWave(8000, 2, {1.0f, -1.0f, -1.0f, 1.0f});
  for (int c = 0; c < SoundMixer::ChannelCount; ++c) {
    m.bind(c, c % 2 ? loud : square);
    // Adding c to each rate keeps the channels from staying in phase, so their peaks line up only
    // at times.
    m.setFrequency(c, m.sourceRate(c) + c);
    m.loop(c);
  }
  const auto out = render(m, OutputRate / 4);
  float peak = 0;
  for (float x : out) {
    ASSERT_TRUE(std::isfinite(x));
    peak = std::max(peak, std::fabs(x));
  }
  // The sum of every channel at full volume stays within full scale, and the upper bound of 0.9
  // checks that it is not simply made quiet.
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.9f);
}

TEST(SoundMixer, ChannelsOutsideTheRangeAreReportedAndDoNothing) {
  SoundMixer m(OutputRate);
  std::vector<std::string> messages;
  m.setMessageSink([&](const std::string& text) { messages.push_back(text); });
  const auto wave = makeWave(OutputRate, 1, {1.0f});
  // Valid channel numbers run from 0 to 319, so 320 is the first one out of range.
  m.bind(320, wave);
  m.play(-1);
  m.setVolume(400, 0);
  EXPECT_FALSE(m.isPlaying(320));
  EXPECT_FALSE(m.hasWave(-5));
  m.bind(319, wave);
  EXPECT_TRUE(m.hasWave(319));
  EXPECT_TRUE(m.checkChannel(0));
  // Each number is told of once, however often it is used again.
  for (int i = 0; i < 10; ++i) {
    // Repeated uses of 400 and 320, which were already reported, add no messages.
    m.play(400);
    EXPECT_FALSE(m.checkChannel(320));
  }
  // One message for each distinct bad number, in the order of first use: 320, -1, 400, -5.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0], "チャンネル番号320は無効です、0～319の範囲で指定してください");
  EXPECT_EQ(messages[1], "チャンネル番号-1は無効です、0～319の範囲で指定してください");
  EXPECT_EQ(messages[2], "チャンネル番号400は無効です、0～319の範囲で指定してください");
  EXPECT_EQ(messages[3], "チャンネル番号-5は無効です、0～319の範囲で指定してください");
}

TEST(SoundMixer, ChannelsWithoutAWaveStaySilent) {
  SoundMixer m(OutputRate);
  m.play(7);
  m.loop(8);
  EXPECT_FALSE(m.isPlaying(7));
  EXPECT_FALSE(m.isPlaying(8));
  EXPECT_EQ(m.sourceRate(7), 0);
  EXPECT_EQ(render(m, 3), std::vector<float>(6, 0.0f));
}

TEST(SoundMixer, FrequencyIsKeptInsideWhatAChannelCanPlay) {
  SoundMixer m(OutputRate);
  m.bind(0, makeWave(22050, 1, {0.0f}));
  EXPECT_EQ(m.frequency(0), 22050);
  m.setFrequency(0, 33075);
  EXPECT_EQ(m.frequency(0), 33075);
  // 0 and negative values fall back to the wave's own rate, values below 100 become 100, and
  // values above 200000 become 200000.
  m.setFrequency(0, 0);
  EXPECT_EQ(m.frequency(0), 22050) << "0 is the wave's own rate";
  m.setFrequency(0, -500);
  EXPECT_EQ(m.frequency(0), 22050);
  m.setFrequency(0, 20);
  EXPECT_EQ(m.frequency(0), 100);
  m.setFrequency(0, 1000000);
  EXPECT_EQ(m.frequency(0), 200000);
}

TEST(SoundMixer, BindingGivesAFreshChannelAtTheWavesRate) {
  SoundMixer m(OutputRate);
  m.bind(0, makeWave(22050, 1, std::vector<float>(10, 0.5f)));
  m.setVolume(0, -600);
  m.setFrequency(0, 30000);
  m.loop(0);
  // Rebinding stops the channel and resets its frequency to the new wave's rate and its volume to
  // 0.
  m.bind(0, makeWave(11025, 1, std::vector<float>(10, 0.5f)));
  EXPECT_FALSE(m.isPlaying(0));
  EXPECT_EQ(m.sourceRate(0), 11025);
  EXPECT_EQ(m.frequency(0), 11025);
  EXPECT_EQ(m.volume(0), 0);
  m.bind(0, nullptr);
  EXPECT_FALSE(m.hasWave(0));
}

TEST(SoundMixer, TheStartObserverSeesEachStartFromSilenceWithItsFrame) {
  SoundMixer m(OutputRate);
  std::vector<SoundMixer::Start> starts;
  m.setStartObserver([&](const SoundMixer::Start& s) { starts.push_back(s); });
  const auto a = makeWave(OutputRate, 1, std::vector<float>(100, 0.1f));
  const auto b = makeWave(OutputRate, 1, std::vector<float>(100, 0.1f));
  m.bind(4, a);
  m.bind(9, b);
  m.play(4);
  render(m, 30);
  // The loop starts at frame 30, the number of frames rendered so far, which is the frame its
  // start reports.
  m.loop(9);
  m.play(4);  // already sounding: no new start
  render(m, 200);
  // Channel 4's 100 frames ended at frame 100, so this play starts it again at frame 230.
  m.play(4);   // ran out: starts again
  // A channel without a wave reports no start.
  m.play(10);  // no wave
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ((std::tuple{starts[0].channel, starts[0].wave, starts[0].looping, starts[0].frame}),
            (std::tuple{4, a.get(), false, std::int64_t(0)}));
  EXPECT_EQ((std::tuple{starts[1].channel, starts[1].wave, starts[1].looping, starts[1].frame}),
            (std::tuple{9, b.get(), true, std::int64_t(30)}));
  EXPECT_EQ((std::tuple{starts[2].channel, starts[2].frame}), (std::tuple{4, std::int64_t(230)}));
  EXPECT_EQ(m.renderedFrames(), 230);
}

// The audio thread renders while the drive's thread works the controls.
TEST(SoundMixer, ControlsAndRenderMayRunOnDifferentThreads) {
  SoundMixer m(OutputRate);
  const auto wave = sine(22050, 300, 0.05);
  for (int c = 0; c < SoundMixer::ChannelCount; ++c) m.bind(c, wave);
  std::atomic<bool> done = false;
  // Renders 512-frame blocks until the main thread is done, checking that every sample stays
  // finite.
  std::thread audio([&] {
    std::vector<float> out(512 * 2);
    while (!done) {
      m.render(out.data(), 512);
      for (float x : out) ASSERT_TRUE(std::isfinite(x));
    }
  });
  // At least 2000 rounds, and until the audio thread has rendered 20 blocks, so the controls and
  // the rendering really overlap.
  for (int round = 0; round < 2000 || m.renderedFrames() < 512 * 20; ++round) {
    const int c = round % SoundMixer::ChannelCount;
    if (round % 3 == 0) m.loop(c);
    if (round % 3 == 1) m.play(c);
    if (round % 5 == 0) m.stop((c + 7) % SoundMixer::ChannelCount);
    m.setFrequency(c, 11025 + round);
    m.setVolume(c, -(round % 3000));
    (void)m.isPlaying(c);
    // Rebinding a channel while the audio thread may be rendering it.
    if (round % 200 == 0) m.bind(c, sine(22050, 500, 0.02));
  }
  done = true;
  audio.join();
}

}  // namespace
}  // namespace cab
