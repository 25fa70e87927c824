// Drives of the window program recorded with --record and run again with
// cabview-headless --replay: the replay writes the recorded trace byte for
// byte, and a replay file that does not fit is refused naming its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "core/shell/replay_reader.h"
#include "tests/headless/run_headless.h"
#include "tests/replay/x_session.h"
#include "tests/support/program_paths.h"

namespace cab {
namespace {

namespace fs = std::filesystem;
using testing::quoted;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const fs::path SmallDemo = cab::testing::smallDemoDir();

// A folder of the test's own, removed afterwards.
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& name)
      : root_(fs::temp_directory_path() / ("cabview-replay-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "config");
  }
  ~WorkFolder() { fs::remove_all(root_); }
  const fs::path& root() const { return root_; }
  // The window program's settings stay in here, not in the user's.
  std::string environment() const { return "SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + quoted(root_ / "config") + " "; }

 private:
  fs::path root_;
};

// The line of `text` that holds byte `at`, without its newline.
std::string lineAt(const std::string& text, std::size_t at) {
  const std::size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
  if (start >= text.size()) return "(end of file)";
  return text.substr(start, text.find('\n', start) - start);
}

// Where two files first differ: the byte, its line and that line of each, and their sizes.
std::string firstDifference(const std::string& a, const std::string& nameA, const std::string& b,
                            const std::string& nameB) {
  const std::size_t at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
  return "the files differ first at byte " + std::to_string(at) + ", line " +
         std::to_string(1 + std::count(a.begin(), a.begin() + at, '\n')) + " (" + nameA + " " +
         std::to_string(a.size()) + " bytes, " + nameB + " " + std::to_string(b.size()) + " bytes):\n" + nameA + " " +
         lineAt(a, at) + "\n" + nameB + " " + lineAt(b, at);
}

struct Recording {
  fs::path trace;
  fs::path replay;
};

// The one drive recorded into `dir`: its trace and its replay, of one name.
Recording recordingIn(const fs::path& dir) {
  Recording r;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const auto& p = entry.path();
    EXPECT_TRUE(std::regex_match(p.filename().string(), std::regex(R"(\d{8}-\d{6}_line_Local_East1\.(csv|replay))")))
        << p;
    (p.extension() == ".csv" ? r.trace : r.replay) = p;
  }
  EXPECT_EQ(r.trace.stem(), r.replay.stem());
  return r;
}

// What the Xvfb drive waits for in a trace row.
struct TraceRow {
  double speedKmh = 0;
  int powerHandle = 0, brakeHandle = 0, doorsOpen = 0;
};

// The last whole row of the trace being recorded into `dir`; none before it has one.
std::optional<TraceRow> lastTraceRow(const fs::path& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".csv") continue;
    const std::string text = readAll(entry.path());
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos || end == 0) return std::nullopt;
    const std::size_t start = text.rfind('\n', end - 1);
    if (start == std::string::npos) return std::nullopt;  // the header alone
    std::vector<std::string> cells;
    std::stringstream split(text.substr(start + 1, end - start - 1));
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    if (cells.size() <= 18) return std::nullopt;
    return TraceRow{std::stod(cells[3]), std::stoi(cells[5]), std::stoi(cells[6]), std::stoi(cells[18])};
  }
  return std::nullopt;
}

