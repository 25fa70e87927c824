#include "backends/qt/cab_canvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

#include "core/common/picture.h"
#include "core/presentation/sprite_model.h"

namespace cab::qt {
namespace {

constexpr std::uint32_t Grey = 0xFF808080u;

// Fonts need an application.
class CabCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QGuiApplication::instance()) application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

  // The box of the pixels of one colour, in the shown image.
  static QRect boxOf(const QImage& image, QRgb colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) box |= QRect(x, y, 1, 1);
    return box;
  }

  int argc_ = 1;
  char name_[9] = "tests_qt";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> application_;
};

TEST_F(CabCanvasTest, VideoTextFaceIsBoldItalicInTheFallbackOrder) {
  const QFont font = videoTextFont(14);
  EXPECT_EQ(font.families(), (QStringList{"Meiryo", "Noto Sans CJK JP", "VL Gothic", "IPAGothic"}));
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  EXPECT_EQ(font.pixelSize(), 19);  // 14 points at 96 pixels per inch
  EXPECT_EQ(videoTextFont(12).pixelSize(), 16);
}

TEST_F(CabCanvasTest, TextsStandBelowAndRightOfTheirCornerWithTheShadowBehind) {
  CabCanvas canvas(400, 200);
  const Picture video(300, 100, Grey);
  canvas.fill(0);
  canvas.drawVideoSurface(video, 1);
  const VideoText shadow{42, 32, 14, 0x000000u, "次は 潮見坂"}, face{40, 30, 14, 0xFFFFFFu, "次は 潮見坂"};
  canvas.drawVideoTexts(std::vector{shadow, face});
  canvas.flip();
  const QImage& shown = canvas.shownImage();
  const QRect white = boxOf(shown, 0xFFFFFF);
  ASSERT_FALSE(white.isEmpty());
  EXPECT_GE(white.left(), 38);  // italics lean a little to the left at the bottom
  EXPECT_LE(white.left(), 44);
  EXPECT_GE(white.top(), 30);
  EXPECT_LE(white.bottom(), 30 + 19 + 2);
  // The width the drive centres the commentary on is the width drawn.
  EXPECT_NEAR(white.width(), canvas.textWidth(face.text, face.size), 4);
  const QRect black = boxOf(shown.copy(0, 0, 300, 100), 0x000000);
  ASSERT_FALSE(black.isEmpty());
  EXPECT_GT(black.right(), white.right());
  EXPECT_GT(black.bottom(), white.bottom());
}

TEST_F(CabCanvasTest, TextsAreClippedToTheVideoSurface) {
  CabCanvas canvas(400, 200);
  const Picture video(300, 100, Grey);
  canvas.fill(0x0000FFu);
  canvas.drawVideoSurface(video, 1);
  canvas.drawVideoTexts(std::vector{VideoText{280, 90, 14, 0xFFFFFFu, "WWWW"}});
  canvas.flip();
  const QRect white = boxOf(canvas.shownImage(), 0xFFFFFF);
  ASSERT_FALSE(white.isEmpty());
  EXPECT_LT(white.right(), 300);
  EXPECT_LT(white.bottom(), 100);
}

// The window repaints only the rows a flip changed; a frame like the one
// before changes none.
TEST_F(CabCanvasTest, AFlipTellsTheRowsItChanged) {
  CabCanvas canvas(40, 30);
  Picture video(40, 20, Grey);
  std::uint64_t revision = 1;
  const auto frame = [&] {
    canvas.fill(0);
    canvas.drawVideoSurface(video, revision);
    canvas.flip();
    return canvas.changedByLastFlip();
  };
  EXPECT_EQ(frame(), QRect(0, 0, 40, 20));  // from black
  EXPECT_TRUE(frame().isEmpty());
  video.at(5, 7) = 0xFFFFFFFFu;
  video.at(30, 12) = 0xFF000000u;
  ++revision;
  EXPECT_EQ(frame(), QRect(0, 7, 40, 6));
  EXPECT_EQ(canvas.shownImage().pixel(5, 7), 0xFFFFFFFFu);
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
  frame();
  // Pixels changed without a new revision are not read: the frame is the one shown.
  video.at(0, 0) = 0xFF123456u;
  EXPECT_TRUE(frame().isEmpty());
  EXPECT_EQ(videoPixel(), 0x808080u);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a new video revision", [&] { ++revision; }},
      {"a sprite moved", [&] { sprites.sprite(id).x = 10; }},
      {"a sprite's pattern", [&] { sprites.sprite(id).pattern = 0; sprites.sprite(id).alpha = 128; }},
      {"a sprite hidden", [&] { sprites.sprite(id).visible = false; }},
      {"a text", [&] { texts.push_back(VideoText{20, 5, 8, 0xFFFFFFu, "1"}); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    video.at(0, 0) = 0xFF000000u | (videoPixel() + 1);
    change.apply();
    frame();
    EXPECT_EQ(videoPixel(), video.at(0, 0) & 0xFFFFFFu);  // painted: the surface was read again
    EXPECT_TRUE(frame().isEmpty());
  }
  video.at(0, 0) = 0xFF0000FFu;
  canvas.repaintAtNextFlip();
  frame();
  EXPECT_EQ(videoPixel(), 0x0000FFu);
}

TEST_F(CabCanvasTest, WidthGrowsWithTheTextAndItsSize) {
  CabCanvas canvas(100, 100);
  EXPECT_EQ(canvas.textWidth("", 12), 0);
  EXPECT_GT(canvas.textWidth("ただいま", 12), canvas.textWidth("ただ", 12));
  EXPECT_GT(canvas.textWidth("ただいま", 16), canvas.textWidth("ただいま", 12));
}

TEST_F(CabCanvasTest, FlipShowsTheFrameJustDrawn) {
  CabCanvas canvas(10, 10);
  canvas.fill(0xFF0000u);
  EXPECT_EQ(canvas.shownImage().pixel(5, 5) & 0xFFFFFFu, 0u);  // still the first picture
  canvas.flip();
  EXPECT_EQ(canvas.shownImage().pixel(5, 5) & 0xFFFFFFu, 0xFF0000u);
  canvas.fill(0x00FF00u);
  EXPECT_EQ(canvas.shownImage().pixel(5, 5) & 0xFFFFFFu, 0xFF0000u);
}

}  // namespace
}  // namespace cab::qt
