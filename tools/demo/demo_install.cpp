/*
 * Writes the content set into a hidden folder beside the target, then swaps it into place. An
 * empty target folder is removed, while any other existing target is renamed aside with a
 * timestamp. The new folder is then renamed to the target. On any failure the unfinished folder is
 * removed and the exception is rethrown.
 */
#include "demo_install.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

#include "content_set.h"

namespace cab::demo {

namespace {

namespace fs = std::filesystem;

std::string timeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames, or throws naming both folders and the reason.
void renameFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) throw std::runtime_error("cannot rename " + from.string() + " to " + to.string() + ": " + ec.message());
}

}  // namespace

InstalledSet installDemoSet(const fs::path& target, bool small, GenerationProgress& progress) {
  const fs::path parent = target.parent_path();
  fs::create_directories(parent);
  // The process id keeps concurrent runs apart, and the leading dot hides the folder.
  const fs::path unfinished = parent / ("." + target.filename().string() + ".unfinished-" + std::to_string(::getpid()));
  // Clears anything left there by an earlier failed run with the same name.
  fs::remove_all(unfinished);
  try {
    writeContentSet(unfinished, small, progress);
    InstalledSet installed;
    std::error_code ec;
    // Errors from the checks read as false, so the target is then moved aside only if it is seen
    // to exist.
    if (fs::is_directory(target, ec) && fs::is_empty(target, ec)) {
      fs::remove(target);
    } else if (fs::exists(target, ec)) {
      installed.setAside = parent / (target.filename().string() + ".before-" + timeStamp());
      renameFolder(target, *installed.setAside);
    }
    renameFolder(unfinished, target);
    return installed;
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(unfinished, ignored);
    throw;
  }
}

}  // namespace cab::demo
