/*
 * Picks the file to open for a sound path: a ".wav" path that does not exist is swapped for the
 * first existing file with the same stem and another audio extension.
 */
#include "core/data/sound_file_fallback.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/common/data_directory.h"

namespace cab {

std::string soundFileToOpen(const DataDirectory& data, const std::string& path) {
  constexpr std::string_view wav = ".wav";
  // The match ignores case on the path side, so "a.WAV" counts. A path that is exactly ".wav" has
  // no stem and does not count.
  const bool namedWav = path.size() > wav.size() &&
                        std::equal(wav.begin(), wav.end(), path.end() - wav.size(),
                                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  // A path that is not a .wav name, or one that exists, is returned unchanged.
  if (!namedWav || data.exists(path)) return path;
  const std::string stem = path.substr(0, path.size() - wav.size());
  // The extensions are tried in this order, and the first one found wins.
  for (const char* extension : {".flac", ".ogg", ".opus", ".mp3", ".m4a"})
    if (data.exists(stem + extension)) return stem + extension;
  return path;
}

}  // namespace cab
