/*
 * Sets up shared fuzz fixtures. It makes a per-process temporary data folder holding a "p.bmp"
 * that contains only "BM", created once per process through a function-local static. It also
 * defines a picture loader that ignores its input bytes and returns a fixed 128 x 128 picture.
 */
#include "fuzz/fuzz_data_directory.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cab::fuzz {

namespace {

DataDirectory makeDirectory() {
  // The process id in the name keeps parallel fuzz processes from sharing one folder.
  const auto root = std::filesystem::temp_directory_path() / ("cabview-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  std::ofstream(root / "p.bmp") << "BM";
  return DataDirectory(root);
}

}  // namespace

const DataDirectory& fuzzDataDirectory() {
  static const DataDirectory directory = makeDirectory();
  return directory;
}

PictureLoader::Result FixedPictureLoader::decode(std::string_view) const { return Picture(128, 128, 0xFF336699u); }

}  // namespace cab::fuzz
