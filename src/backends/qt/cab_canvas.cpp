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

CabCanvas::CabCanvas(int width, int height) : image_(width, height, QImage::Format_ARGB32_Premultiplied) {
  image_.fill(Qt::black);
}

void CabCanvas::fill(std::uint32_t colour) { drawing_.emplace_back(Fill{colour}); }

void CabCanvas::drawVideoSurface(const Picture& surface, std::uint64_t revision) {
  const int w = std::clamp(surface.width, 0, image_.width());
  const int h = std::clamp(surface.height, 0, image_.height());
  drawing_.emplace_back(Video{&surface, revision, w, h});
}

// Noted even when there are none, so that texts coming and going leave the
// frame's steps in place.
void CabCanvas::drawVideoTexts(std::span<const VideoText> texts) {
  drawing_.emplace_back(Texts{{texts.begin(), texts.end()}});
}

void CabCanvas::drawSprites(const SpriteModel& sprites) {
  drawing_.emplace_back(Sprites{&sprites, sprites.images().size(), SpritePainter::drawn(sprites)});
}

namespace {

// The pixels two drawn sprite lists differ in: each sprite not in both, at
// its old and its new place. The lists are matched in order, stepping over a
// sprite shown or hidden, so that a lamp lit does not repaint all after it.
QRegion spritesChanged(const SpriteModel& model, const std::vector<Sprite>& next, const std::vector<Sprite>& shown) {
  QRegion region;
  std::size_t i = 0, j = 0;
  while (i < next.size() || j < shown.size()) {
    if (i < next.size() && j < shown.size() && next[i] == shown[j]) {
      ++i, ++j;
    } else if (j < shown.size() && (i == next.size() || (j + 1 < shown.size() && shown[j + 1] == next[i]))) {
      region += SpritePainter::covered(model, shown[j++]);
    } else if (j == shown.size() || (i + 1 < next.size() && next[i + 1] == shown[j])) {
      region += SpritePainter::covered(model, next[i++]);
    } else {
      region += SpritePainter::covered(model, shown[j++]);
      region += SpritePainter::covered(model, next[i++]);
    }
  }
  return region;
}

}  // namespace

QRegion CabCanvas::changedRegion(const std::vector<Step>& next, const std::vector<Step>& shown) const {
  const auto whole = [&] { return QRegion(image_.rect()); };
  if (next.size() != shown.size()) return whole();
  QRegion region;
  QRect video;  // the video surface drawn last: its texts are clipped to it
  for (std::size_t i = 0; i < next.size(); ++i) {
    if (next[i].index() != shown[i].index()) return whole();
    if (const auto* f = std::get_if<Fill>(&next[i])) {
      if (*f != std::get<Fill>(shown[i])) return whole();
    } else if (const auto* v = std::get_if<Video>(&next[i])) {
      const Video& was = std::get<Video>(shown[i]);
      if (v->surface != was.surface || v->width != was.width || v->height != was.height) return whole();
      video = QRect(0, 0, v->width, v->height);
      if (v->revision != was.revision) region += video;
    } else if (const auto* t = std::get_if<Texts>(&next[i])) {
      if (*t != std::get<Texts>(shown[i])) region += video;
    } else {
      const Sprites& s = std::get<Sprites>(next[i]);
      const Sprites& was = std::get<Sprites>(shown[i]);
      if (s.model != was.model || s.imageCount != was.imageCount) return whole();
      region += spritesChanged(*s.model, s.inOrder, was.inOrder);
    }
  }
  return region.isEmpty() ? region : region.intersected(image_.rect());
}

void CabCanvas::paint(const std::vector<Step>& frame, const QRegion& region) {
  QRect video;  // the video surface drawn last: its texts are clipped to it
  for (std::size_t i = 0; i < frame.size(); ++i)
    std::visit(Overloaded{
                   [&](const Fill& f) {
                     // Only the region is filled, and not where the opaque video will cover it.
                     QRect hidden;
                     for (std::size_t k = i + 1; k < frame.size() && hidden.isEmpty(); ++k)
                       if (const auto* v = std::get_if<Video>(&frame[k])) hidden = QRect(0, 0, v->width, v->height);
                     const std::uint32_t colour = f.colour | 0xFF000000u;
                     for (const QRect& r : region.subtracted(hidden))
                       for (int y = r.top(); y <= r.bottom(); ++y)
                         std::fill_n(reinterpret_cast<std::uint32_t*>(image_.scanLine(y)) + r.left(), r.width(),
                                     colour);
                   },
                   [&](const Video& v) {
                     // The surface is opaque and drawn at (0, 0): its rows are copied straight in.
                     video = QRect(0, 0, v.width, v.height);
                     for (const QRect& r : region.intersected(video))
                       for (int y = r.top(); y <= r.bottom(); ++y)
                         std::memcpy(reinterpret_cast<std::uint32_t*>(image_.scanLine(y)) + r.left(),
                                     v.surface->pixels.data() + static_cast<std::size_t>(y) * v.surface->width +
                                         r.left(),
                                     static_cast<std::size_t>(r.width()) * sizeof(std::uint32_t));
                   },
                   [&](const Texts& t) {
                     const QRegion within = region.intersected(video);
                     if (t.texts.empty() || within.isEmpty()) return;
                     QPainter painter(&image_);
                     painter.setClipRegion(within);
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
                     QPainter painter(&image_);
                     sprites_.draw(painter, *s.model, s.inOrder, region);
                   },
               },
               frame[i]);
}

void CabCanvas::flip() {
  changed_ = changedRegion(drawing_, shown_);
  if (!changed_.isEmpty()) paint(drawing_, changed_);
  std::swap(drawing_, shown_);
  drawing_.clear();
}

int CabCanvas::textWidth(const std::string& text, int size) const {
  return QFontMetrics(videoTextFont(size)).horizontalAdvance(QString::fromStdString(text));
}

}  // namespace cab::qt
