/*
 * Checks the demo data set on disk against what the program needs from it. The files must hold
 * their section keys, and every picture or sound they name must exist. WAV headers must match the
 * file sizes, and each video must have the frames its route refers to. Every route and vehicle
 * pair must run headless without errors, and the cab panels, needles, lamps and station frames
 * must sit where the layouts put them. Helpers load pictures through DataDirectory and
 * PictureDecoder and vehicles through loadVehicleFile. They also turn a CabLayout into named lists
 * of lamps and needles, so the tests can loop over the parts by name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/picture/picture_decoder.h"
#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "core/common/data_directory.h"
#include "core/data/vehicle_loader.h"
#include "core/presentation/sprite_model.h"
#include "tests/demo/demo_set.h"
#include "tests/headless/run_headless.h"
#include "tests/support/decode_sound.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace fs = std::filesystem;
using cab::testing::after;
using cab::testing::decodeSound;
using cab::testing::demoDir;
using cab::testing::lines;
using cab::testing::readAll;

namespace {

// Matches whole lines exactly, so a header followed by trailing text or spaces does not count.
bool hasLine(const std::vector<std::string>& ls, const std::string& key) {
  return std::find(ls.begin(), ls.end(), key) != ls.end();
}

// Data files write paths with backslashes. For example, "image\\title\\title2.jpg" becomes
// demoDir()/image/title/title2.jpg.
fs::path onDisk(std::string p) {
  for (char& c : p)
    if (c == '\\') c = '/';
  return demoDir() / p;
}

const std::vector<std::string> Routes = {"line_Local_East1.dat", "line_Local_East2.dat", "line_Local_West1.dat",
                                         "line_Local_West2.dat", "line_Local_West3.dat"};
const std::vector<std::string> Vehicles = {"train_E231.dat", "train_R80.dat", "train_D20.dat"};

// The size of the cab surface. A panel must span the full width and end exactly on the bottom edge
// at 785.
constexpr int SurfaceWidth = 800, SurfaceHeight = 785;

// A missing or undecodable file records a failure and returns an empty Picture, so the calling
// test keeps running. Missing bytes are decoded as an empty string.
cab::Picture picture(const std::string& dataPath) {
  const auto bytes = cab::DataDirectory(demoDir()).readBytes(dataPath);
  EXPECT_TRUE(bytes) << dataPath;
  auto decoded = cab::PictureDecoder().decode(bytes ? *bytes : "");
  EXPECT_TRUE(std::holds_alternative<cab::Picture>(decoded)) << dataPath;
  return std::holds_alternative<cab::Picture>(decoded) ? std::get<cab::Picture>(decoded) : cab::Picture{};
}

// The SpriteModel is local and discarded; only the returned VehicleSpec is used.
cab::VehicleSpec vehicle(const std::string& file) {
  cab::SpriteModel sprites;
  return cab::loadVehicleFile(cab::DataDirectory(demoDir()), "", file, cab::PictureDecoder(), sprites);
}

struct Rect {
  std::string what;
  int x, y, w, h;
  // Rectangles are treated as half-open, so touching edges do not overlap. For example, x=0,w=10
  // against o.x=10 gives 0<20 but not 10<10, so there is no overlap.
  bool overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// Whether a picture's pixel is the transparent key (its bottom-left colour).
bool transparent(const cab::Picture& p, int x, int y) {
  // Only the low 24 RGB bits are compared, so alpha is ignored.
  return (p.at(x, y) & 0xFFFFFFu) == (p.at(0, p.height - 1) & 0xFFFFFFu);
}

// The mean of red, green and blue, from 0 to 255. For example, 0xFF3060 gives (255+48+96)/3 = 133.
int brightness(std::uint32_t argb) { return int((argb >> 16 & 255) + (argb >> 8 & 255) + (argb & 255)) / 3; }

// Panel2 is listed with the lamps, so it takes part in the bounds and overlap checks. The Others
// entries are taken up to OthersCount and named by index.
std::vector<std::pair<std::string, const cab::Lamp*>> lamps(const cab::CabLayout& c) {
  std::vector<std::pair<std::string, const cab::Lamp*>> all = {
      {"Lamp_Door", &c.Lamp_Door}, {"Lamp_Power", &c.Lamp_Power}, {"Lamp_EB", &c.Lamp_EB},
      {"Lamp_Gen", &c.Lamp_Gen},   {"Lamp_Air", &c.Lamp_Air},     {"Lamp_Fin", &c.Lamp_Fin},
      {"Lamp_Ele", &c.Lamp_Ele},   {"Lamp_Ats1", &c.Lamp_Ats1},   {"Lamp_Ats2", &c.Lamp_Ats2},
      {"Lamp_Ats3", &c.Lamp_Ats3}, {"Lamp_ATSP1", &c.Lamp_ATSP1}, {"Lamp_ATSP2", &c.Lamp_ATSP2},
      {"Lamp_Fwd", &c.Lamp_Fwd},   {"Lamp_Back", &c.Lamp_Back},   {"Lamp_Const", &c.Lamp_Const},
      {"Lamp_Stop", &c.Lamp_Stop}, {"Lamp_TASC1", &c.Lamp_TASC1}, {"Panel2", &c.Panel2}};
  for (int i = 0; i < c.OthersCount; ++i) all.push_back({"Others " + std::to_string(i), &c.Others[size_t(i)]});
  return all;
}

// The bar meters (the _L fields) are left out here and checked on their own below.
std::vector<std::pair<std::string, const cab::Meter*>> needles(const cab::CabLayout& c) {
  return {{"Needle_Brake", &c.Needle_Brake}, {"Needle_Speed", &c.Needle_Speed}, {"Needle_BC", &c.Needle_BC},
          {"Needle_SAP", &c.Needle_SAP},     {"Needle_ER", &c.Needle_ER},       {"Needle_BP", &c.Needle_BP},
          {"Needle_MR", &c.Needle_MR},       {"Needle_V", &c.Needle_V},         {"Needle_I", &c.Needle_I}};
}

}  // namespace

TEST(DemoContent, DataFilesDecodeAndHoldTheirKeys) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"vantorel.dat", {"[Disp]", "[Path]", "[Stops]", "[InfoLabel]", "[Save]"}},
      {"train_E231.dat", {"[Handle]", "[Notch]", "[DriveSound]", "[Panel]", "[Digi_Speed]", "[Others]"}},
      {"train_R80.dat", {"[CurrentP]", "[CurrentB]", "[Suppress]", "[Hold]"}},
      {"train_D20.dat", {"[Engine]", "[Gear_Type]", "[EngineSound3]", "[GearImageList2]"}},
  };
  for (const auto& [file, keys] : expected) {
    const auto ls = lines(demoDir() / file);
    for (const auto& k : keys) EXPECT_TRUE(hasLine(ls, k)) << file << " " << k;
  }
  for (const auto& r : Routes) {
    const auto ls = lines(demoDir() / r);
    for (const char* k : {"[LineName]", "[Station]", "[Signal]", "[Signal2]", "[SpeedUnit]", "[MovieStop]", "[Cross]"})
      EXPECT_TRUE(hasLine(ls, k)) << r << " " << k;
    // [Signal] and [Signal2] must have the same number of lines after them in every route.
    EXPECT_EQ(after(ls, "[Signal]").size(), after(ls, "[Signal2]").size()) << r;
  }
  EXPECT_EQ(after(lines(demoDir() / "mascon.dat"), "MCP01").size() + 1, 23u);
  EXPECT_EQ(lines(demoDir() / "operation.dat").front(), "操作説明");
}

TEST(DemoContent, EveryNamedFileExists) {
  std::vector<std::string> files = {"vantorel.dat", "mascon.dat", "operation.dat", "image\\title\\title2.jpg",
                                    "image\\title\\train1.bmp"};
  // These files are named outside the route and vehicle files, so they are listed by hand.
  for (const auto& f : files) EXPECT_TRUE(fs::exists(onDisk(f))) << f;
  std::vector<std::string> dats = Routes;
  dats.insert(dats.end(), Vehicles.begin(), Vehicles.end());
  for (const auto& d : dats)
    for (const auto& l : lines(demoDir() / d)) {
      // Each line is split on commas. Any field longer than four characters that ends in a media
      // extension is treated as a file name and must exist. The match is case-sensitive.
      std::stringstream fields(l);
      for (std::string f; std::getline(fields, f, ',');)
        for (const char* ext : {".bmp", ".jpg", ".png", ".wav"}) {
          if (f.size() > 4 && f.ends_with(ext)) {
            EXPECT_TRUE(fs::exists(onDisk(f))) << d << ": " << f;
          }
        }
    }
}

TEST(DemoContent, WaveHeadersAreHonest) {
  int count = 0;
  // Every file under sound/ is read as a WAV with a 44-byte header.
  for (const auto& e : fs::recursive_directory_iterator(demoDir() / "sound")) {
    const std::string bytes = readAll(e.path());
    ASSERT_GT(bytes.size(), 44u);
    // Reads a little-endian 32-bit value at a byte offset.
    const auto u32 = [&](size_t at) {
      return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
             uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    // The RIFF size at offset 4 is the file size less 8, and the data size at offset 40 is the
    // file size less 44. This only holds if the data chunk follows the format chunk directly.
    EXPECT_EQ(u32(4), bytes.size() - 8) << e.path();
    EXPECT_EQ(u32(40), bytes.size() - 44) << e.path();
    const auto wave = decodeSound(bytes);
    ASSERT_TRUE(wave) << e.path();
    // For example, an 88244-byte file has 88200 data bytes, so wholeSeconds must be 2.
    EXPECT_EQ(wave->wholeSeconds(), int((bytes.size() - 44) / 44100)) << e.path();
    ++count;
  }
  // Stops the test from passing when the folder holds no files.
  EXPECT_GT(count, 40);
}

TEST(DemoContent, VideosHoldTheFramesTheRoutesNeed) {
  for (const auto& r : Routes) {
    const auto ls = lines(demoDir() / r);
    // The first [DataName] line names movie/<name>.avi.
    const std::string name = after(ls, "[DataName]").front();
    const fs::path video = demoDir() / "movie" / (name + ".avi");
    AVFormatContext* format = nullptr;
    // Every packet returned by av_read_frame is counted, without decoding.
    ASSERT_EQ(avformat_open_input(&format, video.string().c_str(), nullptr, nullptr), 0) << video;
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    long frames = 0;
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
      ++frames;
      av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    const auto units = after(ls, "[SpeedUnit]");
    ASSERT_FALSE(units.empty());
    // The field after the first comma of the last [SpeedUnit] row is the last frame index,
    // counting from 0. For example, "x,1799" requires 1800 packets.
    const long lastFrame = std::stol(units.back().substr(units.back().find(',') + 1));
    EXPECT_EQ(frames, lastFrame + 1) << r;
    // Each [MovieStop] frame must lie inside the video.
    for (const auto& stop : after(ls, "[MovieStop]")) EXPECT_LT(std::stol(stop), frames) << r;
  }
}

// Every route with every vehicle loads (video included) and drives without a halt or a message.
TEST(DemoContent, EveryRouteDrivesWithEveryVehicle) {
  for (const auto& r : Routes)
    for (const auto& v : Vehicles) {
      // Each of the 15 pairs runs for 5 seconds. Any stderr output fails the pair, as does a
      // nonzero exit.
      const auto result = cab::testing::runHeadless("--data " + cab::testing::quoted(demoDir()) + " --route " + r +
                                                    " --vehicle " + v + " --seconds 5");
      EXPECT_EQ(result.exitStatus, 0) << r << " " << v << "\n" << result.err;
      EXPECT_EQ(result.err, "") << r << " " << v;
    }
}

// Each vehicle's desk fills the cab surface below the video: every lamp,
// needle, bar and indicator lies on the panel picture, no two lamps cover
// each other, and the gauges a driver needs are there.
TEST(DemoContent, CabPanelsFillTheSurfaceBelowTheVideo) {
  // The fourth [Disp] line is the video height, as in the settings loader.
  const auto disp = after(lines(demoDir() / "vantorel.dat"), "[Disp]");
  ASSERT_GE(disp.size(), 4u);
  const int videoHeight = std::stoi(disp[3]);
  const struct {
    std::string file;
    std::vector<std::string> gauges;
  } cases[] = {{"train_E231.dat", {"Needle_Speed", "Needle_BC", "Needle_MR", "Needle_BP", "Needle_I"}},
               {"train_R80.dat", {"Needle_Speed", "Needle_BC", "Needle_MR", "Needle_BP", "Needle_I"}},
               {"train_D20.dat", {"Needle_Speed", "Needle_BC", "Needle_MR", "Needle_BP"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const cab::VehicleSpec v = vehicle(c.file);
    const cab::CabLayout& cab = v.cabLayout;
    const cab::Picture panel = picture(cab.Panel.name);
    // The panel starts at x 0, at or below the video, is exactly 800 wide and ends on the bottom
    // edge.
    EXPECT_EQ(cab.Panel.Left, 0);
    EXPECT_GE(cab.Panel.Top, videoHeight);
    EXPECT_EQ(panel.width, SurfaceWidth);
    EXPECT_EQ(cab.Panel.Top + panel.height, SurfaceHeight);

    // lit holds the lamps only, for the overlap check. parts adds the needles and pattern
    // pictures, for the bounds check.
    std::vector<Rect> parts, lit;
    for (const auto& [name, lamp] : lamps(cab)) {
      if (lamp->name.empty()) continue;
      const cab::Picture p = picture(lamp->name);
      lit.push_back({name, lamp->Left, lamp->Top, p.width, p.height});
    }
    parts = lit;
    for (const auto& [name, meter] : needles(cab)) {
      if (meter->name.empty()) continue;
      const cab::Picture p = picture(meter->name);
      parts.push_back({name, meter->Left, meter->Top, p.width, p.height});
    }
    // Pattern pictures are measured by one cell (patternWidth by patternHeight), not by the whole
    // picture.
    for (const auto& [name, pattern] :
         std::vector<std::pair<std::string, const cab::PatternPicture*>>{{"NotchImageP", &cab.NotchImageP},
                                                                         {"NotchImageB", &cab.NotchImageB},
                                                                         {"NotchImageP2", &cab.NotchImageP2},
                                                                         {"NotchImageB2", &cab.NotchImageB2},
                                                                         {"GearImageList", &cab.GearImageList},
                                                                         {"GearImageList2", &cab.GearImageList2},
                                                                         {"Digi_Speed", &cab.Digi_Speed}})
      if (!pattern->name.empty())
        parts.push_back({name, pattern->Left, pattern->Top, pattern->patternWidth, pattern->patternHeight});
    for (const auto& r : parts) {
      // Every part must lie inside the panel's region, from Panel.Top down to the surface's bottom
      // edge.
      EXPECT_TRUE(r.x >= 0 && r.x + r.w <= SurfaceWidth && r.y >= cab.Panel.Top && r.y + r.h <= SurfaceHeight)
          << r.what << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    // Each pair of lamps is compared once.
    for (size_t i = 0; i < lit.size(); ++i)
      for (size_t k = i + 1; k < lit.size(); ++k)
        EXPECT_FALSE(lit[i].overlaps(lit[k])) << lit[i].what << " " << lit[k].what;
    // Bars slide up from the bottom edge, their unused length below it.
    for (const cab::Meter* bar : {&cab.Needle_BC_L, &cab.Needle_MR_L, &cab.Needle_Ip_L, &cab.Needle_Ib_L})
      if (!bar->name.empty()) {
        EXPECT_EQ(bar->zero, SurfaceHeight) << bar->name;
      }
    for (const auto& gauge : c.gauges) {
      const auto all = needles(cab);
      const auto it = std::find_if(all.begin(), all.end(), [&](const auto& n) { return n.first == gauge; });
      EXPECT_FALSE(it->second->name.empty()) << gauge;
    }
    // The speedometer starts at the lower left and still shows the vehicle's top speed.
    EXPECT_EQ(cab.Needle_Speed.zero, -135);
    // The needle angle at top speed is MaxSpeed*one + zero. For example, MaxSpeed 120 and one 2.25
    // give 270-135 = 135, the limit.
    EXPECT_LE(double(v.MaxSpeed * cab.Needle_Speed.one + cab.Needle_Speed.zero), 135.0);
  }
}

// A needle turns about its picture's centre from pointing straight up (angle
// 0): so its picture holds the hub at the centre, the shaft above it and
// nothing beyond its short tail below or to either side.
TEST(DemoContent, NeedlesPointUpFromTheirPictureCentre) {
  for (const auto& file : Vehicles) {
    const cab::VehicleSpec v = vehicle(file);
    for (const auto& [name, meter] : needles(v.cabLayout)) {
      if (meter->name.empty()) continue;
      SCOPED_TRACE(file + " " + name);
      const cab::Picture p = picture(meter->name);
      ASSERT_EQ(p.width, p.height);
      // c is the centre and r is half the width. For a 100-pixel needle, (50,20) and (50,10) must
      // be opaque, and (50,70), (30,50) and (70,50) must be transparent, as must (50,2) near the
      // top.
      const int c = p.width / 2, r = p.width / 2;
      EXPECT_FALSE(transparent(p, c, c));
      EXPECT_FALSE(transparent(p, c, c - r * 6 / 10));
      EXPECT_FALSE(transparent(p, c, c - r * 8 / 10));
      EXPECT_TRUE(transparent(p, c, c + r * 4 / 10));
      EXPECT_TRUE(transparent(p, c - r * 4 / 10, c));
      EXPECT_TRUE(transparent(p, c + r * 4 / 10, c));
      EXPECT_TRUE(transparent(p, c, r / 20));  // the tip stays inside the dial
    }
  }
}

// A lit lamp is drawn over the dark lens the panel picture shows at the same place.
TEST(DemoContent, LitLampsCoverTheirDarkLenses) {
  for (const auto& file : Vehicles) {
    const cab::VehicleSpec v = vehicle(file);
    const cab::Picture panel = picture(v.cabLayout.Panel.name);
    for (const auto& [name, lamp] : lamps(v.cabLayout)) {
      if (lamp->name.empty() || name == "Panel2") continue;
      SCOPED_TRACE(file + " " + name);
      const cab::Picture p = picture(lamp->name);
      EXPECT_TRUE(transparent(p, 0, p.height - 1));
      EXPECT_FALSE(transparent(p, p.width / 2, p.height / 2));
      // y is taken relative to the panel picture, which starts at Panel.Top. x needs no shift
      // because the panel's Left is 0.
      const int x = lamp->Left + p.width / 2, y = lamp->Top - v.cabLayout.Panel.Top + p.height / 2;
      ASSERT_TRUE(x >= 0 && x < panel.width && y >= 0 && y < panel.height);
      // Sampled beside the label, where lens and lamp show their colours: the
      // lens is the lamp's colour, darkened.
      const std::uint32_t lens = panel.at(lamp->Left + 3, y), shine = p.at(3, p.height / 2);
      // A lit lamp must be more than 60 brighter on average than the lens beneath it.
      EXPECT_GT(brightness(shine), brightness(lens) + 60);
      // Channel 0 is red, 1 is green and 2 is blue.
      const auto channel = [](std::uint32_t px, int k) { return int(px >> (16 - 8 * k) & 255); };
      // On a tie the lower channel index wins.
      const auto strongest = [&](std::uint32_t px) {
        int best = 0;
        for (int k = 1; k < 3; ++k)
          if (channel(px, k) > channel(px, best)) best = k;
        return best;
      };
      const int spread =
          channel(shine, strongest(shine)) - std::min({channel(shine, 0), channel(shine, 1), channel(shine, 2)});
      // Only strongly coloured lamps are hue-checked, since greyish ones have no meaningful
      // strongest channel. For example, shine 0xF0A040 has channels 240,160,64, strongest red and
      // spread 176, so the lens must also be mostly red.
      if (spread > 60) {
        EXPECT_EQ(strongest(lens), strongest(shine)) << "the lens under the lamp has another colour";
      }
    }
  }
}

// At each station's stopping frame the platform, with its yellow tactile
// strip, runs along the side the doors open on (the row's 11th field: 1 the
// right-hand side), and not along the other side.
TEST(DemoContent, PlatformsStandAtTheStopsOnTheDoorSide) {
  // Red and green must stand well above blue. For example, 0xE0C020 passes (192 and 160), while
  // white fails (0 and 0).
  const auto tactileYellow = [](std::uint32_t px) {
    const int r = px >> 16 & 255, g = px >> 8 & 255, b = px & 255;
    return r - b > 80 && g - b > 50;
  };
  for (const char* route : {"line_Local_East1.dat", "line_Local_West1.dat"}) {
    const auto ls = lines(demoDir() / route);
    cab::FfmpegVideoSource video;
    // open returns 0 on success.
    ASSERT_EQ(video.open((demoDir() / "movie" / (after(ls, "[DataName]").front() + ".avi")).string()), 0);
    for (const auto& row : after(ls, "[Station]")) {
      std::vector<std::string> f;
      std::stringstream fields(row);
      for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
      SCOPED_TRACE(std::string(route) + " " + f.at(0));
      cab::Picture frame;
      // The third station field (index 2) is the stopping frame.
      ASSERT_TRUE(video.frame(std::stoi(f.at(2)), frame));
      int left = 0, right = 0;
      // Only the lower 40% of the frame is scanned, split at the middle column into left and right
      // halves.
      for (int y = frame.height * 6 / 10; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
          if (tactileYellow(frame.at(x, y))) ++(x < frame.width / 2 ? left : right);
      const bool doorsRight = f.at(10) == "1";
      // The door side needs more than 20 yellow pixels, and the other side must have none.
      EXPECT_GT(doorsRight ? right : left, 20);
      EXPECT_EQ(doorsRight ? left : right, 0);
    }
  }
}
