#include "backends/qt/cab_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstring>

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

void CabCanvas::fill(std::uint32_t colour) { back_.fill(QColor::fromRgb(colour | 0xFF000000u)); }

void CabCanvas::drawVideoSurface(const Picture& surface) {
  // The surface is opaque and drawn at (0, 0): its rows are copied straight in.
  const int w = std::min(surface.width, back_.width());
  const int h = std::min(surface.height, back_.height());
  for (int y = 0; y < h; ++y)
    std::memcpy(back_.scanLine(y), surface.pixels.data() + static_cast<std::size_t>(y) * surface.width,
                static_cast<std::size_t>(std::max(0, w)) * sizeof(std::uint32_t));
  video_ = QSize(std::max(0, w), std::max(0, h));
}

void CabCanvas::drawVideoTexts(std::span<const VideoText> texts) {
  if (texts.empty() || video_.isEmpty()) return;
  QPainter painter(&back_);
  painter.setClipRect(QRect(QPoint(0, 0), video_));
  for (const VideoText& t : texts) {
    const QFont font = videoTextFont(t.size);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(t.colour | 0xFF000000u));
    // (x, y) is the top of the line; Qt places text by its baseline.
    painter.drawText(t.x, t.y + QFontMetrics(font).ascent(), QString::fromStdString(t.text));
  }
}

void CabCanvas::drawSprites(const SpriteModel& sprites) {
  QPainter painter(&back_);
  sprites_.draw(painter, sprites);
}

void CabCanvas::flip() { std::swap(back_, front_); }

QRect CabCanvas::changedByLastFlip() const {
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
