/*
 * Tests SpritePainter, which draws a SpriteModel's sprites with a QPainter: pattern cells cut from
 * a shared picture, the key colour left out, drawing by depth, hidden sprites skipped, stretching,
 * alpha and rotation about the centre. The helpers draw every sprite that SpritePainter::drawn
 * picks onto a blue 16 x 16 image through a region wider than any image, so no clipping
 * interferes. Tall sprites are drawn in bands, and their result must match one whole smooth draw
 * pixel for pixel and stay inside the rectangle covered reports. One painter must also pick up
 * images added after its first draw.
 */
#include "backends/qt/sprite_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace cab::qt {
namespace {

constexpr std::uint32_t Red = 0xFFFF0000u, Green = 0xFF00FF00u, Blue = 0xFF0000FFu, Magenta = 0xFFFF00FFu;

// A 4 x 2 picture of two 2 x 2 cells: cell 0 red, cell 1 green, with a
// magenta key pixel at the bottom left (inside cell 0).
ImageItem twoCells() {
  // transparency is left at its default, under which the magenta pixel is expected to be left out.
  ImageItem item;
  item.name = "cells";
  item.picture = Picture(4, 2, Red);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) item.picture.pixels[static_cast<std::size_t>(y * 4 + x)] = Green;
  // Index 4 is the first pixel of the second row.
  item.picture.pixels[4] = Magenta;  // (0, 1)
  // Cells are 2 x 2, so pattern 0 takes columns 0..1 and pattern 1 columns 2..3.
  item.patternWidth = 2;
  item.patternHeight = 2;
  return item;
}

// Larger than any image drawn here, so the region never clips a sprite.
QRegion everywhere() { return QRegion(0, 0, 4096, 4096); }

QImage canvas() {
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgb(Blue));
  return image;
}

QImage paint(const SpriteModel& model) {
  QImage image = canvas();
  QPainter painter(&image);
  SpritePainter sprites;
  // drawn picks the sprites to draw; with the region covering everything, every picked sprite is
  // painted.
  sprites.draw(painter, model, SpritePainter::drawn(model), everywhere());
  return image;
}

std::uint32_t pixel(const QImage& image, int x, int y) { return image.pixel(x, y); }

TEST(SpritePainter, PatternCellsWithTheKeyColourLeftOut) {
  SpriteModel model;
  const int image = model.addImage(twoCells());
  Sprite first;
  first.image = image;
  model.addSprite(first);
  Sprite second = first;
  // The second sprite starts at x 4, leaving columns 2..3 of the canvas uncovered.
  second.x = 4;
  second.pattern = 1;
  model.addSprite(second);
  const QImage out = paint(model);
  EXPECT_EQ(pixel(out, 0, 0), Red);
  EXPECT_EQ(pixel(out, 0, 1), Blue);  // the key colour shows what lies beneath
  EXPECT_EQ(pixel(out, 4, 0), Green);
  EXPECT_EQ(pixel(out, 2, 0), Blue);  // nothing between the two sprites
}

TEST(SpritePainter, DepthOrderHiddenSpritesStretchAndAlpha) {
  SpriteModel model;
  const int image = model.addImage(twoCells());
  Sprite back;
  back.image = image;
  back.pattern = 1;
  back.depth = 5;
  // Stretched to 8 x 8, the 2 x 2 green cell fills pixels 0..7 both ways.
  back.width = back.height = 8;  // stretched fourfold
  model.addSprite(back);
  Sprite front = back;
  front.pattern = 0;
  // Depth, not the order of creation, decides the drawing order.
  front.depth = 1;  // created later but drawn first: lower depth
  front.width = front.height = 2;
  model.addSprite(front);
  Sprite hidden = back;
  hidden.depth = 9;
  hidden.pattern = 0;
  // Depth 9 would cover everything with red, so green at (0, 0) shows the hidden sprite was
  // skipped.
  hidden.visible = false;
  model.addSprite(hidden);
  Sprite faded;
  faded.image = image;
  faded.x = 10;
  faded.pattern = 1;
  faded.alpha = 128;
  model.addSprite(faded);
  const QImage out = paint(model);
  EXPECT_EQ(pixel(out, 0, 0), Green);  // the deeper sprite covers the shallower one
  EXPECT_EQ(pixel(out, 7, 7), Green);
  // (9, 9) lies just past the 8 x 8 stretched sprite.
  EXPECT_EQ(pixel(out, 9, 9), Blue);
  const QColor half = QColor::fromRgb(pixel(out, 10, 0));
  // Green at alpha 128 over blue gives green 255 * 128 / 255 = 128 and blue 255 * (1 - 128 / 255)
  // = 127.
  EXPECT_NEAR(half.green(), 128, 2);
  EXPECT_NEAR(half.blue(), 127, 2);
}

