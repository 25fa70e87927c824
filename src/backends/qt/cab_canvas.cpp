#include "backends/qt/cab_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstring>

#include "core/common/overloaded.h"
#include "core/common/picture.h"

namespace cab::qt {

QFont videoTextFont(int size) {
  QFont font;
  font.setFamilies({"Meiryo", "Noto Sans CJK JP", "VL Gothic", "IPAGothic"});
  font.setBold(true);
  font.setItalic(true);
  // Points at 96 pixels per inch, whatever the screen.
  font.setPixelSize(std::max(1, (size * 96 + 36) / 72));
  return font;
}

CabCanvas::CabCanvas(int width, int height)
    : back_(width, height, QImage::Format_ARGB32_Premultiplied),
      front_(width, height, QImage::Format_ARGB32_Premultiplied) {
  back_.fill(Qt::black);
  front_.fill(Qt::black);
}

void CabCanvas::fill(std::uint32_t colour) { drawing_.emplace_back(Fill{colour}); }

void CabCanvas::drawVideoSurface(const Picture& surface, std::uint64_t revision) {
  const int w = std::clamp(surface.width, 0, back_.width());
  const int h = std::clamp(surface.height, 0, back_.height());
  drawing_.emplace_back(Video{&surface, revision, w, h});
}

void CabCanvas::drawVideoTexts(std::span<const VideoText> texts) {
  if (!texts.empty()) drawing_.emplace_back(Texts{{texts.begin(), texts.end()}});
}

void CabCanvas::drawSprites(const SpriteModel& sprites) {
  drawing_.emplace_back(Sprites{&sprites, sprites.images().size(), SpritePainter::drawn(sprites)});
}

void CabCanvas::paint(const std::vector<Step>& frame) {
  QSize video;  // the video surface drawn last: its texts are clipped to it
  for (const Step& step : frame)
    std::visit(Overloaded{
                   [&](const Fill& f) { back_.fill(QColor::fromRgb(f.colour | 0xFF000000u)); },
                   [&](const Video& v) {
                     // The surface is opaque and drawn at (0, 0): its rows are copied straight in.
                     for (int y = 0; y < v.height; ++y)
                       std::memcpy(back_.scanLine(y),
                                   v.surface->pixels.data() + static_cast<std::size_t>(y) * v.surface->width,
                                   static_cast<std::size_t>(v.width) * sizeof(std::uint32_t));
                     video = QSize(v.width, v.height);
                   },
                   [&](const Texts& t) {
                     if (video.isEmpty()) return;
                     QPainter painter(&back_);
                     painter.setClipRect(QRect(QPoint(0, 0), video));
                     for (const VideoText& text : t.texts) {
                       const QFont font = videoTextFont(text.size);
                       painter.setFont(font);
                       painter.setPen(QColor::fromRgb(text.colour | 0xFF000000u));
                       // (x, y) is the top of the line; Qt places text by its baseline.
                       painter.drawText(text.x, text.y + QFontMetrics(font).ascent(),
                                        QString::fromStdString(text.text));
                     }
                   },
                   [&](const Sprites& s) {
                     QPainter painter(&back_);
                     sprites_.draw(painter, *s.model, s.inOrder);
                   },
               },
               step);
}

void CabCanvas::flip() {
  flipChanged_ = drawing_ != shown_;
  if (flipChanged_) {
    paint(drawing_);
    std::swap(back_, front_);
    std::swap(drawing_, shown_);
  }
  drawing_.clear();
}

QRect CabCanvas::changedByLastFlip() const {
  if (!flipChanged_) return {};
  // After the flip the back image still holds the picture shown before.
  const auto rowBytes = static_cast<std::size_t>(front_.bytesPerLine());
  int top = 0, bottom = front_.height() - 1;
  while (top <= bottom && std::memcmp(front_.constScanLine(top), back_.constScanLine(top), rowBytes) == 0) ++top;
  while (bottom > top && std::memcmp(front_.constScanLine(bottom), back_.constScanLine(bottom), rowBytes) == 0)
    --bottom;
  return top > bottom ? QRect() : QRect(0, top, front_.width(), bottom - top + 1);
}

int CabCanvas::textWidth(const std::string& text, int size) const {
  return QFontMetrics(videoTextFont(size)).horizontalAdvance(QString::fromStdString(text));
}

}  // namespace cab::qt
