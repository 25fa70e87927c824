#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <variant>
#include <vector>

#include "backends/qt/sprite_painter.h"
#include "core/platform/cab_surface.h"

namespace cab::qt {

// The face of the texts on the video at a size in points: bold italic, the
// first installed of the families the data's texts are written for.
QFont videoTextFont(int size);

// The cab surface painted into an image: a frame's drawing is noted as it
// comes and painted at the flip, only where it differs from the frame shown
// (a new video picture, a turned needle, a lamp); a standing train's cab
// paints nothing. The window shows the image; offscreen runs save it.
class CabCanvas : public CabSurface {
 public:
  CabCanvas(int width, int height);

  bool canDraw() const override { return true; }
  void fill(std::uint32_t colour) override;
  void drawVideoSurface(const Picture& surface, std::uint64_t revision) override;
  void drawVideoTexts(std::span<const VideoText> texts) override;
  void drawSprites(const SpriteModel& sprites) override;
  void flip() override;
  int textWidth(const std::string& text, int size) const override;

  const QImage& shownImage() const { return image_; }
  // Where the last flip painted: the parts of the image that may differ
  // from what was shown before it (empty when the flip changed nothing).
  const QRegion& changedByLastFlip() const { return changed_; }
  // Whether the last flip painted (its frame differed from the one shown).
  bool lastFlipPainted() const { return !changed_.isEmpty(); }
  // The next flip paints the whole image, even when its frame is the one shown.
  void repaintAtNextFlip() { shown_.clear(); }

 private:
  struct Fill {
    std::uint32_t colour;
    bool operator==(const Fill&) const = default;
  };
  struct Video {
    const Picture* surface;
    std::uint64_t revision;
    int width, height;
    bool operator==(const Video&) const = default;
  };
  struct Texts {
    std::vector<VideoText> texts;
    bool operator==(const Texts&) const = default;
  };
  struct Sprites {
    const SpriteModel* model;
    std::size_t imageCount;
    std::vector<Sprite> inOrder;  // the visible sprites in drawing order
    bool operator==(const Sprites&) const = default;
  };
  using Step = std::variant<Fill, Video, Texts, Sprites>;

  // Where the image must be painted for `next` to show instead of `shown`.
  QRegion changedRegion(const std::vector<Step>& next, const std::vector<Step>& shown) const;
  void paint(const std::vector<Step>& frame, const QRegion& region);

  QImage image_;
  std::vector<Step> drawing_;  // the frame being drawn, painted at its flip
  std::vector<Step> shown_;    // the frame the image shows
  QRegion changed_;
  SpritePainter sprites_;
};

}  // namespace cab::qt
