/*
 * Runs the headless program as a shell command and collects its stdout, stderr and exit status.
 * runHeadless prefixes the program's path, and runCommand points HOME and XDG_CONFIG_HOME at the
 * test's private folders. It reads stdout through a pipe and stderr through a temporary file.
 */
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/program_paths.h"
#include "tests/support/temp_folder.h"

namespace cab::testing {

// -1 stays when the shell cannot be started or the child does not exit normally, for example when
// killed by a signal.
struct CommandResult {
  int exitStatus = -1;
  std::string out;
  std::string err;
};
using HeadlessResult = CommandResult;

// The single quotes make the shell pass a path with spaces as one word.
inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Runs a shell command line, its stdout and stderr read apart, with the test's
// private home and configuration folder.
inline CommandResult runCommand(const std::string& commandLine) {
  // The process id keeps separate test processes apart. Calls within one process run one after
  // another and remove the file before returning.
  const auto errFile = std::filesystem::temp_directory_path() / ("cabview-command-err-" + std::to_string(::getpid()));
  const std::string command = "export HOME=" + quoted(privateHome()) +
                              " XDG_CONFIG_HOME=" + quoted(privateConfigHome()) + "; " + commandLine + " 2>" +
                              errFile.string();
  CommandResult result;
  // popen yields only one stream, so stderr goes to the file and is read after pclose has waited
  // for the child.
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  std::stringstream text;
  text << err.rdbuf();
  result.err = text.str();
  std::filesystem::remove(errFile);
  return result;
}

// Runs cabview-headless with the given arguments (already shell-quoted).
inline HeadlessResult runHeadless(const std::string& arguments) {
  return runCommand(std::string(cab::testing::headlessProgram()) + " " + arguments);
}

}  // namespace cab::testing
