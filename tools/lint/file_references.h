#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lint/finding.h"

namespace cab {
class DataDirectory;
class PictureLoader;
class SoundDecoder;
}  // namespace cab

namespace cab::lint {

class SourceLines;

// How a data path names a file: as it is written, only when letter case is
// ignored (as the data directory resolves it), or not at all.
enum class Found { Exactly, ByCaseOnly, Missing };

struct Reference {
  Found found = Found::Missing;
  std::string realName;  // the file found by case only, as a data path ("\" separated)
};

Reference findReference(const DataDirectory& data, std::string_view dataPath);

// The warning for a name that matches its file only when case is ignored.
Finding caseWarning(const std::string& file, int line, const std::string& dataPath, const Reference& reference);

// The decoders the named pictures and sounds are tried with.
struct MediaDecoders {
  const PictureLoader& pictures;
  const SoundDecoder& sounds;
};

// Every picture, sound and video a data file names (a comma field of one of
// its lines ending in a picture, sound or video extension), joined to
// `baseDirectory`: a missing ".wav" stands for a sound of the same name in
// another format the drive would take instead (a warning), a missing file is an error with the loaders' text, one
// found only by letter case a warning naming the real file, and a picture or
// sound that does not decode an error with the decoder's reason. Lines
// starting with ";" are left out.
std::vector<Finding> checkNamedFiles(const DataDirectory& data, const MediaDecoders& decoders,
                                     const SourceLines& source, const std::string& file,
                                     const std::string& baseDirectory);

}  // namespace cab::lint
