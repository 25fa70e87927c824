#include "backends/qt/sprite_painter.h"

#include <cstring>

namespace cab::qt {

QImage toImage(const Picture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(image.scanLine(y), picture.pixels.data() + static_cast<std::size_t>(y) * picture.width,
                static_cast<std::size_t>(picture.width) * 4);
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

namespace {

// Qt's raster engine splits a fill of more than about 95 rows over its
// thread pool; on two cores handing the pieces over costs more than drawing
// them (a cab paint took 1.3 ms so, 0.63 ms in bands). Sprites covering more
// rows are drawn in bands of this many, each clipped to its rows: the pixels
// are the same.
constexpr int BandRows = 64;

QImage keyedImage(const ImageItem& item) {
  QImage image(item.picture.width, item.picture.height, QImage::Format_ARGB32);
  const auto key = item.transparentColour();
  for (int y = 0; y < item.picture.height; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < item.picture.width; ++x) {
      const std::uint32_t p = item.picture.at(x, y);
      line[x] = key && (p & 0xFFFFFFu) == *key ? 0u : p;
    }
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

const QImage& SpritePainter::imageFor(const SpriteModel& model, int index) {
  if (cachedModel_ != &model || cache_.size() > model.images().size()) {
    cache_.clear();
    cachedModel_ = &model;
  }
  while (cache_.size() < model.images().size()) cache_.push_back(keyedImage(model.images()[cache_.size()]));
  return cache_[static_cast<std::size_t>(index)];
}

std::vector<Sprite> SpritePainter::drawn(const SpriteModel& model) {
  std::vector<Sprite> sprites;
  for (SpriteId id : model.drawingOrder()) {
    const Sprite& s = model.sprite(id);
    if (s.visible && s.alpha > 0 && s.image >= 0 && s.image < static_cast<int>(model.images().size()) &&
        model.image(s.image).patternCount() > 0)
      sprites.push_back(s);
  }
  return sprites;
}

namespace {

// Where a sprite lands: its pattern cell in the image, the target rectangle
// under the transform that places and turns it, and the pixels it touches.
struct Placement {
  QRect source;
  QRectF target;
  QTransform place;
  QRect covered;
};

Placement placementOf(const SpriteModel& model, const Sprite& s) {
  const ImageItem& item = model.image(s.image);
  const int count = item.patternCount();
  const int cw = item.cellWidth(), ch = item.cellHeight();
  const int columns = item.picture.width / cw;
  const int pattern = ((s.pattern % count) + count) % count;
  Placement p;
  p.source = QRect((pattern % columns) * cw, (pattern / columns) * ch, cw, ch);
  const int w = s.width > 0 ? s.width : cw;
  const int h = s.height > 0 ? s.height : ch;
  p.target = QRectF(s.x, s.y, w, h);
  if (s.angle % 1024 != 0) {
    p.place.translate(s.x + w / 2.0, s.y + h / 2.0);
    p.place.rotate((s.angle % 1024) * 360.0 / 1024.0);
    p.target = QRectF(-w / 2.0, -h / 2.0, w, h);
  }
  // Smooth scaling reaches a pixel beyond the edges.
  p.covered = p.place.mapRect(p.target).toAlignedRect().adjusted(-1, -1, 1, 1);
  return p;
}

}  // namespace

QRect SpritePainter::covered(const SpriteModel& model, const Sprite& sprite) {
  return placementOf(model, sprite).covered;
}

void SpritePainter::draw(QPainter& painter, const SpriteModel& model, std::span<const Sprite> sprites,
                         const QRegion& within) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setClipRegion(within);
  for (const Sprite& s : sprites) {
    const Placement p = placementOf(model, s);
    if (!within.intersects(p.covered)) continue;
    for (int top = p.covered.top(); top <= p.covered.bottom(); top += BandRows) {
      painter.save();
      painter.setOpacity(s.alpha / 255.0);
      if (p.covered.height() > BandRows)
        painter.setClipRect(QRect(p.covered.left(), top, p.covered.width(), BandRows), Qt::IntersectClip);
      painter.setTransform(p.place, true);
      painter.drawImage(p.target, imageFor(model, s.image), p.source);
      painter.restore();
    }
  }
}

}  // namespace cab::qt
