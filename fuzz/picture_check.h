#pragma once

#include <cstdlib>
#include <variant>

#include "backends/picture/picture_limits.h"
#include "core/platform/picture_loader.h"

namespace cab::fuzz {

// A decoded picture is within the size limits and holds exactly its pixels;
// a refusal says why.
inline void checkPicture(const PictureLoader::Result& result) {
  if (const auto* picture = std::get_if<Picture>(&result)) {
    if (!pictureSizeAllowed(picture->width, picture->height) ||
        picture->pixels.size() != std::size_t(picture->width) * std::size_t(picture->height))
      std::abort();
  } else if (std::get<PictureLoader::Error>(result).text.empty()) {
    std::abort();
  }
}

}  // namespace cab::fuzz
