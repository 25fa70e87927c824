/*
 * Runs the cabview-lint program as a child process and checks its standard output, its error
 * output and its exit status. Each broken-set case copies the demo set into a temporary folder and
 * breaks one thing by an ASCII byte edit, a removal or a rename. The whole standard output is then
 * compared with the expected lines "file:line: error|warning: text". at() builds the "file:line"
 * part from the broken file itself, so the numbers follow the edits. The exit statuses checked are
 * 0 for a clean set or warnings only, 1 for errors, 2 for bad usage and 3 when the findings cannot
 * be written.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "backends/video-ffmpeg/ffmpeg_video_source.h"
#include "tests/demo/demo_set.h"
#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"

namespace cab::testing {
namespace {

namespace fs = std::filesystem;

// The arguments go into one shell command line, so callers quote paths with quoted() and may add
// redirections.
CommandResult lint(const std::string& arguments) {
  return runCommand(std::string(cab::testing::lintProgram()) + " " + arguments);
}

// A copy of the small demo set, to break one thing in.
fs::path demoCopy(const std::string& name) {
  // The process id and case name keep each copy apart. Removing the folder first means the copy
  // starts from an empty folder.
  const auto dir = fs::temp_directory_path() / ("cabview-lint-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::copy(demoDir(), dir, fs::copy_options::recursive);
  return dir;
}

// Replaces the first `old` in a file's bytes; the edits are ASCII, so a CP932 file stays CP932.
void replaceFirst(const fs::path& file, const std::string& old, const std::string& now) {
  // For example, "[StartPos]\r\n0\r\n" becomes "[StartPos]\r\nzero\r\n", leaving the other bytes
  // and the CRLF endings untouched.
  std::string bytes = readAll(file);
  const auto at = bytes.find(old);
  // ASSERT_NE inside a void helper returns only from the helper, so when the text is missing the
  // file is left unwritten.
  ASSERT_NE(at, std::string::npos) << file << ": " << old;
  bytes.replace(at, old.size(), now);
  std::ofstream(file, std::ios::binary) << bytes;
}

// Removes the line after the first line that is `key`.
void dropRowAfter(const fs::path& file, const std::string& key) {
  std::string bytes = readAll(file);
  const auto row = bytes.find(key + "\r\n");
  ASSERT_NE(row, std::string::npos) << file << ": " << key;
  // start is just past the key and its CRLF. The erase runs from there up to and including the
  // next '\n', which removes exactly one CRLF line.
  const auto start = row + key.size() + 2;
  bytes.erase(start, bytes.find('\n', start) + 1 - start);
  std::ofstream(file, std::ios::binary) << bytes;
}

// "file:N" for the first line of the data file that reads `text`.
std::string at(const fs::path& file, const std::string& text) {
  // Line numbers count from 1, and only the file name is kept, matching how lint names files that
  // lie at the top of the data folder.
  const auto ls = lines(file);
  for (std::size_t i = 0; i < ls.size(); ++i)
    if (ls[i] == text) return file.filename().string() + ":" + std::to_string(i + 1);
  ADD_FAILURE() << file << " has no line " << text;
  return {};
}

// This is the frame count the short-video case expects lint to report, read from the same movie
// file.
int videoFrames(const fs::path& file) {
  FfmpegVideoSource video;
  EXPECT_EQ(video.open(file.string()), VideoSource::Opened) << file;
  return video.length();
}

// Each line gets its own newline, so an empty list gives "", the output of a clean run.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

TEST(LintProgram, TheDemoSetIsClean) {
  // A clean set prints nothing on either stream and exits with 0.
  const auto r = lint(quoted(demoDir()));
  EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

// Findings that cannot be written (stdout on a full disk) are not a clean
// set: the failure is named and the status is 3.
TEST(LintProgram, FindingsThatCannotBeWrittenEndWithStatus3) {
  // The empty folder is linted with standard output sent to /dev/full, where every write fails
  // with "No space left on device".
  const auto empty = fs::temp_directory_path() / ("cabview-lint-empty-" + std::to_string(::getpid()));
  fs::create_directories(empty);
  const auto r = lint(quoted(empty) + " > /dev/full");
  fs::remove_all(empty);
  EXPECT_EQ(r.exitStatus, 3) << r.err;
  EXPECT_EQ(r.err, "cabview-lint: cannot write the findings to the standard output: No space left on device\n");
}

TEST(LintProgram, BrokenSetsPrintTheirLines) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> breakSet;
    std::function<std::vector<std::string>(const fs::path&)> expected;
    int status;
  };
  const Case cases[] = {
      {"missing-picture", [](const fs::path& d) { fs::remove(d / "cab/E231/lamp3.png"); },
       [](const fs::path& d) {
         // The first finding has no line number because it is the load error for the whole file.
         // The second places the missing file on the line that names it.
         return std::vector<std::string>{
             "train_E231.dat: error: cab\\E231\\lamp3.pngの生成エラー",
             at(d / "train_E231.dat", "cab\\E231\\lamp3.png") + ": error: cab\\E231\\lamp3.pngが見つかりません"};
       },
       1},
      {"missing-route-picture", [](const fs::path& d) { fs::remove(d / "image/anim/crossing_lamp.bmp"); },
       [](const fs::path& d) {
         // Once per route, in the title's order; the loader's text already names the file.
         std::vector<std::string> expected;
         for (const char* route : {"line_Local_East1.dat", "line_Local_East2.dat", "line_Local_West3.dat",
                                   "line_Local_West1.dat", "line_Local_West2.dat"})
           expected.push_back(at(d / route, "image\\anim\\crossing_lamp.bmp") +
                              ": error: 路線ファイルに誤りがあります。[AnimImageList]:image\\anim\\crossing_lamp.bmp / "
                              "image\\anim\\crossing_lamp.bmpが見つかりません");
         return expected;
       },
       1},
      {"wrong-case-picture", [](const fs::path& d) { fs::rename(d / "cab/E231/lamp3.png", d / "cab/E231/Lamp3.png"); },
       [](const fs::path& d) {
         // Only a warning is printed, so the expected status is 0.
         return std::vector<std::string>{at(d / "train_E231.dat", "cab\\E231\\lamp3.png") +
                                         ": warning: cab\\E231\\lamp3.png is found only by ignoring letter case: "
                                         "the file is cab\\E231\\Lamp3.png"};
       },
       0},
      {"short-video",
       [](const fs::path& d) {
         // This adds a stop frame 99999 on the line after stop 0. at() then finds that new line
         // for the expected "file:line".
         replaceFirst(d / "line_Local_East2.dat", "[MovieStop]\r\n0\r\n", "[MovieStop]\r\n0\r\n99999\r\n");
       },
       [](const fs::path& d) {
         return std::vector<std::string>{
             at(d / "line_Local_East2.dat", "99999") + ": error: [MovieStop] frame 99999 lies past the " +
             std::to_string(videoFrames(d / "movie/east_main.avi")) + " frames of movie\\east_main.avi"};
       },
       1},
      {"bad-settings-line", [](const fs::path& d) { replaceFirst(d / "vantorel.dat", "\r\n800\r\n", "\r\n8x0\r\n"); },
       [](const fs::path& d) {
         // The failing line's text is quoted after " -- " when the message itself does not already
         // show it.
         return std::vector<std::string>{at(d / "vantorel.dat", "8x0") +
                                         ": error: stringファイルに誤りがあります -- \"8x0\""};
       },
       1},
      {"bad-vehicle-line",
       [](const fs::path& d) { replaceFirst(d / "train_R80.dat", "[Cars]\r\n", "[Cars]\r\nten\r\n"); },
       [](const fs::path& d) {
         return std::vector<std::string>{at(d / "train_R80.dat", "ten") +
                                         ": error: 車両ファイルに誤りがあります- 列車の基本設定 -- \"ten\""};
       },
       1},
      {"bad-route-line",
       [](const fs::path& d) {
         replaceFirst(d / "line_Local_West1.dat", "[StartPos]\r\n0\r\n", "[StartPos]\r\nzero\r\n");
       },
       [](const fs::path& d) {
         // The route loader's second message is joined to the first with " / ".
         return std::vector<std::string>{at(d / "line_Local_West1.dat", "zero") +
                                         ": error: 路線ファイルに誤りがあります。その他:zero / 'zero' is not a valid "
                                         "integer value"};
       },
       1},
      {"missing-staf-pictures",
       [](const fs::path& d) {
         // With two pictures removed, two errors are expected, each on its own line and in file
         // order.
         fs::remove(d / "image/staf/east1_timetable.jpg");
         fs::remove(d / "image/staf/east1_start.jpg");
       },
       [](const fs::path& d) {
         const auto route = d / "line_Local_East1.dat";
         return std::vector<std::string>{
             at(route, "image\\staf\\east1_timetable.jpg") +
                 ": error: image\\staf\\east1_timetable.jpgが見つかりません",
             at(route, "image\\staf\\east1_start.jpg") + ": error: image\\staf\\east1_start.jpgが見つかりません"};
       },
       1},
      {"unequal-signal-tables", [](const fs::path& d) { dropRowAfter(d / "line_Local_West2.dat", "[Signal2]"); },
       [](const fs::path& d) {
         // The signal-count finding has no line number. The expected counts are the row count the
         // test takes from after "[Signal]" and one less, since one row after "[Signal2]" was
         // dropped.
         const auto signals = after(lines(d / "line_Local_West2.dat"), "[Signal]").size();
         return std::vector<std::string>{"line_Local_West2.dat: error: 信号機数不一致:" + std::to_string(signals) +
                                         ":" + std::to_string(signals - 1)};
       },
       1},
      {"short-cab-signal-list",
       [](const fs::path& d) {
         // Cab signalling with the speeds of pictures 35 to 37 only.
         replaceFirst(d / "train_E231.dat", "[ATS_Type]\r\n0\r\n", "[ATS_Type]\r\n2\r\n");
         // Binary append mode keeps the CRLF endings of the file, and the expected warning is
         // placed on the "[Lamp_signal]" key line.
         std::ofstream(d / "train_E231.dat", std::ios::binary | std::ios::app)
             << "[Lamp_signal]\r\n0\r\n0\r\n8\r\n8\r\n\r\n0\r\n25\r\n45\r\n#\r\n";
       },
       [](const fs::path& d) {
         return std::vector<std::string>{at(d / "train_E231.dat", "[Lamp_signal]") +
                                         ": warning: [Lamp_signal] lists 3 of the cab signal's 8 speeds: pictures 38 "
                                         "to 42 set no speed limit"};
       },
       0},
      {"sound-in-another-format",
       [](const fs::path& d) { fs::rename(d / "sound/engine_run.wav", d / "sound/engine_run.ogg"); },
       [](const fs::path& d) {
         // Renaming the sound gives only a warning, so the status stays 0.
         return std::vector<std::string>{at(d / "train_D20.dat", "sound\\engine_run.wav") +
                                         ": warning: sound\\engine_run.wav is missing: sound\\engine_run.ogg is "
                                         "used instead"};
       },
       0},
      {"short-controller-code", [](const fs::path& d) { replaceFirst(d / "mascon.dat", "MCP01\r\n", "MCP1\r\n"); },
       [](const fs::path&) {
         return std::vector<std::string>{
             "mascon.dat:1: warning: entry 0 \"MCP1\" is not five characters long: no message can mean it"};
       },
       0},
  };
  // Each case lints its own fresh copy. The standard output must match exactly, and the error
  // output must stay empty for both errors and warnings.
  for (const Case& c : cases) {
    const fs::path dir = demoCopy(c.name);
    c.breakSet(dir);
    const auto r = lint(quoted(dir));
    EXPECT_EQ(r.out, joined(c.expected(dir))) << c.name;
    EXPECT_EQ(r.exitStatus, c.status) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    fs::remove_all(dir);
  }
}

TEST(LintProgram, AGivenRouteFileIsLintedAsARouteOnly) {
  const fs::path dir = demoCopy("given-route");
  std::string route = readAll(dir / "line_Local_East1.dat");
  std::ofstream(dir / "extra.dat", std::ios::binary) << route;
  // extra.dat is a copy of a route with "-" as its start position. Naming it after the data folder
  // lints it as a route only.
  replaceFirst(dir / "extra.dat", "[StartPos]\r\n0\r\n", "[StartPos]\r\n-\r\n");
  const auto r = lint(quoted(dir) + " extra.dat");
  // The output is exactly this one error, since the rest of the copied set is unchanged.
  EXPECT_EQ(r.out, at(dir / "extra.dat", "-") +
                       ": error: 路線ファイルに誤りがあります。その他:- / '-' is not a valid integer value\n");
  EXPECT_EQ(r.exitStatus, 1);
  fs::remove_all(dir);
}

TEST(LintProgram, UsageHelpAndVersion) {
  struct Case {
    std::string arguments;
    int status;
    std::string outStart;
  };
  const Case cases[] = {
      {"--help", 0, "usage: cabview-lint DATA_DIR [FILE...]"},
      {"--version", 0, "cabview-lint " CABVIEW_VERSION "\n"},
      {"", 2, ""},
      {"/nonexistent-folder", 2, ""},
      {"--bogus", 2, ""},
  };
  for (const Case& c : cases) {
    const auto r = lint(c.arguments);
    EXPECT_EQ(r.exitStatus, c.status) << c.arguments;
    // rfind with position 0 tests for a prefix, and an empty outStart matches any output.
    EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << c.arguments << "\n" << r.out;
    // Usage failures end with status 2 and must print something on the error output.
    if (c.status == 2) {
      EXPECT_NE(r.err, "") << c.arguments;
    }
  }
}

}  // namespace
}  // namespace cab::testing
