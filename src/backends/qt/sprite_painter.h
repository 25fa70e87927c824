#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <span>
#include <vector>

#include "core/common/picture.h"
#include "core/presentation/sprite_model.h"

namespace cab::qt {

// A Picture as a QImage sharing no memory with it (ARGB32 premultiplied).
QImage toImage(const Picture& picture);

// Draws the sprite model: each visible sprite's pattern cell, with the
// image's transparent colour keyed out, stretched to the sprite's size,
// rotated about its centre, at its alpha. Image lists only grow, so each
// image is converted once, when it is first drawn; another model starts a
// new cache. Scaling and rotation are smooth: needles turn without jaggies.
class SpritePainter {
 public:
  // The sprites a paint of the model draws, in drawing order.
  static std::vector<Sprite> drawn(const SpriteModel& model);
  // The pixels a sprite of the model may touch when drawn.
  static QRect covered(const SpriteModel& model, const Sprite& sprite);
  // Draws those sprites (from drawn) with the model's images, clipped to
  // `within`; sprites wholly outside it are skipped.
  void draw(QPainter& painter, const SpriteModel& model, std::span<const Sprite> sprites, const QRegion& within);

 private:
  const QImage& imageFor(const SpriteModel& model, int index);
  const SpriteModel* cachedModel_ = nullptr;
  std::vector<QImage> cache_;
};

}  // namespace cab::qt
