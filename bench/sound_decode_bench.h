#pragma once

#include <ostream>
#include <string>

namespace cab::bench {

// Decodes every sound file of a data set (the ".wav" files under `dataDir`,
// read into memory first) with the drive's sound decoder and with a plain
// RIFF PCM reader (8- and 16-bit only, the loader's former one), `runs`
// times each, alternating; prints the fastest run of each in milliseconds of
// the thread's CPU time and their ratio. False when the folder holds no sound it can decode.
bool benchSoundDecoding(const std::string& dataDir, int runs, std::ostream& out);

}  // namespace cab::bench