// Tall sprites are drawn in bands of rows; each pixel must come out as one
// whole smooth draw of the sprite would make it.
TEST(SpritePainter, TallSpritesLookAsOneWholeDraw) {
  ImageItem gauge;
  gauge.name = "gauge";
  gauge.transparency = Transparency::Opaque;
  gauge.picture = Picture(60, 230);
  for (int y = 0; y < 230; ++y)
    for (int x = 0; x < 60; ++x) gauge.picture.at(x, y) = 0xFF000000u | (x * 4) << 16 | y << 8 | ((x ^ y) & 0xFF);
  struct Case {
    const char* what;
    int angle, width, height, alpha;
  };
  // A width or height of 0 means the picture's own size; angles count 1024 to a turn, so 100 is
  // about 35 degrees and 700 about 246.
  const Case cases[] = {
      {"upright", 0, 0, 0, 255},        {"turned", 100, 0, 0, 255}, {"stretched and faded", 0, 90, 300, 160},
      {"turned, shrunk", 700, 40, 150, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteModel model;
    Sprite s;
    s.image = model.addImage(gauge);
    // Fractional positions put the sprite between pixels, where smooth scaling blends its edges.
    s.x = 33.5;
    s.y = 20.25;
    s.angle = c.angle;
    s.width = c.width;
    s.height = c.height;
    s.alpha = c.alpha;
    model.addSprite(s);
    QImage banded(200, 360, QImage::Format_ARGB32_Premultiplied), whole = banded;
    banded.fill(QColor::fromRgb(Blue));
    whole.fill(QColor::fromRgb(Blue));
    {
      QPainter painter(&banded);
      SpritePainter sprites;
      sprites.draw(painter, model, SpritePainter::drawn(model), everywhere());
    }
    {
      QPainter painter(&whole);
      painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
      painter.setOpacity(c.alpha / 255.0);
      // The reference draw: smooth scaling, the sprite's opacity, and a turn about the centre of
      // its drawn size.
      const double w = c.width > 0 ? c.width : 60, h = c.height > 0 ? c.height : 230;
      painter.translate(s.x + w / 2, s.y + h / 2);
      // Converts the 1024-to-a-turn angle to degrees.
      painter.rotate(c.angle * 360.0 / 1024);
      painter.drawImage(QRectF(-w / 2, -h / 2, w, h), toImage(gauge.picture));
    }
    // The banded draw must equal the reference exactly.
    EXPECT_TRUE(banded == whole);
    // The canvas repaints a changed sprite only where it says it may touch.
    const QRect covered = SpritePainter::covered(model, model.sprite(0));
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        if (whole.pixel(x, y) != Blue) ASSERT_TRUE(covered.contains(x, y)) << x << ", " << y;
  }
}

TEST(SpritePainter, RotationTurnsAboutTheCentre) {
  SpriteModel model;
  ImageItem bar;
  bar.name = "bar";
  bar.transparency = Transparency::Opaque;
  // An 8 x 2 bar at (4, 7) spans x 4..11 and y 7..8, centred on (8, 8).
  bar.picture = Picture(8, 2, Red);  // a horizontal bar
  const int image = model.addImage(bar);
  Sprite needle;
  needle.image = image;
  needle.x = 4;
  needle.y = 7;
  // 256 of 1024 is a quarter turn, 90 degrees.
  needle.angle = 256;  // a quarter turn
  model.addSprite(needle);
  const QImage out = paint(model);
  // After turning, the bar is 2 wide and runs from y 4 to 11 through the centre.
  EXPECT_EQ(pixel(out, 8, 4), Red);  // now vertical through the centre (8, 8)
  EXPECT_EQ(pixel(out, 8, 11), Red);
  EXPECT_EQ(pixel(out, 5, 8), Blue);  // where the bar's ends were
  EXPECT_EQ(pixel(out, 11, 8), Blue);
}

TEST(SpritePainter, ImagesAddedLaterAreDrawnToo) {
  SpriteModel model;
  // One painter serves both draws, so it must also draw images added to the model after its first
  // draw.
  SpritePainter sprites;
  Sprite s;
  s.image = model.addImage(twoCells());
  model.addSprite(s);
  QImage out = canvas();
  {
    QPainter painter(&out);
    sprites.draw(painter, model, SpritePainter::drawn(model), everywhere());
  }
  ImageItem white;
  white.name = "white";
  white.transparency = Transparency::Opaque;
  white.picture = Picture(2, 2, 0xFFFFFFFFu);
  Sprite later;
  later.image = model.addImage(white);
  later.x = 8;
  model.addSprite(later);
  {
    QPainter painter(&out);
    sprites.draw(painter, model, SpritePainter::drawn(model), everywhere());
  }
  EXPECT_EQ(pixel(out, 8, 0), 0xFFFFFFFFu);
  // The first sprite is drawn again in the second pass and stays red.
  EXPECT_EQ(pixel(out, 0, 0), Red);
}

}  // namespace
}  // namespace cab::qt
