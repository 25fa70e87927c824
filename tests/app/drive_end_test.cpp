// How a run of the window program goes on when a drive closes: a drive named
// on the command line is the whole run, so its end ends the program, the
// value display shown or not; a drive started from the title returns to the
// title with the value display as the user left it, and closing the title
// then ends the program all the same. The real program under
// Xvfb, driven by key presses and clicks as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/shell/drive.h"
#include "tests/headless/run_headless.h"
#include "tests/replay/x_session.h"
#include "tests/support/program_paths.h"
#include "tests/support/temp_folder.h"

namespace cab {
namespace {

namespace fs = std::filesystem;

const fs::path SmallDemo = cab::testing::smallDemoDir();

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether `condition` holds within `seconds`, asked every 200 ms.
bool waitUntil(const std::function<bool()>& condition, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

// A copy of the small demo set (its files linked, those changed written
// anew) whose east line's last station has the route's first sound as its
// arrival chime, that sound 12 s long: a drive started at that station
// stands until the chime has played, then ends itself. Its station number.
struct LastStationSet {
  fs::path root;
  int lastStation = -1;
};

LastStationSet lastStationDataSet(const fs::path& root) {
  fs::copy(SmallDemo, root, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  const fs::path route = root / "line_Local_East1.dat";
  std::vector<std::string> lines;
  std::istringstream in(readAll(route));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::size_t first = 0;
  while (first < lines.size() && lines[first].rfind("[Station]", 0) != 0) ++first;
  std::size_t end = first + 1;
  while (end < lines.size() && lines[end].rfind("#", 0) != 0) ++end;
  LastStationSet set{root, static_cast<int>(end - first) - 2};
  if (set.lastStation < 1) return set;
  // The fifth field, the arrival sound. (No byte of a CP932 name is a comma.)
  std::string& last = lines[end - 1];
  std::size_t comma = 0;
  for (int n = 0; n < 4; ++n) comma = last.find(',', comma) + 1;
  last.replace(comma, last.find(',', comma) - comma, "0");
  fs::remove(route);
  std::ofstream out(route, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
  // 12 s of an 8-bit mono wave at 8000 Hz, at its middle level.
  std::size_t sounds = 0;
  while (sounds + 1 < lines.size() && lines[sounds].rfind("[SoundData]", 0) != 0) ++sounds;
  std::string sound0 = lines[sounds + 1];
  std::replace(sound0.begin(), sound0.end(), '\\', '/');
  fs::remove(root / sound0);
  const auto le = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  const std::uint32_t samples = 8000 * 12;
  std::ofstream(root / sound0, std::ios::binary)
      << "RIFF" << le(36 + samples, 4) << "WAVEfmt " << le(16, 4) << le(1, 2) << le(1, 2) << le(8000, 4) << le(8000, 4)
      << le(1, 2) << le(8, 2) << "data" << le(samples, 4) << std::string(samples, '\x80');
  return set;
}

// The window program on an X server of the test's own, with a
// configuration folder of its own.
class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::onPath("Xvfb") || !testing::onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    root_ = testing::freshTempPath("drive-end-" + testing::currentTestName());
    fs::create_directories(config());
    x_ = std::make_unique<testing::XvfbDisplay>();
    ASSERT_FALSE(x_->display().empty()) << "Xvfb did not start";
  }
  void TearDown() override {
    app_.stop();
    x_.reset();
    fs::remove_all(root_);
  }

  fs::path config() const { return root_ / "config"; }
  std::string log() const { return readAll(root_ / "cabview.log"); }

  void start(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{cab::testing::guiProgram()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(app_.start(argv,
                           {{"DISPLAY", x_->display()},
                            {"QT_QPA_PLATFORM", "xcb"},
                            {"SDL_AUDIODRIVER", "dummy"},
                            {"XDG_CONFIG_HOME", config().string()}},
                           root_ / "cabview.log"));
  }

  // The program's shown windows, those whose title matches `name` when given.
  std::vector<std::string> shownWindows(const std::string& name = "") const {
    std::string search = "search --all --onlyvisible --pid " + std::to_string(app_.pid());
    if (!name.empty()) search += " --name '" + name + "'";
    std::vector<std::string> ids;
    std::istringstream found(x_->xdotool(search));
    for (std::string id; std::getline(found, id);)
      if (!id.empty()) ids.push_back(id);
    return ids;
  }
  bool shown(const std::string& window) const {
    for (const auto& id : shownWindows())
      if (id == window) return true;
    return false;
  }
  bool valueDisplayShown() const { return !shownWindows("^Value Display$").empty(); }

  // The one shown window, once there is one (empty after `seconds`).
  std::string firstWindow(double seconds = 60) const {
    std::string window;
    waitUntil(
        [&] {
          const auto ids = shownWindows();
          if (ids.size() == 1) window = ids.front();
          return !window.empty();
        },
        seconds);
    return window;
  }

  void key(const std::string& window, const std::string& names) const {
    x_->xdotool("key --delay 200 --window " + window + " " + names);
  }
  void click(const std::string& window, int x, int y) const {
    x_->xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  // The back button below the driving window's right-hand column, the
  // window raised above the value display, which covers that corner.
  void clickBack(const std::string& drivingWindow) const {
    x_->xdotool("windowraise " + drivingWindow);
    click(drivingWindow, 1142, 770);
  }

  // F3 in the driving window, until the value display shows.
  void showValueDisplay(const std::string& drivingWindow) const {
    key(drivingWindow, "F3");
    ASSERT_TRUE(waitUntil([&] { return valueDisplayShown(); }, 30)) << "F3 did not show the value display\n" << log();
  }

  // A command-line drive's end: the program ends with status 0 and has
  // written the display options, as on any close of a drive.
  void expectProgramEnds() {
    const auto status = app_.wait(60);
    ASSERT_TRUE(status) << "the program went on after its drive closed";
    EXPECT_EQ(*status, 0) << log();
    EXPECT_TRUE(fs::exists(config() / "cabview" / "cabview.ini"));
  }

  fs::path root_;
  std::unique_ptr<testing::XvfbDisplay> x_;
  testing::ChildProcess app_;
};

TEST_F(WindowRun, ACommandLineDriveEndsTheProgramAtTheBackButtonWithTheValueDisplayShown) {
  start({SmallDemo.string(), "--route", "line_Local_East1.dat", "--vehicle", "train_E231.dat"});
  const std::string driving = firstWindow();
  ASSERT_FALSE(driving.empty()) << log();
  showValueDisplay(driving);
  clickBack(driving);
  expectProgramEnds();
}

// The last station's arrival chime is the route's first sound, a long one:
// a drive started there stands until the chime has played, then ends itself.
TEST_F(WindowRun, ACommandLineDriveEndsTheProgramAtItsLastStationWithTheValueDisplayShown) {
  const LastStationSet data = lastStationDataSet(root_ / "data");
  ASSERT_GT(data.lastStation, 0);
  start({data.root.string(), "--route", "line_Local_East1.dat", "--start-station", std::to_string(data.lastStation)});
  const std::string driving = firstWindow();
  ASSERT_FALSE(driving.empty()) << log();
  showValueDisplay(driving);
  expectProgramEnds();
}

TEST_F(WindowRun, ADriveFromTheTitleReturnsToTheTitleWithTheValueDisplayAsLeft) {
  start({SmallDemo.string()});
  const std::string title = firstWindow();
  ASSERT_FALSE(title.empty()) << log();
  // A click ends the opening movie, another shows the menu; then the first
  // route and the train, clicked until the menu has shown them and the drive starts.
  std::string driving;
  const auto drivingShown = [&] {
    for (const auto& id : shownWindows())
      if (id != title) driving = id;
    return !driving.empty();
  };
  ASSERT_TRUE(waitUntil(
      [&] {
        click(title, 100, 100);
        click(title, 60, 190);
        click(title, 655, 505);
        return waitUntil(drivingShown, 1);
      },
      90))
      << "no drive started from the title\n"
      << log();
  showValueDisplay(driving);
  clickBack(driving);
  ASSERT_TRUE(waitUntil([&] { return shown(title) && !shown(driving); }, 60)) << "the title did not come back\n"
                                                                              << log();
  EXPECT_FALSE(app_.wait(0)) << "the program ended with its title";
  EXPECT_TRUE(valueDisplayShown()) << "the value display was hidden behind the user's back";

  // Closing the title, confirmed, still ends the program with the value display shown:
  // "back" to the title picture, then "quit" and the confirmation's default button.
  click(title, 75, 575);
  click(title, 14, 575);
  ASSERT_TRUE(waitUntil([&] { return shownWindows("^" + std::string(ProgramCaption) + "$").size() == 2; }, 30))
      << "no confirmation\n"
      << log();
  x_->xdotool("key Return");
  const auto status = app_.wait(60);
  ASSERT_TRUE(status) << "the program went on after its title closed";
  EXPECT_EQ(*status, 0) << log();
}

}  // namespace
}  // namespace cab