// Whether the recorded trace's last row shows `shown` within `seconds`.
bool waitForTraceRow(const fs::path& dir, const std::function<bool(const TraceRow&)>& shown, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (const auto row = lastTraceRow(dir); row && shown(*row)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// A window drive on Qt's offscreen platform, ended after three seconds by the grab.
Recording recordOffscreen(const WorkFolder& work) {
  const fs::path dir = work.root() / "recorded";
  const auto run = testing::runCommand("QT_QPA_PLATFORM=offscreen " + work.environment() + cab::testing::guiProgram() +
                                       " " + quoted(SmallDemo) + " --route line_Local_East1.dat --record " +
                                       quoted(dir) + " --grab " + quoted(work.root() / "grab.png") + " --grab-after 3");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  return recordingIn(dir);
}

// Replays the recording and expects the recorded trace, byte for byte.
void expectSameTraceReplayed(const Recording& r, const fs::path& work, const std::string& reason) {
  const fs::path replayed = work / "replayed.csv";
  const auto run = testing::runHeadless("--replay " + quoted(r.replay) + " --trace " + quoted(replayed));
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("reason=" + reason + "\n"), std::string::npos) << run.out;
  const std::string recorded = readAll(r.trace), again = readAll(replayed);
  EXPECT_GT(std::count(recorded.begin(), recorded.end(), '\n'), 60);
  EXPECT_TRUE(recorded == again) << firstDifference(recorded, "recorded", again, "replayed");
}

TEST(RecordedDrive, AnOffscreenWindowDriveReplaysToTheSameTrace) {
  const WorkFolder work("offscreen");
  const Recording r = recordOffscreen(work);
  // Quitting after the grab closes the window: the drive's close sequence is the recording's last call.
  expectSameTraceReplayed(r, work.root(), "closed");
}

// The real window under Xvfb, driven by key presses as a user would: the
// doors close, notch 4, coast, brake 7 to a stop, then the back button
// fades the window out and closes it. SDL's dummy sound driver pulls the
// mixer in real time, so the door and arrival sounds end as they would.
TEST(RecordedDrive, AWindowDriveUnderXvfbWithKeysReplaysToTheSameTrace) {
  if (!testing::onPath("Xvfb") || !testing::onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const WorkFolder work("xvfb");
  const testing::XvfbDisplay x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  const fs::path dir = work.root() / "recorded";
  testing::ChildProcess app;
  ASSERT_TRUE(app.start(
      {cab::testing::guiProgram(), SmallDemo.string(), "--route", "line_Local_East1.dat", "--record", dir.string()},
      {{"DISPLAY", x.display()},
       {"QT_QPA_PLATFORM", "xcb"},
       {"SDL_AUDIODRIVER", "dummy"},
       {"XDG_CONFIG_HOME", (work.root() / "config").string()}},
      work.root() / "cabview.log"));
  std::string window;
  for (int i = 0; i < 60 && window.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::istringstream found(x.xdotool("search --pid " + std::to_string(app.pid()) + " --onlyvisible"));
    for (std::string id; std::getline(found, id);) window = id;
  }
  ASSERT_FALSE(window.empty()) << readAll(work.root() / "cabview.log");
  const auto keys = [&](const std::string& names) { x.xdotool("key --delay 200 --window " + window + " " + names); };
  // Each step waits for the drive to show what the next needs in the trace
  // being recorded, however slowly the machine runs it.
  const auto waitFor = [&](const char* what, const std::function<bool(const TraceRow&)>& shown) {
    if (waitForTraceRow(dir, shown, 120)) return;
    const auto row = lastTraceRow(dir);
    FAIL() << "waited in vain: " << what << "; the last row: "
           << (row ? "speed " + std::to_string(row->speedKmh) + " power " + std::to_string(row->powerHandle) +
                         " brake " + std::to_string(row->brakeHandle) + " doors " + std::to_string(row->doorsOpen)
                   : "none")
           << "\n"
           << readAll(work.root() / "cabview.log");
  };
  waitFor("the conductor closes the doors", [](const TraceRow& row) { return row.doorsOpen == 0; });
  keys("5 8 8 8 8");
  // The train starts once the brakes have let go and runs up to speed.
  waitFor("the train runs", [](const TraceRow& row) { return row.speedKmh > 20; });
  keys("5");
  waitFor("the power is off", [](const TraceRow& row) { return row.powerHandle == 0; });
  keys("2 2 2 2 2 2 2");
  waitFor("the train stands braked", [](const TraceRow& row) { return row.brakeHandle <= -7 && row.speedKmh == 0; });
  // The back button below the right-hand column.
  x.xdotool("mousemove --window " + window + " 1142 770 click 1");
  const auto status = app.wait(60);
  ASSERT_TRUE(status) << "the window did not close";
  EXPECT_EQ(*status, 0) << readAll(work.root() / "cabview.log");

  const Recording r = recordingIn(dir);
  // The keys reached the drive: it ran, then braked to a stand.
  std::istringstream rows(readAll(r.trace));
  std::string row;
  std::getline(rows, row);
  double topSpeed = 0, lastSpeed = -1;
  bool braked = false;
  while (std::getline(rows, row)) {
    std::vector<std::string> cells;
    std::stringstream split(row);
    for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
    ASSERT_GT(cells.size(), 8u) << row;
    lastSpeed = std::stod(cells[3]);
    topSpeed = std::max(topSpeed, lastSpeed);
    braked = braked || (topSpeed > 5 && std::stoi(cells[6]) <= -7);
  }
  EXPECT_GT(topSpeed, 5) << "the train did not run";
  EXPECT_TRUE(braked) << "the brake did not reach step 7 after the run";
  EXPECT_EQ(lastSpeed, 0) << "the train did not stop";

  expectSameTraceReplayed(r, work.root(), "closed");
}

// The recorded file's lines.
std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(readAll(file));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The rows of a trace file, its header first.
std::vector<std::string> traceRows(const fs::path& file) {
  std::vector<std::string> rows;
  std::istringstream in(readAll(file));
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// A window drive on Qt's offscreen platform recorded into `dir` and left
// standing at its start; once its trace has `rows` rows and a second and a
// half more has passed (the recorder flushes at least once a second),
// `signal` ends it. Returns the program's exit status.
std::optional<int> recordUntilSignal(const WorkFolder& work, const fs::path& dir, int signal, std::size_t rows) {
  testing::ChildProcess app;
  EXPECT_TRUE(app.start(
      {cab::testing::guiProgram(), SmallDemo.string(), "--route", "line_Local_East1.dat", "--record", dir.string()},
      {{"QT_QPA_PLATFORM", "offscreen"},
       {"SDL_AUDIODRIVER", "dummy"},
       {"HOME", work.root().string()},
       {"XDG_CONFIG_HOME", (work.root() / "config").string()}},
      work.root() / "cabview.log"));
  for (int i = 0; i < 600; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::error_code missing;
    bool enough = false;
    for (const auto& entry : fs::directory_iterator(dir, missing))
      enough = enough || (entry.path().extension() == ".csv" && traceRows(entry.path()).size() > rows);
    if (enough) break;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ::kill(app.pid(), signal);
  return app.wait(20);
}

// Killed, the window program leaves its recording without the end line, with
// at most its last second lost: the replay runs it up to there, says so, and
// writes the recorded trace's rows.
TEST(RecordedDrive, AKilledWindowDriveReplaysUpToWhereItsRecordingStops) {
  const WorkFolder work("killed");
  const fs::path dir = work.root() / "recorded";
  const auto status = recordUntilSignal(work, dir, SIGKILL, 120);
  ASSERT_TRUE(status) << "the window did not end";
  EXPECT_EQ(*status, 128 + SIGKILL);
  const Recording r = recordingIn(dir);
  const std::string replayText = readAll(r.replay);
  ASSERT_EQ(replayText.find("\nend\n"), std::string::npos) << "the recording has its end line";

  const fs::path replayed = work.root() / "replayed.csv";
  const auto run = testing::runHeadless("--replay " + quoted(r.replay) + " --trace " + quoted(replayed));
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::vector<std::string> lines = linesOf(r.replay);
  const std::size_t lastWhole = replayText.back() == '\n' ? lines.size() : lines.size() - 1;
  EXPECT_NE(run.err.find("message: " + r.replay.string() + ":" + std::to_string(lastWhole) +
                         ": the recording ends here without its end line; replayed up to here\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("reason=script\n"), std::string::npos) << run.out;
  std::vector<std::string> recorded = traceRows(r.trace);
  if (readAll(r.trace).back() != '\n') recorded.pop_back();  // killed inside its last row
  const std::vector<std::string> again = traceRows(replayed);
  const std::size_t common = std::min(recorded.size(), again.size());
  EXPECT_GT(common, 120u);
  // Each file lost no more than its last second and a half (a row a frame).
  EXPECT_LT(std::max(recorded.size(), again.size()) - common, 100u);
  for (std::size_t row = 0; row < common; ++row) ASSERT_EQ(recorded[row], again[row]) << "row " << row + 1;
}

// SIGTERM ends the window program as closing its window does: status 0, the
// recording's end line, the display options saved; the replay runs it whole.
TEST(RecordedDrive, AWindowDriveEndedBySigtermReplaysWhole) {
  const WorkFolder work("sigterm");
  const fs::path dir = work.root() / "recorded";
  const auto status = recordUntilSignal(work, dir, SIGTERM, 120);
  ASSERT_TRUE(status) << "the window did not end";
  EXPECT_EQ(*status, 0) << readAll(work.root() / "cabview.log");
  const Recording r = recordingIn(dir);
  const std::vector<std::string> lines = linesOf(r.replay);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "end");
  EXPECT_EQ(lines[lines.size() - 2].rfind("close ", 0), 0u) << lines[lines.size() - 2];
  std::string options;
  for (const auto& entry : fs::recursive_directory_iterator(work.root() / "config"))
    if (entry.is_regular_file()) options += readAll(entry.path());
  EXPECT_NE(options.find("Kanko"), std::string::npos) << "the display options were not written";
  expectSameTraceReplayed(r, work.root(), "closed");
}

// One recording, changed to show each refusal.
class ReplayRefusal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = new WorkFolder("refusal");
    recording_ = new Recording(recordOffscreen(*work_));
  }
  static void TearDownTestSuite() {
    delete recording_;
    delete work_;
  }

  static WorkFolder* work_;
  static Recording* recording_;
};
WorkFolder* ReplayRefusal::work_ = nullptr;
Recording* ReplayRefusal::recording_ = nullptr;

// The number (from 1) of the n-th line (from 1) starting with `tag `; with
// `nextTag`, only lines followed by one starting with `nextTag ` count.
int nthLine(const std::vector<std::string>& lines, const std::string& tag, int n, const std::string& nextTag = "") {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool followed = nextTag.empty() || (i + 1 < lines.size() && lines[i + 1].rfind(nextTag + " ", 0) == 0);
    if (lines[i].rfind(tag + " ", 0) == 0 && followed && --n == 0) return static_cast<int>(i) + 1;
  }
  return 0;
}

TEST_F(ReplayRefusal, EachNamesTheFileAndLine) {
  const std::vector<std::string> original = linesOf(recording_->replay);
  // A frame's clock reading, which the surface's answer follows (a tick's is followed by the next call).
  const int clock40 = nthLine(original, "clock", 40, "draw");
  ASSERT_GT(clock40, 0);
  struct Case {
    const char* name;
    std::function<void(std::vector<std::string>&)> change;
    std::string extraArguments;
    std::string halt;  // the halt line's text after "FILE:"
    bool ran;          // the drive started: the run ends with "end: ... reason=halt"
  };
  const Case cases[] = {
      {"another format version", [](auto& l) { l[0] = "cabview-replay 7"; }, "",
       "1: format version 7; this program reads version 1", false},
      {"a file cut before its first call", [](auto& l) { l.resize(replay::TraceStartLine); }, "",
       std::to_string(replay::TraceStartLine) +
           ": the recording stops here without its end line, before its first call",
       false},
      {"an unknown event", [&](auto& l) { l[nthLine(l, "tick", 3) - 1] = "jump 0"; }, "",
       std::to_string(nthLine(original, "tick", 3)) + ": unknown item \"jump\"", false},
      {"a route that is not there", [](auto& l) { l[2] = "route line_Nowhere.dat"; }, "",
       "3: the route file line_Nowhere.dat is not in", false},
      {"a vehicle that is not there", [](auto& l) { l[4] = "vehicle train_None.dat"; }, "",
       "5: the vehicle file train_None.dat is not in", false},
      {"a data directory without the drive", [](auto&) {}, "--data " + quoted(work_->root() / "config"),
       "3: the route file line_Local_East1.dat is not in", false},
      // The 40th clock reading gone: that frame asks for one and finds the surface's answer.
      {"a drive that asks for more clock readings than recorded", [&](auto& l) { l.erase(l.begin() + (clock40 - 1)); },
       "", std::to_string(clock40) + ": the drive asks for a clock reading here, the recording has \"draw\"", true},
      // The surface's answer of that frame twice: the next call finds the second.
      {"an answer the drive does not ask for", [&](auto& l) { l.insert(l.begin() + clock40 + 1, "draw 1"); }, "",
       std::to_string(clock40 + 2) + ": the drive did not ask for this \"draw\" answer", true},
      {"a setting the drive does not read",
       [](auto& l) {
         for (auto& line : l)
           if (line.rfind("setting ", 0) == 0) return void(line = "setting \\Software\\Other Name");
       },
       "", "the drive reads the setting \\Software\\Vantorel\\", true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = original;
    c.change(lines);
    const fs::path file = work_->root() / "changed.replay";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines) out << line << '\n';
    out.close();
    const auto run = testing::runHeadless("--replay " + quoted(file) + " " + c.extraArguments);
    EXPECT_EQ(run.exitStatus, 2) << c.name;
    const std::string expected = "halt: " + file.string() + ":";
    EXPECT_NE(run.err.find(expected), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_NE(run.err.find(c.halt), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_EQ(run.out.find("reason=halt") != std::string::npos, c.ran) << c.name << "\n" << run.out;
  }
}

TEST_F(ReplayRefusal, AFileThatIsNotThereOrOptionsOfADriveOfItsOwn) {
  const auto missing = testing::runHeadless("--replay " + quoted(work_->root() / "none.replay"));
  EXPECT_EQ(missing.exitStatus, 2);
  EXPECT_NE(missing.err.find("halt: cannot read replay"), std::string::npos) << missing.err;
  // The drive comes from the file: a route of its own is a usage error.
  const auto both = testing::runHeadless("--replay " + quoted(recording_->replay) + " --route line_Local_East1.dat");
  EXPECT_EQ(both.exitStatus, 2);
  EXPECT_NE(both.err.find("--replay takes only"), std::string::npos) << both.err;
}

}  // namespace
}  // namespace cab
