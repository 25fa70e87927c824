#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/headless/run_headless.h"

namespace cab::testing {

// Whether a program is found on PATH.
inline bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (::access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// A child process started with its own environment additions; stopped (by
// its id) when it is let go.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { stop(); }

  // `keepFd` stays open in the child; stdout and stderr go to `output` (none: inherited).
  // The child has the test's private home and configuration folder unless `env` names others.
  bool start(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
             const std::filesystem::path& output = {}, int keepFd = -1) {
    const std::string home = privateHome().string(), config = privateConfigHome().string();
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      if (!output.empty()) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
      }
      for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) ::close(fd);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
    return true;
  }

  pid_t pid() const { return pid_; }

  // The exit status once the process ends within `seconds`; none otherwise.
  std::optional<int> wait(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pid_ > 0) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() > until) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (!wait(5)) {
      ::kill(pid_, SIGKILL);
      wait(5);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// An X server of the test's own (Xvfb) on a display number it picks itself.
class XvfbDisplay {
 public:
  XvfbDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    server_.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                  {}, "/dev/null", fds[1]);
    ::close(fds[1]);
    // The server writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 15000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }

  // Empty when the server did not start.
  const std::string& display() const { return display_; }

  // Runs xdotool on this display; its standard output.
  std::string xdotool(const std::string& arguments) const {
    return runCommand("DISPLAY=" + display_ + " xdotool " + arguments).out;
  }

 private:
  ChildProcess server_;
  std::string display_;
};

}  // namespace cab::testing
