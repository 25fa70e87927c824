/*
 * Checks the SDL joystick source against joysticks made by SDL's virtual driver. Each test sets a
 * stick's axes, hat and buttons, then calls Scan, then reads GetAStick and the notices. The
 * readings should be those of the first controller still attached, or all zero when none is, with
 * one notice each time a device is plugged in or pulled out. The fixture scans once before every
 * test and skips when a real controller is already there, so only the virtual sticks are read.
 * SDL_MAIN_HANDLED comes before SDL.h so that SDL leaves main to the test runner.
 */
#define SDL_MAIN_HANDLED
#include "backends/input-sdl/sdl_joystick_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cab {
namespace {

// A joystick plugged in through SDL's virtual driver: seven axes, sixteen
// buttons, one hat. Its values reach the readers at the next scan.
class VirtualStick {
 public:
  // The instance ID is kept next to the handle because device indices are renumbered as joysticks
  // come and go, and unplug has to find this device again by that ID.
  explicit VirtualStick(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 7;
    desc.nbuttons = 16;
    desc.nhats = 1;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    instance_ = SDL_JoystickGetDeviceInstanceID(index);
    handle_ = SDL_JoystickOpen(index);
  }
  ~VirtualStick() { unplug(); }

  // Index i follows the seven axes declared above, 0 to 6, and the hat setter always writes hat 0,
  // the only one.
  void axis(int i, Sint16 value) { SDL_JoystickSetVirtualAxis(handle_, i, value); }
  void button(int i, bool down) { SDL_JoystickSetVirtualButton(handle_, i, down ? 1 : 0); }
  void hat(Uint8 value) { SDL_JoystickSetVirtualHat(handle_, 0, value); }

  // Clearing handle_ makes a second call do nothing, such as the destructor's after a test has
  // already called unplug.
  void unplug() {
    if (!handle_) return;
    SDL_JoystickClose(handle_);
    handle_ = nullptr;
    // The index is searched for again because detaching an earlier stick renumbers the ones after
    // it.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
  }

 private:
  SDL_JoystickID instance_ = -1;
  SDL_Joystick* handle_ = nullptr;
};

class SdlJoystickSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(source.available());
    source.Scan();
    // The skip message shows the connect notice of the real controller; otherwise the list is
    // cleared so each test starts from an empty one.
    if (!source.attachedNames().empty()) GTEST_SKIP() << "a real controller is plugged in: " << notices.front();
    notices.clear();
  }

  std::vector<std::string> notices;
  // Declared after notices, so the vector is built before the callback can push into it.
  SdlJoystickSource source{[this](const std::string& text) { notices.push_back(text); }};
};

// No controller has to read as POV 0, not the -1 that a centred hat gives, and an empty button
// mask.
void expectAllZero(const TDDIDStick& s) {
  EXPECT_EQ(s.X, 0);
  EXPECT_EQ(s.Y, 0);
  EXPECT_EQ(s.Z, 0);
  EXPECT_EQ(s.RX, 0);
  EXPECT_EQ(s.RY, 0);
  EXPECT_EQ(s.RZ, 0);
  EXPECT_EQ(s.Slider, 0);
  EXPECT_EQ(s.POV, 0);
  EXPECT_EQ(s.buttons, 0u);
}

TEST_F(SdlJoystickSourceTest, WithoutAControllerEveryScanReadsAllZero) {
  for (int i = 0; i < 3; ++i) {
    source.Scan();
    expectAllZero(source.GetAStick());
  }
  EXPECT_TRUE(notices.empty());
}

TEST_F(SdlJoystickSourceTest, ReadsTheAxesHatAndButtonsOfAControllerPluggedInDuringTheDrive) {
  VirtualStick stick("Test Mascon");
  // These are read in order as X, Y, Z, RX, RY, RZ and Slider; 32767 is the highest Sint16.
  const Sint16 axes[] = {13500, -31000, 100, -200, 300, -400, 32767};
  for (int i = 0; i < 7; ++i) stick.axis(i, axes[i]);
  stick.hat(SDL_HAT_RIGHT);
  stick.button(0, true);
  stick.button(5, true);
  stick.button(15, true);
  source.Scan();

  EXPECT_EQ(notices, std::vector<std::string>{"コントローラを接続しました: Test Mascon"});
  const TDDIDStick s = source.GetAStick();
  EXPECT_EQ(s.X, 13500);
  EXPECT_EQ(s.Y, -31000);
  EXPECT_EQ(s.Z, 100);
  EXPECT_EQ(s.RX, -200);
  EXPECT_EQ(s.RY, 300);
  EXPECT_EQ(s.RZ, -400);
  EXPECT_EQ(s.Slider, 32767);
  // A hat pushed right reads 9000, and a centred one reads -1, as checked further down.
  EXPECT_EQ(s.POV, 9000);
  // Buttons 0, 5 and 15 give the mask 1 + 32 + 32768 = 32801.
  EXPECT_EQ(s.buttons, (1u << 0) | (1u << 5) | (1u << 15));

  stick.button(5, false);
  stick.hat(SDL_HAT_CENTERED);
  source.Scan();
  EXPECT_EQ(source.GetAStick().buttons, (1u << 0) | (1u << 15));
  EXPECT_EQ(source.GetAStick().POV, -1);
  EXPECT_EQ(notices.size(), 1u);  // a scan without a change of devices tells nothing
}

TEST_F(SdlJoystickSourceTest, TheFirstAttachedIsReadAndTheNextTakesOverWhenItIsPulledOut) {
  VirtualStick first("First");
  first.axis(1, -6000);
  source.Scan();
  VirtualStick second("Second");
  second.axis(1, -25000);
  source.Scan();
  EXPECT_EQ(source.attachedNames(), (std::vector<std::string>{"First", "Second"}));
  // -6000 and not -25000: the stick attached first is the one that is read.
  EXPECT_EQ(source.GetAStick().Y, -6000);

  first.unplug();
  // Pulled out since the last scan: already read as nothing.
  expectAllZero(source.GetAStick());
  source.Scan();
  EXPECT_EQ(source.attachedNames(), std::vector<std::string>{"Second"});
  EXPECT_EQ(source.GetAStick().Y, -25000);

  second.unplug();
  source.Scan();
  expectAllZero(source.GetAStick());
  EXPECT_EQ(notices,
            (std::vector<std::string>{"コントローラを接続しました: First", "コントローラを接続しました: Second",
                                      "コントローラが外されました: First", "コントローラが外されました: Second"}));
}

// The inner scope's destructor unplugs the stick before the next scan, so that scan sees it
// removed.
TEST_F(SdlJoystickSourceTest, AControllerPluggedBackInIsPickedUpAgain) {
  {
    VirtualStick stick("Mascon");
    source.Scan();
  }
  source.Scan();
  expectAllZero(source.GetAStick());
  VirtualStick again("Mascon");
  again.axis(0, 4500);
  source.Scan();
  EXPECT_EQ(source.GetAStick().X, 4500);
  EXPECT_EQ(notices.back(), "コントローラを接続しました: Mascon");
}

TEST_F(SdlJoystickSourceTest, AControllerPluggedInAndOutBetweenTwoScansLeavesNothingAttached) {
  { VirtualStick brief("Brief"); }
  source.Scan();
  EXPECT_TRUE(source.attachedNames().empty());
  expectAllZero(source.GetAStick());
}

}  // namespace
}  // namespace cab
