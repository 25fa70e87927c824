#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <variant>
#include <vector>

#include "backends/qt/sprite_painter.h"
#include "core/platform/cab_surface.h"

namespace cab::qt {

// The face of the texts on the video at a size in points: bold italic, the
// first installed of the families the data's texts are written for.
QFont videoTextFont(int size);

// The cab surface painted into images: a frame's drawing is noted as it comes
// and painted into the back image at the flip, which then shows it. A frame
// that would paint exactly what is shown (a standing train's cab) paints and
// changes nothing. The window shows the shown image; offscreen runs save it.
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

  const QImage& shownImage() const { return front_; }
  // The band of rows in which the image shown differs from the one shown
  // before the last flip (empty when the flip changed nothing).
  QRect changedByLastFlip() const;
  // Whether the last flip painted (its frame differed from the one shown).
  bool lastFlipPainted() const { return flipChanged_; }
  // The next flip paints even when its frame is the one shown.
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

  void paint(const std::vector<Step>& frame);

  QImage back_;
  QImage front_;
  std::vector<Step> drawing_;  // the frame being drawn, painted at its flip
  std::vector<Step> shown_;    // the frame the front image shows
  bool flipChanged_ = false;
  SpritePainter sprites_;
};

}  // namespace cab::qt
