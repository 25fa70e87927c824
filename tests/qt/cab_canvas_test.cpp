/*
 * Exercises CabCanvas, the Qt canvas the cab is drawn on, through the same order of calls each
 * frame: fill, the video surface with its revision, the video texts, the sprites, then flip.
 * Drawing goes to a hidden frame, and only flip makes it the shown image, so every check reads
 * shownImage after a flip. After each flip the canvas also reports the region it repainted; a
 * frame equal to the one shown repaints nothing, and repaintAtNextFlip forces a whole repaint. The
 * last tests pin down the text face, text width and clipping to the video surface. A shared
 * fixture creates one application, since fonts need one.
 */
#include "backends/qt/cab_canvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "core/common/picture.h"
#include "core/presentation/sprite_model.h"

namespace cab::qt {
namespace {

// Opaque video colour; pixel checks mask off the alpha byte, so it reads back as 0x808080.
constexpr std::uint32_t Grey = 0xFF808080u;

// Fonts need an application.
class CabCanvasTest : public ::testing::Test {
 protected:
  // Creates a QGuiApplication only when none exists yet, so later tests reuse the first one; the
  // fixture owns it through application_.
  void SetUp() override {
    if (!QGuiApplication::instance()) application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

  // The box of the pixels of one colour, in the shown image.
  static QRect boxOf(const QImage& image, QRgb colour) {
    // A default QRect is null, and each matching pixel grows it with |=; a colour that never
    // occurs leaves it empty, which the tests assert against first.
    QRect box;
    // Only the low 24 bits are compared, so alpha never decides a match.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) box |= QRect(x, y, 1, 1);
    return box;
  }

  // Qt keeps referring to argc and argv for the application's lifetime, so they are members that
  // live as long as the fixture.
  int argc_ = 1;
  // Nine chars hold the eight letters and the terminating null; argv must point at writable text.
  char name_[9] = "tests_qt";
  // argv ends with a null pointer, as a C main receives it.
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> application_;
};

TEST_F(CabCanvasTest, VideoTextFaceIsBoldItalicInTheFallbackOrder) {
  const QFont font = videoTextFont(14);
  EXPECT_EQ(font.families(), (QStringList{"Meiryo", "Noto Sans CJK JP", "VL Gothic", "IPAGothic"}));
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  // 14 points at 96 pixels per inch is 14 * 96 / 72 = 18.67 pixels, rounded to 19; 12 points gives
  // exactly 16.
  EXPECT_EQ(font.pixelSize(), 19);  // 14 points at 96 pixels per inch
  EXPECT_EQ(videoTextFont(12).pixelSize(), 16);
}

TEST_F(CabCanvasTest, TextsStandBelowAndRightOfTheirCornerWithTheShadowBehind) {
  CabCanvas canvas(400, 200);
  const Picture video(300, 100, Grey);
  canvas.fill(0);
  canvas.drawVideoSurface(video, 1);
  // The shadow sits 2 pixels right of and below the face; being drawn first, it stays behind the
  // face.
  const VideoText shadow{42, 32, 14, 0x000000u, "次は 潮見坂"}, face{40, 30, 14, 0xFFFFFFu, "次は 潮見坂"};
  canvas.drawVideoTexts(std::vector{shadow, face});
  canvas.flip();
  const QImage& shown = canvas.shownImage();
  const QRect white = boxOf(shown, 0xFFFFFF);
  ASSERT_FALSE(white.isEmpty());
  // The corner given is the text's top left; the leftmost white pixel may lie a little either side
  // of x = 40.
  EXPECT_GE(white.left(), 38);  // italics lean a little to the left at the bottom
  EXPECT_LE(white.left(), 44);
  EXPECT_GE(white.top(), 30);
  // 19 is the 14-point pixel size; 2 more pixels allow for the glyphs' descent.
  EXPECT_LE(white.bottom(), 30 + 19 + 2);
  // The width the drive centres the commentary on is the width drawn.
  EXPECT_NEAR(white.width(), canvas.textWidth(face.text, face.size), 4);
  // Only the 300 x 100 video area is searched: outside it the canvas was filled black, which would
  // swamp the shadow's box.
  const QRect black = boxOf(shown.copy(0, 0, 300, 100), 0x000000);
  ASSERT_FALSE(black.isEmpty());
  // The shadow reaching further right and lower than the face shows its 2-pixel offset survived.
  EXPECT_GT(black.right(), white.right());
  EXPECT_GT(black.bottom(), white.bottom());
}

TEST_F(CabCanvasTest, TextsAreClippedToTheVideoSurface) {
  CabCanvas canvas(400, 200);
  const Picture video(300, 100, Grey);
  // A blue fill means any white pixel can only come from the text.
  canvas.fill(0x0000FFu);
  canvas.drawVideoSurface(video, 1);
  // Text starting at (280, 90) would run past the 300 x 100 video surface unless clipped.
  canvas.drawVideoTexts(std::vector{VideoText{280, 90, 14, 0xFFFFFFu, "WWWW"}});
  canvas.flip();
  const QRect white = boxOf(canvas.shownImage(), 0xFFFFFF);
  ASSERT_FALSE(white.isEmpty());
  EXPECT_LT(white.right(), 300);
  EXPECT_LT(white.bottom(), 100);
}

// The window repaints only where a flip painted; a frame like the one
// before paints nothing.
TEST_F(CabCanvasTest, AFlipTellsWhereItPainted) {
  // The video surface covers the top 20 rows; the 2 x 2 lamp at (30, 25) lies below it on the
  // black fill.
  CabCanvas canvas(40, 30);
  Picture video(40, 20, Grey);
  SpriteModel sprites;
  Sprite lamp;
  lamp.image = sprites.addImage(ImageItem{"white", Picture(2, 2, 0xFFFFFFFFu), Transparency::Opaque, 0, 0});
  lamp.x = 30;
  lamp.y = 25;
  const SpriteId id = sprites.addSprite(lamp);
  std::uint64_t revision = 1;
  const auto frame = [&] {
    canvas.fill(0);
    canvas.drawVideoSurface(video, revision);
    canvas.drawSprites(sprites);
    canvas.flip();
    return canvas.changedByLastFlip();
  };
  // Nothing has been shown yet, so the first flip repaints the whole 40 x 30 canvas.
  EXPECT_EQ(frame(), QRegion(0, 0, 40, 30));  // the first frame: all of it
  EXPECT_TRUE(frame().isEmpty());
  // lastFlipPainted is false when the flip repainted nothing.
  EXPECT_FALSE(canvas.lastFlipPainted());
  ++revision;
  // A new revision repaints only the video's 40 x 20 rectangle; the unchanged lamp is left alone.
  EXPECT_EQ(frame(), QRegion(0, 0, 40, 20));
  sprites.sprite(id).x = 34;
  // The lamp's old and new places, a pixel wider for smooth scaling.
  EXPECT_EQ(frame(), QRegion(29, 24, 4, 4) + QRegion(33, 24, 4, 4));
  // (35, 26) lies in the lamp's new cells, (31, 26) in its old ones, now back to the black fill.
  EXPECT_EQ(canvas.shownImage().pixel(35, 26), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.shownImage().pixel(31, 26), 0xFF000000u);
  EXPECT_TRUE(frame().isEmpty());
}

// A frame that draws what is shown is not painted at all: the video
// surface's revision, the texts and every drawn sprite's state tell it.
TEST_F(CabCanvasTest, OnlyAFrameUnlikeTheOneShownIsPainted) {
  CabCanvas canvas(40, 30);
  Picture video(40, 20, Grey);
  SpriteModel sprites;
  ImageItem white{"white", Picture(2, 2, 0xFFFFFFFFu), Transparency::Opaque, 0, 0};
  Sprite lamp;
  lamp.image = sprites.addImage(white);
  lamp.y = 25;
  const SpriteId id = sprites.addSprite(lamp);
  std::uint64_t revision = 1;
  std::vector<VideoText> texts;
  const auto frame = [&] {
    canvas.fill(0);
    canvas.drawVideoSurface(video, revision);
    canvas.drawVideoTexts(texts);
    canvas.drawSprites(sprites);
    canvas.flip();
    return canvas.changedByLastFlip();
  };
  const auto videoPixel = [&] { return canvas.shownImage().pixel(0, 0) & 0xFFFFFFu; };
  // The first frame establishes what is shown; its region is not checked here.
  frame();
  // Pixels changed without a new revision are not read: the frame is the one shown.
  video.at(0, 0) = 0xFF123456u;
  EXPECT_TRUE(frame().isEmpty());
  // The shown pixel keeps the grey of the first frame, as the pixel changed under the same
  // revision.
  EXPECT_EQ(videoPixel(), 0x808080u);
  ++revision;
  frame();
  EXPECT_EQ(videoPixel(), 0x123456u);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // Each entry changes one thing that compares a frame with the one shown: a sprite's position,
  // its pattern and alpha, its visibility, or the texts.
  const Change changes[] = {
      {"a sprite moved", [&] { sprites.sprite(id).x = 10; }},
      {"a sprite's pattern", [&] { sprites.sprite(id).pattern = 0; sprites.sprite(id).alpha = 128; }},
      {"a sprite hidden", [&] { sprites.sprite(id).visible = false; }},
      {"a text", [&] { texts.push_back(VideoText{20, 5, 8, 0xFFFFFFu, "1"}); }},
      {"no text", [&] { texts.clear(); }},
  };
  // Changes apply cumulatively; after each, the first frame must repaint and an immediate second,
  // identical one must not.
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    EXPECT_FALSE(frame().isEmpty());
    EXPECT_TRUE(frame().isEmpty());
  }
  video.at(0, 0) = 0xFF0000FFu;
  // The pixel changes again under the same revision, so only this call makes the next frame
  // repaint and read the video.
  canvas.repaintAtNextFlip();
  // A forced repaint covers the whole canvas, not just the video rectangle.
  EXPECT_EQ(frame(), QRegion(0, 0, 40, 30));
  EXPECT_EQ(videoPixel(), 0x0000FFu);
}

// Painting only where a frame differs from the one shown must leave the
// image as a whole paint of that frame would: needles turning, lamps lit and
// put out, a sign gliding over the video, texts coming and going, new pictures.
TEST_F(CabCanvasTest, PaintingTheChangesLooksLikeAWholePaint) {
  // Builds a scene with a panel background, a turning needle, a two-cell lamp and a translucent
  // sign, each at its own depth, so a mistake in a repainted region shows as a pixel difference.
  constexpr int W = 160, H = 140;
  SpriteModel sprites;
  Picture panel(W, 60);
  for (int y = 0; y < panel.height; ++y)
    for (int x = 0; x < panel.width; ++x) panel.at(x, y) = 0xFF000000u | (x * 3) << 16 | (y * 4) << 8 | (x ^ y);
  Sprite background;
  background.image = sprites.addImage(ImageItem{"panel", panel, Transparency::Opaque, 0, 0});
  background.y = 80;
  sprites.addSprite(background);
  Sprite needle;
  needle.image = sprites.addImage(ImageItem{"needle", Picture(30, 3, 0xFFFF2020u), Transparency::Opaque, 0, 0});
  needle.x = 40;
  needle.y = 105;
  needle.depth = 1;
  const SpriteId needleId = sprites.addSprite(needle);
  // A 12 x 6 picture of two 6 x 6 cells, left green and right yellow, so flipping the lamp's
  // pattern changes its colour.
  Picture lampCells(12, 6, 0xFF40FF40u);
  for (int y = 0; y < 6; ++y)
    for (int x = 6; x < 12; ++x) lampCells.at(x, y) = 0xFFFFD000u;
  Sprite lamp;
  lamp.image = sprites.addImage(ImageItem{"lamp", lampCells, Transparency::Opaque, 6, 6});
  lamp.x = 120;
  lamp.y = 90;
  lamp.depth = 1;
  const SpriteId lampId = sprites.addSprite(lamp);
  Sprite sign;
  sign.image = sprites.addImage(ImageItem{"sign", Picture(10, 14, 0xFFFFFFFFu), Transparency::Opaque, 0, 0});
  sign.x = 100;
  sign.y = 30;
  // A partly transparent sign blends with whatever lies beneath, so the region under it must
  // repaint as well.
  sign.alpha = 180;
  sign.depth = 2;
  const SpriteId signId = sprites.addSprite(sign);

  Picture video(150, 80, Grey);
  std::uint64_t revision = 1;
  std::vector<VideoText> texts;
  const auto draw = [&](CabCanvas& canvas) {
    canvas.fill(0x202040u);
    canvas.drawVideoSurface(video, revision);
    canvas.drawVideoTexts(texts);
    canvas.drawSprites(sprites);
    canvas.flip();
  };
  // A fixed seed makes the 80 steps the same on every run; a failure names its step through
  // SCOPED_TRACE.
  std::mt19937 random(21);
  const auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // This canvas lives across steps and repaints only what changed; a fresh canvas made each step
  // has nothing shown yet and so repaints everything.
  CabCanvas changes(W, H);
  for (int step = 0; step < 80; ++step) {
    SCOPED_TRACE(step);
    switch (roll(6)) {
      case 0:
        sprites.sprite(needleId).angle += 1 + roll(40);
        break;
      case 1:
        sprites.sprite(lampId).visible = !sprites.sprite(lampId).visible;
        break;
      case 2:
        sprites.sprite(lampId).pattern ^= 1;
        break;
      case 3:
        // roll(10) / 4.0 adds 0 to 2.25 in quarter pixels, so the sign lands on fractional
        // positions, and from -5 it can hang past the left or top edge.
        sprites.sprite(signId).x = roll(150) - 5 + roll(10) / 4.0;
        sprites.sprite(signId).y = roll(90) - 5;
        break;
      case 4:
        // The alpha byte is forced back to opaque after the add; the revision is bumped because
        // the canvas reads the video only on a new revision.
        for (std::uint32_t& p : video.pixels) p = 0xFF000000u | (p + 0x030507u * (1 + roll(3)));
        ++revision;
        break;
      default:
        if (texts.empty())
          texts.push_back(VideoText{roll(100), roll(60), 10, 0xFFFFFFu, "次は 潮見坂"});
        else
          texts.clear();
    }
    draw(changes);
    CabCanvas whole(W, H);
    draw(whole);
    // The two shown images must match pixel for pixel; ASSERT stops at the first step that
    // differs.
    ASSERT_TRUE(changes.shownImage() == whole.shownImage());
  }
}

TEST_F(CabCanvasTest, WidthGrowsWithTheTextAndItsSize) {
  CabCanvas canvas(100, 100);
  // The empty text measures zero width.
  EXPECT_EQ(canvas.textWidth("", 12), 0);
  EXPECT_GT(canvas.textWidth("ただいま", 12), canvas.textWidth("ただ", 12));
  EXPECT_GT(canvas.textWidth("ただいま", 16), canvas.textWidth("ただいま", 12));
}

TEST_F(CabCanvasTest, FlipShowsTheFrameJustDrawn) {
  CabCanvas canvas(10, 10);
  canvas.fill(0xFF0000u);
  // Before any flip the shown image is still black: fill only drew to the hidden frame.
  EXPECT_EQ(canvas.shownImage().pixel(5, 5) & 0xFFFFFFu, 0u);  // still the first picture
  canvas.flip();
  EXPECT_EQ(canvas.shownImage().pixel(5, 5) & 0xFFFFFFu, 0xFF0000u);
  canvas.fill(0x00FF00u);
  // A fill after the flip leaves the shown image alone until the next flip.
  EXPECT_EQ(canvas.shownImage().pixel(5, 5) & 0xFFFFFFu, 0xFF0000u);
}

}  // namespace
}  // namespace cab::qt
