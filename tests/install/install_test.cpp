// `cmake --install` into a temporary prefix: the programs, the desktop entry
// and the icon land where a desktop finds them, and the installed programs
// run on their own, a short drive included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/demo/demo_set.h"
#include "tests/headless/run_headless.h"
#include "tests/support/program_paths.h"

namespace cab {
namespace {

namespace fs = std::filesystem;
using testing::quoted;
using testing::runCommand;

// The suite installs once, into a prefix named after the process ID, and every test reads from
// that one installation.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = fs::temp_directory_path() / ("cabview-install-test-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process ID may have left there.
    fs::remove_all(prefix_);
    const auto r = runCommand(std::string(cab::testing::cmakeProgram()) + " --install " +
                              quoted(cab::testing::buildDir()) + " --prefix " + quoted(prefix_));
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }

  static fs::path program(const std::string& name) { return prefix_ / "bin" / name; }
  // Inline, so the static setup and program() share one path without a definition outside the
  // class.
  static inline fs::path prefix_;
};

TEST_F(Installed, EveryProgramAnswersHelpAndVersion) {
  for (const std::string name :
       {"cabview", "cabview-headless", "cabview-demo", "cabview-plot", "cabview-lint", "cabview-route"}) {
    ASSERT_TRUE(fs::exists(program(name))) << name;
    // Neither answer needs a display.
    const std::string run = "env -u DISPLAY -u WAYLAND_DISPLAY " + quoted(program(name));
    const auto version = runCommand(run + " --version");
    EXPECT_EQ(version.exitStatus, 0) << name;
    // CABVIEW_VERSION is joined as a string literal, so the expected line is the name, a space,
    // the version and a newline.
    EXPECT_EQ(version.out, name + " " CABVIEW_VERSION "\n");
    const auto help = runCommand(run + " --help");
    EXPECT_EQ(help.exitStatus, 0) << name;
    // rfind starting at 0 can only match at position 0, so this checks that the output starts with
    // the prefix.
    EXPECT_EQ(help.out.rfind("usage: " + name + " ", 0), 0u) << name << ":\n" << help.out;
  }
}

TEST_F(Installed, TheDesktopEntryNamesTheProgramAndItsIcon) {
  const std::string entry = testing::readAll(prefix_ / "share/applications/cabview.desktop");
  // Every entry after the first starts with a newline, so it has to begin a line of its own and
  // not match partway through one.
  for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=cabview\n", "\nIcon=cabview\n",
                           "\nName[ja]=鉄道運転シミュレータ\n", "\nName[en]=Cab View Railway Simulator\n",
                           "\nCategories=Game;Simulation;\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  const std::string icon = testing::readAll(prefix_ / "share/icons/hicolor/scalable/apps/cabview.svg");
  EXPECT_NE(icon.find("<svg"), std::string::npos);
}

TEST_F(Installed, TheInstalledProgramsGenerateTheDemoAndDriveIt) {
  const fs::path demo = prefix_ / "demo";
  const auto generated = runCommand(quoted(program("cabview-demo")) + " " + quoted(demo) + " --small");
  ASSERT_EQ(generated.exitStatus, 0) << generated.err;
  const fs::path script = prefix_ / "script.txt";
  // One key press at 0.5 s, then four more 0.2 s apart starting at 30 s.
  std::ofstream(script) << "0.5 char 5\n30 char 8\n30.2 char 8\n30.4 char 8\n30.6 char 8\n";
  const fs::path trace = prefix_ / "drive.csv";
  const auto drive = runCommand(quoted(program("cabview-headless")) + " --data " + quoted(demo) +
                                " --route line_Local_East1.dat --vehicle train_E231.dat --script " + quoted(script) +
                                " --seconds 40 --trace-every 30 --trace " + quoted(trace));
  ASSERT_EQ(drive.exitStatus, 0) << drive.err;
  // The run has to end by its 40-second limit, not for some other reason.
  EXPECT_NE(drive.out.find("end: t_s=40.000 "), std::string::npos) << drive.out;
  EXPECT_NE(drive.out.find(" reason=seconds"), std::string::npos) << drive.out;
  // The train moved off under power.
  const auto lastRow = [](const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    return text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
  };
  const std::string last = lastRow(testing::readAll(trace));
  std::stringstream fields(last);
  std::string field;
  // After four reads, field holds column 3.
  for (int column = 0; column <= 3; ++column) std::getline(fields, field, ',');  // speed_kmh
  EXPECT_GT(std::stod(field), 5) << last;
}

// cpack builds the Debian package from the same install rules, with the
// dependencies dpkg-shlibdeps finds for the programs' libraries.
TEST(DebianPackage, HoldsTheProgramsTheDesktopEntryAndTheirLibraries) {
  // Named after the process ID, like the install prefix, and emptied first.
  const fs::path out = fs::temp_directory_path() / ("cabview-package-test-" + std::to_string(::getpid()));
  fs::remove_all(out);
  const auto built = runCommand(std::string(cab::testing::cpackProgram()) + " -G DEB -B " + quoted(out) + " --config " +
                                quoted(fs::path(cab::testing::buildDir()) / "CPackConfig.cmake"));
  ASSERT_EQ(built.exitStatus, 0) << built.out << built.err;
  // The file name is built from the version and the amd64 architecture.
  const fs::path deb = out / ("cabview_" CABVIEW_VERSION "_amd64.deb");
  ASSERT_TRUE(fs::exists(deb)) << built.out;
  // Each listed path ends in a newline, so "./usr/bin/cabview\n" cannot match the longer
  // "./usr/bin/cabview-headless\n".
  const auto contents = runCommand("dpkg-deb -c " + quoted(deb));
  for (const char* file :
       {"./usr/bin/cabview\n", "./usr/bin/cabview-headless\n", "./usr/bin/cabview-demo\n", "./usr/bin/cabview-plot\n",
        "./usr/bin/cabview-lint\n", "./usr/bin/cabview-route\n", "./usr/share/applications/cabview.desktop\n",
        "./usr/share/icons/hicolor/scalable/apps/cabview.svg\n"})
    EXPECT_NE(contents.out.find(file), std::string::npos) << file << contents.out;
  // -f prints just the named control field, here the Depends line, so the check below searches
  // only the dependency list.
  const auto depends = runCommand("dpkg-deb -f " + quoted(deb) + " Depends");
  for (const char* library : {"libqt6widgets6", "libqt6charts6", "libsdl2-2.0-0", "libavformat59", "libpng16-16",
                              "libpugixml1v5", "libgeographiclib"})
    EXPECT_NE(depends.out.find(library), std::string::npos) << library << ": " << depends.out;
  fs::remove_all(out);
}

}  // namespace
}  // namespace cab
