#pragma once

#include <string>

namespace cab {

class DataDirectory;

// The file to read for a sound the data names: the path as it is, or, when a
// ".wav" name is missing, the first of "x.flac", "x.ogg", "x.opus", "x.mp3"
// and "x.m4a" that lies beside it (a sound saved by another tool under the
// same name). The path as it is when none exists either.
std::string soundFileToOpen(const DataDirectory& data, const std::string& path);

}  // namespace cab
