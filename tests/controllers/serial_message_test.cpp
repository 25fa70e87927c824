// The serial master controller: its lines and what each one does.
#include "core/input/serial/serial_message.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/data/controller_map.h"
#include "core/input/serial/serial_line_assembler.h"
#include "tests/controllers/controller_fixture.h"

namespace cab {
namespace {

using testing::Buzzer;

TEST(SerialLines, EachCarriageReturnEndsALineAndWhatFollowsWaits) {
  using Lines = std::vector<std::string>;
  SerialLineAssembler a;
  EXPECT_EQ(a.receive("MC"), Lines{});
  EXPECT_EQ(a.receive("P0"), Lines{});
  EXPECT_EQ(a.pending(), "MCP0");
  EXPECT_EQ(a.receive("1\r"), Lines{"MCP01\r"});
  EXPECT_EQ(a.pending(), "");
  // Two messages and the start of a third in one reception: none is lost.
  EXPECT_EQ(a.receive("MCN00\rMCB01\rMCB"), (Lines{"MCN00\r", "MCB01\r"}));
  EXPECT_EQ(a.pending(), "MCB");
  EXPECT_EQ(a.receive("05\r"), Lines{"MCB05\r"});
  EXPECT_EQ(a.receive("\r"), Lines{"\r"});
}

// The five-character codes of P1 … P6, N, B1 … B9, the reverser, ATS, horn, door, call-out.
ControllerMap codes() {
  ControllerMap map;
  const std::vector<std::string> entries = {"MCP01", "MCP02", "MCP03", "MCP04", "MCP05", "MCP06", "MCN00", "MCB01",
                                            "MCB02", "MCB03", "MCB04", "MCB05", "MCB06", "MCB07", "MCB08", "MCB09",
                                            "RVF00", "RVN00", "RVR00", "BTATS", "BTHRN", "BTDOR", "BTKNK"};
  for (std::size_t i = 0; i < entries.size(); ++i) map.entries[i] = entries[i];
  map.count = static_cast<int>(entries.size());
  return map;
}

class SerialMessage : public ::testing::Test, protected testing::ControllerFixture {
 protected:
  // An eight-position brake (EB at -8); the buzzer warns, its lamp is lit.
  SerialMessage() {
    vehicle.Brake = 8;
    sounds.loop(Buzzer);
    lamps.eb = true;
    train.powerHandle = 0;
    train.brakeHandle = -3;
  }
  std::string send(const std::string& line) { return serialMessage(line, map, train, p, context(), caption); }
  ControllerMap map = codes();
  std::string caption = "Value Display";
};

TEST_F(SerialMessage, HandleEntriesSetBothHandlesWithAllPendingFlags) {
  struct Case {
    std::string code;
    int power, brake;
  };
  // Four notches: P5 and P6 are the last; B8 and B9 are past the service steps: EB.
  const Case cases[] = {{"MCP01", 1, 0},  {"MCP04", 4, 0},  {"MCP05", 4, 0},  {"MCP06", 4, 0},  {"MCN00", 0, 0},
                        {"MCB01", 0, -1}, {"MCB07", 0, -7}, {"MCB08", 0, -8}, {"MCB09", 0, -8}, {"MCB04", 0, -4}};
  for (const Case& c : cases) {
    train.powerHandle = 2;
    train.brakeHandle = -2;
    clearDelayPending();
    EXPECT_EQ(send(c.code + "\r"), "") << c.code;
    EXPECT_EQ(train.powerHandle, c.power) << c.code;
    EXPECT_EQ(train.brakeHandle, c.brake) << c.code;
    EXPECT_TRUE(train.powerDelayPending && delayPending()) << c.code;
  }
}

TEST_F(SerialMessage, AnUnknownMessageChangesNothingButStillResetsTheVigilanceCount) {
  EXPECT_EQ(send("XYZ99\r"), "");
  EXPECT_EQ(p.ebDeviceTicks, 0);
  EXPECT_FALSE(sounds.isPlaying(Buzzer));
  EXPECT_FALSE(lamps.eb);
  EXPECT_EQ(caption, "XYZ99");
  EXPECT_EQ(train.powerHandle, 0);
  EXPECT_EQ(train.brakeHandle, -3);
  EXPECT_FALSE(train.powerDelayPending || train.brakeDelayPending);
}

// The caption shows the line without the line end the controller sent.
TEST_F(SerialMessage, TheCaptionDropsTheLineEnd) {
  const std::pair<std::string, std::string> cases[] = {
      {"P5\r", "P5"}, {"P5\r\n", "P5"}, {"P5\rB1", "P5\rB1"}, {"\r", ""}, {"P5", "P5"}};
  for (const auto& [line, shown] : cases) {
    send(line);
    EXPECT_EQ(caption, shown) << line;
  }
}

TEST_F(SerialMessage, ATrippedDeviceIsNotResetByAMessage) {
  p.ebDeviceTrip = true;
  send("MCN00\r");
  EXPECT_EQ(p.ebDeviceTicks, 300);
  EXPECT_TRUE(sounds.isPlaying(Buzzer));
  EXPECT_TRUE(lamps.eb);
  EXPECT_EQ(train.brakeHandle, 0);  // the handles still move
}

TEST_F(SerialMessage, OnlyTheFirstFiveCharactersAreMatched) {
  send("MCP02 and more\r");
  EXPECT_EQ(train.powerHandle, 2);
  send("MCN0\r");  // "MCN0\r" is no entry
  EXPECT_EQ(train.powerHandle, 2);
  // An empty entry of a short map never matches, not even an empty line.
  map = ControllerMap{};
  map.entries[0] = "MCP01";
  map.count = 1;
  train.brakeHandle = -3;
  send("\r");
  send("");
  EXPECT_EQ(train.brakeHandle, -3);
  EXPECT_EQ(train.powerHandle, 2);
}

TEST_F(SerialMessage, TheReverserMovesOnlyAtOneKilometrePerHourOrLess) {
  struct Case {
    long double speed;
    std::string code;
    int from, to;
  };
  const Case cases[] = {{0, "RVR00", 1, -1},    {1, "RVN00", 1, 0},  {-1, "RVR00", 1, -1},
                        {1.01L, "RVN00", 1, 1}, {-5, "RVR00", 1, 1}, {0.5L, "RVF00", -1, 1}};
  for (const Case& c : cases) {
    train.reverser = c.from;
    train.speed = c.speed;
    send(c.code + "\r");
    EXPECT_EQ(train.reverser, c.to) << c.code << " at " << static_cast<double>(c.speed);
  }
}

TEST_F(SerialMessage, ButtonsPostTheirKeysAndPowerEndsTheHoldBack) {
  EXPECT_EQ(send("BTATS\r"), " ");
  EXPECT_EQ(send("BTHRN\r"), "3");
  EXPECT_EQ(send("BTDOR\r"), "7");
  EXPECT_EQ(send("BTKNK\r"), "\r");
  train.suppressStep = 2;
  send("MCN00\r");
  EXPECT_EQ(train.suppressStep, 2);
  send("MCP01\r");
  EXPECT_EQ(train.suppressStep, 0);
}

}  // namespace
}  // namespace cab
