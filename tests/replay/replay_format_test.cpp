// The replay file's lines: everything written reads back the same (clock
// readings to the bit), and every malformed file is refused naming its line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/shell/replay_reader.h"
#include "core/shell/replay_text.h"
#include "core/shell/replay_writer.h"

namespace cab::replay {
namespace {

using namespace drive_event;

// The header needs encoded text for a path with a space and a percent sign, a backslashed path, an
// empty vehicle directory and a UTF-8 file name. The numbers are the start and end stations, the
// audio rate and the trace start, as the round-trip test reads them back.
Header sampleHeader() {
  return {"/data/with space/100%", "routes\\line_Hill.dat", "", "車両\\train_R80.dat", 2, 4, 48000, 1234.5678L};
}

// Bytes are compared instead of using ==, so the match is exact to the bit. This assumes the
// 80-bit extended layout, whose value fills the first 10 bytes.
bool sameBits(long double a, long double b) {
  // Only the 80 bits of the value count, not the padding.
  return std::memcmp(&a, &b, 10) == 0;
}

// One Writer writes every item, because a Writer carries state from line to line: a call's mixer
// frames are written as the difference from the previous call.
std::string fileText(const Header& h, const std::vector<Item>& items) {
  Writer writer;
  std::string text = Writer::header(h);
  for (const Item& item : items) text += writer.line(item);
  return text;
}

// On a ReadError the failure names the line and the text. std::get<File> then throws
// bad_variant_access, which ends the test instead of going on with no file.
File readBack(const std::string& text) {
  auto read = readFile(text);
  if (const auto* error = std::get_if<ReadError>(&read)) ADD_FAILURE() << error->line << ": " << error->text;
  return std::get<File>(std::move(read));
}

TEST(ReplayText, TextsWithSpacesEscapesLineEndsAndUtf8ReadBack) {
  // The texts hold characters that must be escaped (space, CR, LF, tab, percent), the literals
  // "%25" and "%41" that must come back undecoded, DEL and UTF-8. No field may hold a space or
  // line break, so each text stays one field.
  for (const std::string text : {"", " ", "%", "a b", "100%25", "\r\n\t", "運転状態", "-", "x\x7f", "%41"}) {
    const std::string field = encodeText(text);
    EXPECT_EQ(field.find_first_of(" \n\r"), std::string::npos) << field;
    EXPECT_EQ(decodeText(field), text) << field;
  }
  // The bad fields are a short escape, a non-hex digit, a trailing percent and the empty field.
  // Because "" fails to decode, the empty text must encode to a non-empty field.
  for (const char* bad : {"", "%4", "%G1", "abc%", "%zz"}) EXPECT_FALSE(decodeText(bad)) << bad;
}

TEST(ReplayText, ClockReadingsReadBackToTheBit) {
  // The values are zero, a repeating binary fraction, a negative, the smallest denormal, the
  // largest finite value, one step above 1, and a quotient with no exact decimal form.
  const long double values[] = {0,
                                1.0L / 3,
                                -2.5L,
                                123456.789012345678L,
                                std::numeric_limits<long double>::denorm_min(),
                                std::numeric_limits<long double>::max(),
                                std::nextafter(1.0L, 2.0L),
                                static_cast<long double>(987654321) / 1e9L};
  for (const long double v : values) {
    const auto back = parseSeconds(formatSeconds(v));
    ASSERT_TRUE(back) << formatSeconds(v);
    EXPECT_TRUE(sameBits(*back, v)) << formatSeconds(v);
  }
  // Only the writer's hexadecimal form: a decimal number would not be exact.
  for (const char* bad : {"1.5", "0x1p", "0x1.8p+1x", "", "inf"}) EXPECT_FALSE(parseSeconds(bad)) << bad;
}

TEST(ReplayFile, EveryCallAndAnswerReadsBackInOrder) {
  // The buttons have all 32 bits set, so a narrowing or signed conversion would show when the
  // field is read back.
  TDDIDStick stick{1, -2, 3, 4, 5, 6, 7, 8, 0xFFFFFFFFu};
  // Mixer frames never fall from call to call: 0, 1024, 2048, 3072, 4096, 5000. Each answer
  // (setting, draw, clock, text width, stick) follows the call that asked for it. A message's
  // start and end enclose a frame call.
  const std::vector<Item> items = {
      Call{0, Create{}},
      SettingRead{"\\Software\\Vantorel\\Halvet", "Kanko", std::nullopt},
      SettingRead{"\\Software\\Vantorel\\Halvet", "Save1", "line_Hill.dat,1,2"},
      SettingRead{"k", "empty", ""},
      Call{1024, Activate{}},
      CanDraw{false},
      Call{1024, Frame{}},
      ClockReading{0.0166L},
      CanDraw{true},
      TextWidth{312},
      Call{2048, Tick{}},
      StickReading{stick},
      Call{2048, Character{'8'}},
      Call{2048, Character{'\x9c'}},
      Call{2048, KeyDown{0x72, true}},
      Call{2048, KeyUp{0x72}},
      Call{2048, Wheel{true}},
      Call{2048, Wheel{false}},
      Call{2048, StartPause{}},
      Call{2048, CabClick{}},
      Call{2048, Move{3}},
      Call{2048, Back{}},
      Call{2048, DisplayMenu{DisplayItem::OFFC1}},
      Call{2048, SaveState{1}},
      MessageShown{},
      Call{3072, Frame{}},
      ClockReading{0.5L},
      MessageClosed{4096},
      Call{4096, LoadState{3}},
      Call{4096, ControllerKind{2}},
      Call{4096, ControllerDebug{true}},
      Call{4096, SerialText{"MC P04\r"}},
      Call{4096, SpeedUnitReload{}},
      Call{4096, FrameJump{"12 34"}},
      Call{4096, SpeedHoldToggle{}},
      Call{4096, ChannelCellSelected{319}},
      Call{5000, Close{}},
      End{},
  };
  const File file = readBack(fileText(sampleHeader(), items));

  const Header& h = file.header;
  EXPECT_EQ(h.dataDirectory, "/data/with space/100%");
  EXPECT_EQ(h.routeFile, "routes\\line_Hill.dat");
  EXPECT_EQ(h.vehicleDirectory, "");
  EXPECT_EQ(h.vehicleFile, "車両\\train_R80.dat");
  EXPECT_EQ(h.startStation, 2);
  EXPECT_EQ(h.endStation, 4);
  EXPECT_EQ(h.audioRate, 48000);
  EXPECT_TRUE(sameBits(h.traceStart, 1234.5678L));

  // The counts are checked first so that the indexed loop below stays in range.
  ASSERT_EQ(file.items.size(), items.size());
  // Two fresh writers are used, one for the read items and one for the originals. Each sees the
  // same sequence, so their frame differences match line by line.
  Writer again;
  Writer original;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The lines count from the first after the header.
    EXPECT_EQ(file.items[i].line, TraceStartLine + 1 + static_cast<int>(i));
    // Written again, each item gives the same line: nothing was lost.
    EXPECT_EQ(again.line(file.items[i].item), original.line(items[i])) << i;
  }
  // Index 27 is MessageClosed and index 28 is LoadState. Both must come back with absolute frames,
  // 4096, even though the file holds only differences from the call at 3072.
  EXPECT_EQ(std::get<Call>(file.items[28].item).mixerFrames, 4096);
  EXPECT_EQ(std::get<MessageClosed>(file.items[27].item).mixerFrames, 4096);
  EXPECT_EQ(std::get<StickReading>(file.items[11].item).stick.buttons, 0xFFFFFFFFu);
}

TEST(ReplayFile, NoEndStationIsADash) {
  Header h = sampleHeader();
  // With no end station, the header line holds a dash and reads back as an empty optional.
  h.endStation.reset();
  const std::string text = fileText(h, {Call{0, Create{}}, End{}});
  EXPECT_NE(text.find("\nend-station -\n"), std::string::npos);
  EXPECT_FALSE(readBack(text).header.endStation);
}

// A writer's first call is measured from 0: 44100 is written whole, the tick 1024 later is written
// as 1024, and a call at the same count is written as 0. The key-down's flag false is written as
// 0.
TEST(ReplayFile, MixerFramesAreWrittenAsDifferences) {
  Writer writer;
  EXPECT_EQ(writer.line(Call{44100, Frame{}}), "frame 44100\n");
  EXPECT_EQ(writer.line(Call{45124, Tick{}}), "tick 1024\n");
  EXPECT_EQ(writer.line(Call{45124, KeyDown{56, false}}), "key-down 0 56 0\n");
}

// A good file: lines 10 to 14 are create, frame, clock, draw, end.
std::string goodFile() {
  return fileText(sampleHeader(), {Call{0, Create{}}, Call{10, Frame{}}, ClockReading{1}, CanDraw{true}, End{}});
}

// The good file with line `number` (from 1) replaced.
std::string withLine(int number, const std::string& replacement) {
  std::string text = goodFile();
  std::size_t start = 0;
  // This skips number-1 newlines to reach the start of the line. The newline is kept, so the file
  // keeps its line count, and number must name an existing line.
  for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
  const std::size_t end = text.find('\n', start);
  return text.replace(start, end - start, replacement);
}

TEST(ReplayFile, RefusedFilesNameTheLineAndWhy) {
  const std::string good = goodFile();
  const struct {
    const char* name;
    std::string text;
    int line;
    const char* why;  // a part of the text
  } cases[] = {
      {"another program's file", withLine(1, "something 1"), 1, "not a cabview replay file"},
      {"another format version", withLine(1, "cabview-replay 2"), 1, "format version 2"},
      {"a header line out of place", withLine(3, "vehicle x.dat"), 3, "\"route ...\" is expected"},
      {"a header value with a space", withLine(4, "vehicle-dir a b"), 4, "takes one field"},
      {"a start station that is no number", withLine(6, "start-station x"), 6, "not an integer"},
      {"a decimal trace start", withLine(9, "trace-start 1.5"), 9, "not a hexadecimal number"},
      {"the file ends in the header", good.substr(0, good.find("audio-rate")), 7, "ends inside its header"},
      {"an unknown item", withLine(11, "teleport 0"), 11, "unknown item \"teleport\""},
      {"a call without mixer frames", withLine(11, "frame"), 11, "needs the mixer's frames"},
      {"mixer frames going back", withLine(11, "frame -5"), 11, "go back by 5"},
      {"an event with a missing argument", withLine(11, "key-down 0 56"), 11, "takes 3 fields"},
      {"a wheel turned sideways", withLine(11, "wheel 0 left"), 11, "up or down"},
      {"no such Display item", withLine(11, "display 0 9"), 11, "no such Display item"},
      {"a malformed text", withLine(11, "serial 0 MC%4"), 11, "malformed escape"},
      {"a decimal clock reading", withLine(12, "clock 0.5"), 12, "not a hexadecimal number"},
      {"a surface answer other than 0 or 1", withLine(13, "draw yes"), 13, "must be 0 or 1"},
      {"an answer before the first call", withLine(10, "clock 0x1p+0"), 10, "before the first call"},
      {"a message's end without its start", withLine(13, "message-end 0"), 13, "without its start"},
      {"an empty line", withLine(13, ""), 13, "an empty line"},
      {"a line after the end", good + "frame 0\n", 15, "after the end line"},
      {"cut short before the first call", good.substr(0, good.find("create")), 9, "before its first call"},
      {"cut short inside the first call's line", good.substr(0, good.find("create") + 3), 9, "before its first call"},
      {"a message left open", withLine(13, "message"), 14, "inside a message"},
  };
  for (const auto& c : cases) {
    const auto read = readFile(c.text);
    const auto* error = std::get_if<ReadError>(&read);
    // Every case must be refused. The reason is matched by a part of its text, so the wording
    // around it may change.
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->line, c.line) << c.name << ": " << error->text;
    EXPECT_NE(error->text.find(c.why), std::string::npos) << c.name << ": " << error->text;
  }
}

