// Damaged data sets run through the real cabview-headless: every case ends
// with its exact messages and exit status, never a crash, hang or a message
// that does not name the file and what is wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless/run_headless.h"
#include "tests/robustness/data_set_copy.h"

namespace cab {
namespace {

using testing::DemoSetCopy;

// Files are named relative to the copy's root, in the form DemoSetCopy takes. The expected
// messages below name them with backslashes, the form the vehicle file itself uses (see
// panelJpeg).
constexpr const char* Settings = "vantorel.dat";
constexpr const char* Vehicle = "train_E231.dat";
constexpr const char* Route = "line_Local_East1.dat";
constexpr const char* PanelPng = "cab/E231/panel.png";
constexpr const char* MonitorBmp = "cab/common/monitor.bmp";
constexpr const char* TimetableJpeg = "image/staf/east1_timetable.jpg";
constexpr const char* RailWave = "sound/rail_00.wav";
constexpr const char* FieldWave = "sound/env_field.wav";
constexpr const char* Video = "movie/east_main.avi";
// Expected halts shared by several wave cases: a cut file, data the decoder rejects, and audio
// longer than the program accepts.
constexpr const char* RailCut = "halt: sound\\rail_00.wavを読み込めません(ファイルが途中で切れています)";
constexpr const char* RailInvalid =
    "halt: sound\\rail_00.wavを読み込めません(Invalid data found when processing input)";
constexpr const char* RailTooLong = "halt: sound\\rail_00.wavを読み込めません(30分を超える音声は読み込めません)";
constexpr const char* Ini = "s.ini";
constexpr const char* Script = "s.txt";

// One damaged-set case: `change` is applied to a fresh copy before the run, and `lines` must equal
// the run's reported lines exactly and in order.
struct Malformed {
  const char* name;
  std::function<void(const DemoSetCopy&)> change;
  std::vector<std::string> lines;  // the run's "halt: " and "message: " lines; "<root>" is the copy's folder
  // Most cases halt and expect 2. Cases that only report a message, or nothing at all, give 0
  // explicitly.
  int exitStatus = 2;
  const char* arguments = "";  // added to the run's command line; "<root>" is the copy's folder
};

// Builds `text` repeated `count` times, with a single allocation up front; a count of zero gives
// an empty string.
std::string repeated(const std::string& text, std::size_t count) {
  std::string out;
  out.reserve(text.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += text;
  return out;
}

// 10u << 20 is 10,485,760 bytes of the digit '7', so the same text serves as an overlong remark
// line and as an overlong number.
const std::string TenMegabytes(10u << 20, '7');

// Fills the bytes from a fixed-seed linear congruential generator, so the "random" file is
// identical on every run and a failure can be repeated.
std::string randomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  std::uint32_t state = 12345;
  // Only the top byte of each 32-bit state is kept, because the low bits of a power-of-two-modulus
  // generator repeat in short cycles.
  for (char& c : bytes) c = char((state = state * 1103515245u + 12345u) >> 24);
  return bytes;
}

// Each search restarts just past the inserted root, so a root path that itself contains "<root>"
// is not expanded again. 6 is the length of "<root>".
std::string withRoot(std::string text, const std::string& root) {
  for (auto at = text.find("<root>"); at != std::string::npos; at = text.find("<root>", at + root.size()))
    text.replace(at, 6, root);
  return text;
}

// The time in the name a set-aside settings file takes reads "<time>".
std::vector<std::string> reportedLines(const std::string& err) {
  // The regex is static, so it is compiled once. It turns the eight- and six-digit stamp of a
  // set-aside settings file into "<time>", which lets IniUnreadable stay fixed.
  static const std::regex asideTime("unreadable-[0-9]{8}-[0-9]{6}");
  std::vector<std::string> lines;
  std::istringstream in(err);
  // rfind with position 0 is a starts-with test. Any other output on stderr is ignored, so only
  // the halt and message lines take part in the comparison.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("halt: ", 0) == 0 || line.rfind("message: ", 0) == 0)
      lines.push_back(std::regex_replace(line, asideTime, "unreadable-<time>"));
  return lines;
}

// Big-endian and little-endian numbers for header fields.
std::string be32(std::uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
// PNG and JPEG headers use big-endian fields; BMP and WAV use little-endian ones. For example,
// be32(0x01020304) gives bytes 01 02 03 04, while le32 gives 04 03 02 01.
std::string be16(std::uint32_t v) { return {char(v >> 8), char(v)}; }
std::string le32(std::uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// Ten hours of silence: 16-bit mono at one sample a second, its length told
// in the header or, as a streaming writer leaves it, not.
std::string tenHours(bool told) {
  // 36,000 one-second frames make ten hours. At two bytes each, the data is 72,000 bytes and the
  // RIFF size is 36 + 72,000 = 72,036.
  const std::uint32_t frames = 10 * 3600;
  const auto le16 = [](unsigned v) { return std::string{char(v), char(v >> 8)}; };
  // The fmt fields, in order, are: PCM format 1, one channel, 1 sample per second, 2 bytes per
  // second, 2-byte blocks and 16 bits. When `told` is false, both size fields are 0, so the length
  // can only be found from the data itself.
  return "RIFF" + le32(told ? 36 + 2 * frames : 0) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(1) + le32(2) +
         le16(2) + le16(16) + "data" + le32(told ? 2 * frames : 0) + std::string(2 * frames, '\0');
}

// Computes the bitwise, reflected CRC-32 that PNG chunks carry, starting from all ones and
// inverting at the end.
std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only after shifting out a 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG whose header claims the given size, with a valid header checksum.
void setPngSize(const DemoSetCopy& d, const std::string& file, std::uint32_t width, std::uint32_t height) {
  std::string png = d.read(file);
  // After the 8-byte signature come the IHDR length and type at 8..15, then width at 16 and height
  // at 20.
  png.replace(16, 8, be32(width) + be32(height));
  // The CRC covers the 4 type bytes plus the 13 IHDR data bytes, 17 bytes from offset 12, and is
  // stored right after them at 29. Because it is kept valid, the loader reaches the size check
  // instead of stopping at a bad checksum.
  png.replace(29, 4, be32(crc32(png.substr(12, 17))));
  d.write(file, png);
}

// A saved state in the INI file, loaded one second into the drive.
std::function<void(const DemoSetCopy&)> savedState(const std::string& record) {
  // Writes slot 1 of the INI file with the record quoted as its value, and a script that loads
  // slot 1 one second into the two-second run.
  return [record](const DemoSetCopy& d) {
    d.write(Ini, "[Software]\nVantorel\\Halvet\\Save1=\"" + record + "\"\nVantorel\\Halvet\\Save1Title=x\n");
    d.write(Script, "1 load 1\n");
  };
}
// Points the run at the files savedState writes. The single quotes keep a root with spaces in it
// as one shell word once withRoot fills it in.
constexpr const char* WithSavedState = "--settings '<root>/s.ini' --script '<root>/s.txt'";

class MalformedDataRun : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedDataRun, EndsWithItsMessages) {
  const Malformed& c = GetParam();
  // The copy is named after the case, so parallel or repeated cases never share damage, and the
  // destructor removes it when the test ends.
  const DemoSetCopy data(c.name);
  c.change(data);
  const std::string root = data.root().string();
  // Every case drives the same route and vehicle for two seconds. Only the damaged data and the
  // optional extra arguments differ.
  const auto r = testing::runHeadless("--data " + testing::quoted(data.root()) + " --route " + Route + " --vehicle " +
                                      Vehicle + " --seconds 2 " + withRoot(c.arguments, root));
  std::vector<std::string> expected;
  for (const std::string& line : c.lines) expected.push_back(withRoot(line, root));
  // Streaming r.err shows the whole stderr on failure, so the context around a wrong or missing
  // line is visible.
  EXPECT_EQ(reportedLines(r.err), expected) << r.err;
  EXPECT_EQ(r.exitStatus, c.exitStatus) << r.err;
}

// gtest uses the name as the parameter's test name, so every case name must be unique and contain
// only letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<Malformed>& info) { return info.param.name; }

// Shows a parameter as its name alone, since the struct holds a std::function and raw byte lists
// that gtest would otherwise dump.
void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

const std::string SettingsError = "halt: stringファイルに誤りがあります";
const std::string FrameRateRefused = "halt: [Disp] の映像フレームレートは1以上にしてください";
const std::string VehicleError = "halt: 車両ファイルに誤りがあります- 列車の基本設定";
const std::string NotchError = "halt: 車両ファイルに誤りがあります[Notch]";
const std::string TonsRefused = "halt: [Tons] は 1 以上が必要です";
const std::string BrakeStepsRefused = "halt: ブレーキの段数を3段以上に設定してください";
const std::string PanelPictureError = "halt: cab\\E231\\panel.pngの生成エラー";
const std::string PanelJpegError = "halt: cab\\E231\\panel.jpgの生成エラー";
const std::string MonitorError = "halt: 路線ファイルに誤りがあります。[SoundData]:cab\\common\\monitor.bmp";
const std::string NoVideo = "message: 映像オープンエラー";
const std::string VideoUnreadable = "message: 映像ファイルを開けませんmovie\\east_main.avi";
const std::string StateUnreadable = "message: 保存された運転状態を読み取れません";
// Both "<root>"s are filled in by withRoot, and "<time>" matches the stamp reportedLines writes in
// place of the real one.
const std::string IniUnreadable =
    "message: 設定ファイル <root>/s.ini を読み取れないため <root>/s.ini.unreadable-<time> "
    "として残し、新しい設定ファイルを始めました";

// The route error of the second station's row with `fields` in place of ",0,2367,".
std::string stationRowError(const std::string& fields) {
  // The expected halt quotes the whole row. `fields` stands for the ",0,2367," piece, including
  // both commas, so the fixed tail begins with the next field.
  return "halt: 路線ファイルに誤りがあります。[Station]:潮見坂" + fields + "150,2,3,1,1083117,75,30,1,0,0,1,0,2337,30";
}

// Prefixes the little-endian byte-order mark and follows each byte with a zero byte. For ASCII
// text, this is exactly UTF-16LE.
std::string utf16(const std::string& text) {
  std::string wide = "\xFF\xFE";
  for (char c : text) wide += std::string{c, '\0'};
  return wide;
}

// The panel picture as a JPEG: the vehicle names it, the file holds `bytes`
// (the timetable picture, damaged by `damage`).
std::function<void(const DemoSetCopy&)> panelJpeg(std::function<void(std::string&)> damage) {
  // The damaged bytes come from the timetable JPEG. panel.png stays in place, so only the
  // vehicle's reference decides which file the loader opens. replace fails the case if the vehicle
  // no longer names the PNG.
  return [damage](const DemoSetCopy& d) {
    std::string jpeg = d.read(TimetableJpeg);
    damage(jpeg);
    d.replace(Vehicle, "cab\\E231\\panel.png", "cab\\E231\\panel.jpg");
    d.write("cab/E231/panel.jpg", jpeg);
  };
}

// A JPEG whose frame header claims the given size.
void setJpegSize(std::string& jpeg, std::uint16_t width, std::uint16_t height) {
  // Finds the first baseline frame marker. The 2-byte length and the 1-byte precision follow it,
  // so height sits at marker + 5 and width at marker + 7. When no marker is found, the assertion
  // returns and leaves the JPEG unchanged.
  const auto sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  jpeg.replace(sof + 5, 4, be16(height) + be16(width));
}

// The unchanged-set case is the baseline: a clean run with no lines and status 0 shows that every
// other case fails because of its own change.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, MalformedDataRun,
    ::testing::Values(
        Malformed{"UnchangedSet", [](const DemoSetCopy&) {}, {}, 0},
        Malformed{"SettingsMissing",
                  [](const DemoSetCopy& d) { d.remove(Settings); },
                  {SettingsError, "halt: ファイル <root>/vantorel.dat を開けません"}},
        Malformed{"SettingsIsAFolder",
                  [](const DemoSetCopy& d) { d.makeFolder(Settings); },
                  {SettingsError, "halt: ファイル <root>/vantorel.dat を開けません"}},
        Malformed{
            "SettingsEmpty", [](const DemoSetCopy& d) { d.write(Settings, ""); }, {SettingsError, FrameRateRefused}},
        Malformed{"SettingsCutInDisp", [](const DemoSetCopy& d) { d.truncate(Settings, 20); }, {SettingsError}},
        Malformed{"SettingsFrameRateWord",
                  [](const DemoSetCopy& d) { d.replace(Settings, "30,1", "thirty,1"); },
                  {SettingsError}},
        Malformed{"SettingsFrameRateZero",
                  [](const DemoSetCopy& d) { d.replace(Settings, "30,1", "0,1"); },
                  {SettingsError, FrameRateRefused}},
        Malformed{"SettingsWidthOverflow",
                  [](const DemoSetCopy& d) { d.replace(Settings, "\r\n160\r\n", "\r\n99999999999\r\n"); },
                  {SettingsError}},
        Malformed{"SettingsNulInValue",
                  [](const DemoSetCopy& d) {
                    // The literal is split after the NUL so that the following '0' is not read as
                    // part of an octal escape. The explicit length keeps the bytes past the NUL.
                    d.replace(Settings, "\r\n160\r\n",
                              std::string("\r\n16\0"
                                          "0\r\n",
                                          7));
                  },
                  {SettingsError}},
        Malformed{"SettingsNulBytesInRemark",
                  [](const DemoSetCopy& d) { d.write(Settings, std::string(64, '\0') + "\n" + d.read(Settings)); },
                  {},
                  0},
        Malformed{"SettingsTenMegabyteRemark",
                  [](const DemoSetCopy& d) { d.write(Settings, TenMegabytes + "\n" + d.read(Settings)); },
                  {},
                  0},
        Malformed{"SettingsTenMegabyteNumber",
                  [](const DemoSetCopy& d) { d.replace(Settings, "\r\n160\r\n", "\r\n" + TenMegabytes + "\r\n"); },
                  {SettingsError}},
        Malformed{"SettingsUtf16",
                  [](const DemoSetCopy& d) { d.write(Settings, utf16("[Disp]\r\n30,1\r\n800\r\n160\r\n90\r\n0\r\n")); },
                  {SettingsError, FrameRateRefused}},
        Malformed{
            "SettingsBinaryGarbage",
            [](const DemoSetCopy& d) { d.write(Settings, repeated(std::string("\x82\xFF\x00\x9F[\r", 6), 4000)); },
            {SettingsError, FrameRateRefused}}),
    caseName);

// Most cases change the first value after a section header. Because replace insists the text is
// there, a demo set that has changed makes the case fail instead of silently testing nothing.
INSTANTIATE_TEST_SUITE_P(
    VehicleFile, MalformedDataRun,
    ::testing::Values(
        Malformed{"VehicleIsAFolder",
                  [](const DemoSetCopy& d) { d.makeFolder(Vehicle); },
                  {VehicleError, "halt: ファイル <root>/train_E231.dat を開けません"}},
        Malformed{"VehicleCutInNotchTable",
                  [](const DemoSetCopy& d) { d.truncate(Vehicle, d.read(Vehicle).find("[Notch]") + 20); },
                  {NotchError}},
        Malformed{
            "VehicleCutInFirstKey", [](const DemoSetCopy& d) { d.truncate(Vehicle, 40); }, {VehicleError, TonsRefused}},
        Malformed{"VehicleBrakeWord",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[Brake]\r\n9", "[Brake]\r\nnine"); },
                  {VehicleError}},
        Malformed{"VehicleBrakeNegative",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[Brake]\r\n9", "[Brake]\r\n-9"); },
                  {BrakeStepsRefused}},
        Malformed{"VehicleBrakeOneStep",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[Brake]\r\n9", "[Brake]\r\n1"); },
                  {BrakeStepsRefused}},
        Malformed{"VehiclePowerOverflow",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[Power]\r\n5", "[Power]\r\n2147483648"); },
                  {VehicleError}},
        Malformed{"VehiclePowerHex",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[Power]\r\n5", "[Power]\r\n0x7FFFFFFF"); },
                  {VehicleError, "halt: [Power] は 11 以下が必要です"}},
        Malformed{"VehicleTonsHugeExponent",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[Tons]\r\n300", "[Tons]\r\n1e4000"); },
                  {VehicleError}},
        Malformed{"VehicleTonsBeyondFixedPoint",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[Tons]\r\n300", "[Tons]\r\n1e300"); },
                  {VehicleError}},
        Malformed{"VehicleTonsNotANumber",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[Tons]\r\n300", "[Tons]\r\nnan"); },
                  {VehicleError}},
        Malformed{"VehicleMaxSpeedInfinite",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[MaxSpeed]\r\n120", "[MaxSpeed]\r\ninf"); },
                  {VehicleError}},
        Malformed{"VehicleNotchTableOverCapacity",
                  [](const DemoSetCopy& d) {
                    // Appends a second [Notch] section of 400 six-line rows, more than the table
                    // holds. The expected outcome is the plain notch error, not a crash.
                    d.append(Vehicle,
                             "[Notch]\r\n" + repeated("1.1\r\n1.1\r\n28\r\n60\r\n1.5\r\n0\r\n", 400) + "#\r\n");
                  },
                  {NotchError}},
        Malformed{"VehicleNulInNotchRow",
                  [](const DemoSetCopy& d) {
                    // Splitting the literal keeps "\0" and "1" from merging into one octal escape.
                    // 13 bytes cover "[Notch]\r\n1." and the NUL plus the final '1'.
                    d.replace(Vehicle, "[Notch]\r\n1.1",
                              std::string("[Notch]\r\n1.\0"
                                          "1",
                                          13));
                  },
                  {NotchError}},
        Malformed{"VehicleInvalidShiftJisInRemark",
                  [](const DemoSetCopy& d) { d.write(Vehicle, "\x81\xFF\x82\n" + d.read(Vehicle)); },
                  {},
                  0},
        Malformed{"VehicleUtf8BomFirst",
                  [](const DemoSetCopy& d) { d.write(Vehicle, "\xEF\xBB\xBF\r\n" + d.read(Vehicle)); },
                  {},
                  0},
        Malformed{"VehicleUtf16",
                  [](const DemoSetCopy& d) { d.write(Vehicle, utf16(d.read(Vehicle).substr(0, 400))); },
                  {VehicleError, TonsRefused}},
        Malformed{"VehicleTenMegabyteRemark",
                  [](const DemoSetCopy& d) { d.write(Vehicle, TenMegabytes + "\n" + d.read(Vehicle)); },
                  {},
                  0},
        Malformed{"VehicleTenMegabyteCars",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[Cars]\r\n10", "[Cars]\r\n" + TenMegabytes); },
                  {VehicleError}},
        Malformed{"VehicleDieselWithNotches",
                  [](const DemoSetCopy& d) { d.replace(Vehicle, "[Engine_Type]\r\n1", "[Engine_Type]\r\n0"); },
                  {"halt: 動力が気動車なのにNotch指定があります"}},
        Malformed{"VehiclePanelPictureMissing", [](const DemoSetCopy& d) { d.remove(PanelPng); }, {PanelPictureError}},
        Malformed{"VehicleRunningSoundMissing",
                  [](const DemoSetCopy& d) { d.remove(RailWave); },
                  {"halt: sound\\rail_00.wavが見つかりません"}}),
    caseName);

// The last case changes no file: its damage is the --start-station 99 argument, passed through
// `arguments`.
INSTANTIATE_TEST_SUITE_P(
    RouteFile, MalformedDataRun,
    ::testing::Values(
        Malformed{
            "RouteMissing",
            [](const DemoSetCopy& d) { d.remove(Route); },
            {"halt: 路線ファイルに誤りがあります。その他:", "halt: ファイル <root>/line_Local_East1.dat を開けません"}},
        Malformed{"RouteEmpty", [](const DemoSetCopy& d) { d.write(Route, ""); }, {NoVideo}, 0},
        Malformed{"RouteCutInSpeedUnitTable",
                  [](const DemoSetCopy& d) { d.truncate(Route, d.read(Route).find("[SpeedUnit]") + 20); },
                  {"halt: 路線ファイルに誤りがあります。[SpeedUnit]:", "halt: '' is not a valid integer value"}},
        Malformed{"RouteStationFrameWord",
                  [](const DemoSetCopy& d) { d.replace(Route, ",0,2367,", ",0,x2367,"); },
                  {stationRowError(",0,x2367,"), "halt: 'x2367' is not a valid integer value"}},
        Malformed{"RouteStationTrailingBlank",
                  [](const DemoSetCopy& d) { d.replace(Route, ",0,2367,", ",0,2367 ,"); },
                  {stationRowError(",0,2367 ,"), "halt: '2367 ' is not a valid integer value"}},
        Malformed{"RouteStationFrameOverflow",
                  [](const DemoSetCopy& d) { d.replace(Route, ",0,2367,", ",0,99999999999,"); },
                  {stationRowError(",0,99999999999,"), "halt: '99999999999' is not a valid integer value"}},
        // The failure's own text ends at the NUL byte: it is kept as a C string.
        Malformed{"RouteStationNul",
                  [](const DemoSetCopy& d) {
                    // The expected halt reuses the same bytes, NUL included. The second line stops
                    // at the NUL, as the case's own comment explains.
                    d.replace(Route, ",0,2367,",
                              std::string(",0,23\0"
                                          "67,",
                                          8));
                  },
                  {stationRowError(std::string(",0,23\0"
                                               "67,",
                                               8)),
                   "halt: '23"}},
        Malformed{"RouteStationTableOverCapacity",
                  [](const DemoSetCopy& d) {
                    // Inserts 600 rows at the top of the table, beyond the 501-row limit the
                    // message names. The reported row is the inserted one.
                    d.replace(Route, "[Station]\r\n",
                              "[Station]\r\n" + repeated("X,0,10,150,2,3,1,0,75,30,0,0,0,0,0,0,20\r\n", 600));
                  },
                  {"halt: 路線ファイルに誤りがあります。[Station]:X,0,10,150,2,3,1,0,75,30,0,0,0,0,0,0,20",
                   "halt: 表の行数が上限(501行)を超えています"}},
        Malformed{"RouteSignalTableOverCapacity",
                  [](const DemoSetCopy& d) {
                    // Inserts 3000 signal rows, far beyond the same 501-row limit. The first
                    // inserted row is the one reported.
                    d.replace(
                        Route, "[Signal]\r\n",
                        "[Signal]\r\n" + repeated("0,0,0,4,10,20,30,40,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n", 3000));
                  },
                  {"halt: 路線ファイルに誤りがあります。[Signal]:0,0,0,4,10,20,30,40,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
                   "halt: 表の行数が上限(501行)を超えています"}},
        Malformed{"RouteSignalTablesUnequal",
                  [](const DemoSetCopy& d) { d.replace(Route, "[Signal2]\r\n2234444444\r\n", "[Signal2]\r\n"); },
                  {"halt: 信号機数不一致:6:5"}},
        Malformed{
            "RouteSignal2DigitsWord",
            [](const DemoSetCopy& d) { d.replace(Route, "[Signal2]\r\n2234444444", "[Signal2]\r\n22344x4444"); },
            {"halt: 路線ファイルに誤りがあります。[Signal2]:22344x4444", "halt: 'x' is not a valid integer value"}},
        Malformed{
            "RouteSlopeBeyondFixedPoint",
            [](const DemoSetCopy& d) { d.replace(Route, "[Slope]\r\n", "[Slope]\r\n1e300,0,100\r\n"); },
            {"halt: 路線ファイルに誤りがあります。[Slope]:1e300,0,100", "halt: '1e300' is not a valid currency value"}},
        Malformed{"RouteSpeedUnitLargestFrames",
                  [](const DemoSetCopy& d) {
                    // Adds one row with the largest frame numbers an int holds. It must run
                    // cleanly, so nothing in the frame handling overflows into a halt.
                    d.replace(Route, "[SpeedUnit]\r\n", "[SpeedUnit]\r\n2147483646,2147483647,65,65\r\n");
                  },
                  {},
                  0},
        Malformed{"RouteSpeedUnitAbsurdSpeed",
                  [](const DemoSetCopy& d) { d.replace(Route, "1020,1717,65,65", "1020,1717,2147483647,-2147483648"); },
                  {"halt: 路線ファイルに誤りがあります。[SpeedUnit]:3行目",
                   "halt: 区間の距離が大きすぎます(路線の始点から1万km以内にしてください)"}},
        Malformed{
            "RouteFrictionWord",
            [](const DemoSetCopy& d) { d.replace(Route, "[Friction]\r\n0.30", "[Friction]\r\nhigh"); },
            {"halt: 路線ファイルに誤りがあります。その他:high", "halt: 'high' is not a valid floating point value"}},
        Malformed{
            "RouteTenMegabyteStationName",
            [](const DemoSetCopy& d) { d.replace(Route, "[Station]\r\n", "[Station]\r\n" + TenMegabytes + "\r\n"); },
            {},
            0},
        Malformed{"RouteTenMegabyteRemark",
                  [](const DemoSetCopy& d) { d.write(Route, TenMegabytes + "\n" + d.read(Route)); },
                  {},
                  0},
        Malformed{"RouteUtf16",
                  [](const DemoSetCopy& d) { d.write(Route, utf16(d.read(Route).substr(0, 300))); },
                  {NoVideo},
                  0},
        Malformed{"RouteSignPictureMissing",
                  [](const DemoSetCopy& d) { d.remove("image/sign/teimoku.bmp"); },
                  {"halt: 停目の生成エラー"}},
        Malformed{"RouteEnvironmentSoundMissing",
                  [](const DemoSetCopy& d) { d.remove(FieldWave); },
                  {"halt: sound\\env_field.wavが見つかりません"}},
        Malformed{"RouteStartStationBeyondTable",
                  [](const DemoSetCopy&) {},
                  {"halt: 開始駅の番号99が路線の駅の範囲外です"},
                  2,
                  "--start-station 99"}),
    caseName);

// PNG cases damage the panel picture, and BMP cases the monitor picture. The BMP offsets are the
// standard header fields: 10 is the pixel data offset, 18 and 22 are width and height, and 28 is
// bits per pixel.
INSTANTIATE_TEST_SUITE_P(
    Pictures, MalformedDataRun,
    ::testing::Values(
        Malformed{"PngCutInHeader", [](const DemoSetCopy& d) { d.truncate(PanelPng, 20); }, {PanelPictureError}},
        Malformed{"PngCutInData",
                  [](const DemoSetCopy& d) { d.truncate(PanelPng, d.read(PanelPng).size() / 2); },
                  {PanelPictureError}},
        Malformed{"PngAbsurdSize",
                  [](const DemoSetCopy& d) { setPngSize(d, PanelPng, 0x7FFFFFFF, 0x7FFFFFFF); },
                  {PanelPictureError}},
        Malformed{"PngLargestSizeWithoutItsData",
                  [](const DemoSetCopy& d) { setPngSize(d, PanelPng, 16384, 16384); },
                  {PanelPictureError}},
        Malformed{"PngZeroBytes", [](const DemoSetCopy& d) { d.write(PanelPng, ""); }, {PanelPictureError}},
        Malformed{
            "PngIsText", [](const DemoSetCopy& d) { d.write(PanelPng, "not a picture\r\n"); }, {PanelPictureError}},
        Malformed{"PngIsAFolder", [](const DemoSetCopy& d) { d.makeFolder(PanelPng); }, {PanelPictureError}},
        Malformed{"BmpCutInHeader",
                  [](const DemoSetCopy& d) { d.truncate(MonitorBmp, 30); },
                  {MonitorError, "halt: cab\\common\\monitor.bmp: BMP file ends inside its header"}},
        Malformed{"BmpCutInPixels",
                  [](const DemoSetCopy& d) { d.truncate(MonitorBmp, 200); },
                  {MonitorError, "halt: cab\\common\\monitor.bmp: BMP pixel data is truncated (146 of 134400 bytes)"}},
        Malformed{"BmpAbsurdSize",
                  [](const DemoSetCopy& d) { d.overwrite(MonitorBmp, 18, le32(100000) + le32(0x80000000u)); },
                  {MonitorError,
                   "halt: cab\\common\\monitor.bmp: BMP picture size 100000 x 2147483648 is out of range (1 to 16384 "
                   "per side)"}},
        Malformed{
            "BmpPixelOffsetPastEnd",
            [](const DemoSetCopy& d) { d.overwrite(MonitorBmp, 10, le32(0xFFFFFFF0u)); },
            {MonitorError, "halt: cab\\common\\monitor.bmp: BMP pixel data offset 4294967280 is outside the file"}},
        Malformed{"BmpNoSuchBitDepth",
                  [](const DemoSetCopy& d) { d.overwrite(MonitorBmp, 28, std::string("\x07\x00", 2)); },
                  {MonitorError, "halt: cab\\common\\monitor.bmp: unsupported BMP bit depth 7"}},
        Malformed{"JpegIntact", panelJpeg([](std::string&) {}), {}, 0},
        Malformed{"JpegCutInHeader", panelJpeg([](std::string& j) { j.resize(100); }), {PanelJpegError}},
        Malformed{"JpegCutInScan", panelJpeg([](std::string& j) { j.resize(j.size() / 2); }), {PanelJpegError}},
        Malformed{"JpegAbsurdSize", panelJpeg([](std::string& j) { setJpegSize(j, 65500, 65500); }), {PanelJpegError}},
        Malformed{"JpegZeroSize", panelJpeg([](std::string& j) { setJpegSize(j, 0, 0); }), {PanelJpegError}},
        Malformed{"JpegGarbageAfterMarker",
                  panelJpeg([](std::string& j) { j = "\xFF\xD8\xFF" + repeated("\xC4\x00", 500); }),
                  {PanelJpegError}}),
    caseName);

// These offsets assume the fmt chunk directly follows the RIFF header, as in the canonical 44-byte
// layout: 20 is the format code, 22 channels, 24 sample rate, 34 bits per sample and 40 the data
// size.
INSTANTIATE_TEST_SUITE_P(
    Waves, MalformedDataRun,
    ::testing::Values(
        Malformed{"WaveCutInHeader", [](const DemoSetCopy& d) { d.truncate(RailWave, 30); }, {RailCut}},
        Malformed{"WaveCutInData", [](const DemoSetCopy& d) { d.truncate(RailWave, 1001); }, {RailCut}},
        Malformed{"WaveHalfFloatSamples",
                  [](const DemoSetCopy& d) { d.overwrite(RailWave, 20, std::string("\x03\x00", 2)); },
                  {"halt: sound\\rail_00.wavを読み込めません(Decoder not found)"}},
        Malformed{"WaveTwentyFourBitsInTwoByteBlocks",
                  [](const DemoSetCopy& d) { d.overwrite(RailWave, 34, std::string("\x18\x00", 2)); },
                  {RailInvalid}},
        Malformed{"WaveSixChannelsInTwoByteBlocks",
                  [](const DemoSetCopy& d) { d.overwrite(RailWave, 22, std::string("\x06\x00", 2)); },
                  {RailInvalid}},
        Malformed{
            "WaveDataSizeAbsurd", [](const DemoSetCopy& d) { d.overwrite(RailWave, 40, le32(0xFFFFFFFFu)); }, {}, 0},
        Malformed{"WaveZeroRate", [](const DemoSetCopy& d) { d.overwrite(RailWave, 24, le32(0)); }, {RailInvalid}},
        Malformed{"WaveZeroChannels",
                  [](const DemoSetCopy& d) { d.overwrite(RailWave, 22, std::string("\x00\x00", 2)); },
                  {"halt: sound\\rail_00.wavを読み込めません(チャンネル数がありません)"}},
        Malformed{
            "WaveTenHoursOfSilence", [](const DemoSetCopy& d) { d.write(RailWave, tenHours(true)); }, {RailTooLong}},
        Malformed{
            "WaveTenHoursUntold", [](const DemoSetCopy& d) { d.write(RailWave, tenHours(false)); }, {RailTooLong}},
        Malformed{"WaveIsGarbage",
                  [](const DemoSetCopy& d) { d.write(FieldWave, repeated("RIFF\x01", 99)); },
                  {"halt: sound\\env_field.wavを読み込めません(Invalid data found when processing input)"}},
        Malformed{"WaveIsRandomBytes",
                  [](const DemoSetCopy& d) { d.write(FieldWave, randomBytes(4096)); },
                  {"halt: sound\\env_field.wavを読み込めません(Invalid data found when processing input)"}},
        Malformed{"WaveZeroBytes",
                  [](const DemoSetCopy& d) { d.write(FieldWave, ""); },
                  {"halt: sound\\env_field.wavを読み込めません(Invalid data found when processing input)"}},
        Malformed{"FlacInsteadCutInHalf",
                  [](const DemoSetCopy& d) {
                    const auto flac = d.root() / "sound" / "rail_00.flac";
                    // sox must be on PATH. If the conversion fails, the assertion records a fatal
                    // failure and leaves the lambda, and the run still follows on the uncut set.
                    ASSERT_EQ(
                        std::system(
                            ("sox " + testing::quoted(d.root() / RailWave) + " " + testing::quoted(flac)).c_str()),
                        0);
                    // With the wave gone, the expected halt names the FLAC file, so the cut FLAC
                    // is what the loader reads.
                    d.remove(RailWave);
                    d.truncate("sound/rail_00.flac", d.read("sound/rail_00.flac").size() / 2);
                  },
                  {"halt: sound\\rail_00.flacを読み込めません(Invalid data found when processing input)"}}),
    caseName);

// Every video case expects status 0: a damaged or missing video ends at most in a message, and the
// drive goes on.
INSTANTIATE_TEST_SUITE_P(
    Videos, MalformedDataRun,
    ::testing::Values(
        Malformed{"VideoMissing", [](const DemoSetCopy& d) { d.remove(Video); }, {NoVideo}, 0},
        Malformed{"VideoCutInHeader", [](const DemoSetCopy& d) { d.truncate(Video, 100); }, {VideoUnreadable}, 0},
        Malformed{"VideoCutInFrames", [](const DemoSetCopy& d) { d.truncate(Video, 200000); }, {}, 0},
        Malformed{"VideoGarbage",
                  [](const DemoSetCopy& d) { d.write(Video, "RIFF" + repeated("\x13\x37garbage", 5000)); },
                  {VideoUnreadable},
                  0},
        Malformed{"VideoZeroBytes", [](const DemoSetCopy& d) { d.write(Video, ""); }, {VideoUnreadable}, 0},
        Malformed{"VideoIsAFolder", [](const DemoSetCopy& d) { d.makeFolder(Video); }, {NoVideo}, 0}),
    caseName);

// Each record begins with the route file name and six numbers. A wrong route, too few fields or
// words give a message, while out-of-range numbers must run silently with status 0.
INSTANTIATE_TEST_SUITE_P(
    SavedStates, MalformedDataRun,
    ::testing::Values(
        Malformed{"StateWellFormed", savedState("line_Local_East1.dat,1,0,2367,1083117,0,0"), {}, 0, WithSavedState},
        Malformed{"StateOtherRoute",
                  savedState("line_Local_West1.dat,1,0,2367,1083117,0,0"),
                  {"message: 運転状態を保存したダイヤではありません"},
                  0,
                  WithSavedState},
        Malformed{"StateTooFewFields", savedState("line_Local_East1.dat,1,0"), {StateUnreadable}, 0, WithSavedState},
        Malformed{"StateWordsForNumbers",
                  savedState("line_Local_East1.dat,one,fast,far,noon,here,none"),
                  {StateUnreadable},
                  0,
                  WithSavedState},
        Malformed{"StateStationBeyondTable",
                  savedState("line_Local_East1.dat,9999,0,2367,1083117,0,0"),
                  {},
                  0,
                  WithSavedState},
        Malformed{
            "StateNegativeStation", savedState("line_Local_East1.dat,-5,0,2367,1083117,0,0"), {}, 0, WithSavedState},
        Malformed{"StateAbsurdNumbers",
                  savedState("line_Local_East1.dat,1,1e300,2147483647,-2147483648,-1e300,2147483647"),
                  {},
                  0,
                  WithSavedState},
        Malformed{"StateTenMegabytes",
                  savedState("line_Local_East1.dat," + TenMegabytes),
                  {StateUnreadable},
                  0,
                  WithSavedState},
        Malformed{"StateNulBytes",
                  savedState(std::string("line_Local_East1.dat,1\0,0,2367", 30)),
                  {IniUnreadable, "message: 運転状態が保存されていません"},
                  0,
                  WithSavedState},
        Malformed{"IniIsBinary",
                  [](const DemoSetCopy& d) {
                    // 4000 bytes of NUL, 0xFF, '[' and 0x81 make the INI unreadable. The script
                    // then loads slot 1, saves slot 2 at 1.5 seconds and loads it back at 2
                    // seconds, all within the two-second run.
                    d.write(Ini, repeated(std::string("\0\xFF[\x81", 4), 1000));
                    d.write(Script, "1 load 1\n1.5 save 2\n2 load 2\n");
                  },
                  // The save goes to the fresh file and loads back.
                  {IniUnreadable, "message: 運転状態が保存されていません", "message: 運転状態を保存しました"},
                  0,
                  WithSavedState}),
    caseName);

}  // namespace
}  // namespace cab
