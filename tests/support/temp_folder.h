#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace cab::testing {

// A path of the test's own under the temporary directory: "cabview-NAME-PID",
// so that a plain and a sanitizer run of the same test at once do not meet,
// with whatever an interrupted run left there removed. Not created.
inline std::filesystem::path freshTempPath(const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() / ("cabview-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(path);
  return path;
}

// The running test's name, for a folder of each test.
inline std::string currentTestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// A home and configuration folder of the test process's own, handed to every
// program a test starts, so none reads or writes the user's (cabview keeps its
// options in XDG_CONFIG_HOME/cabview/cabview.ini). Emptied at first use, removed at exit.
inline const std::filesystem::path& privateHome() {
  static const struct Home {
    std::filesystem::path path = freshTempPath("home");
    Home() { std::filesystem::create_directories(path / "config"); }
    ~Home() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } home;
  return home.path;
}

inline std::filesystem::path privateConfigHome() { return privateHome() / "config"; }

}  // namespace cab::testing