// A recording whose program was killed stops without its end line, maybe
// inside a line: it is read up to its last whole line, which it names.
TEST(ReplayFile, ACutShortRecordingIsReadUpToItsLastWholeLine) {
  const std::string good = goodFile();
  const struct {
    const char* name;
    std::string text;
    std::size_t items;
    int lastWholeLine;
  } cases[] = {
      {"no end line", good.substr(0, good.rfind("end\n")), 4, 13},
      {"the end line cut short", good.substr(0, good.size() - 2), 4, 13},
      {"cut inside a frame's answers", good.substr(0, good.find("draw") + 2), 3, 12},
      {"cut after a call's line", good.substr(0, good.find("clock")), 2, 11},
  };
  for (const auto& c : cases) {
    const auto read = readFile(c.text);
    const auto* file = std::get_if<File>(&read);
    ASSERT_TRUE(file) << c.name << ": " << std::get<ReadError>(read).text;
    EXPECT_EQ(file->items.size(), c.items) << c.name;
    EXPECT_EQ(file->cutShortAfter, c.lastWholeLine) << c.name;
  }
  // A whole file reports 0, so 0 means the recording was not cut short.
  EXPECT_EQ(std::get<File>(readFile(good)).cutShortAfter, 0);
}

}  // namespace
}  // namespace cab::replay
