#pragma once

#include "core/common/data_directory.h"
#include "core/platform/picture_loader.h"

namespace cab::fuzz {

// The data directory the loader targets read from: a folder of its own that
// holds one picture, "p.bmp" (the seeds name every picture so). Made once.
const DataDirectory& fuzzDataDirectory();

// Gives every picture file the same 128 x 128 picture (larger than the cells
// the loaders cut, small enough to fill fast), so that the loaders' placing
// and cutting of pictures runs; the decoders have targets of their own.
class FixedPictureLoader : public PictureLoader {
 public:
  Result decode(std::string_view bytes) const override;
};

}  // namespace cab::fuzz
