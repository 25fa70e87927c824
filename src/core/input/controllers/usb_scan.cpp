/*
 * Turns game controller readings into handle positions and characters posted as keys. USBScan
 * builds one Reading (x from the first stick; y and the two button words from the second) and
 * compares the reading's sum with the last sum acted on. Only on a change does it restart
 * vigilance, run the mapping for the chosen kind and call masconupdate for each handle that moved.
 * JoystickState carries the last sum and the last handles from one scan to the next;
 * chooseControllerKind seeds the handles, and scanControllers does the tick's reading from the
 * source.
 */
#include "core/input/controllers/usb_scan.h"

#include <array>
#include <utility>

#include "core/data/vehicle_spec.h"
#include "core/input/controllers/notch_codes.h"
#include "core/route/protection/protection_context.h"
#include "core/route/protection/protection_state.h"
#include "core/route/protection/vigilance.h"
#include "core/vehicle/handle_operations.h"
#include "core/vehicle/masconupdate.h"
#include "core/vehicle/train_state.h"

namespace cab {

namespace {

// Button word A: buttons 0-3 as bits 1 … 8 and buttons 8-15 as bits 16 … 2048;
// button word B: buttons 4-7 as bits 1 … 8.
int buttonWordA(const TDDIDStick& s) {
  // For example, buttons 0 and 9 held give 1 | 32 = 33.
  int word = 0;
  for (int i = 0; i < 4; ++i)
    if (s.getButtons(i)) word |= 1 << i;
  for (int i = 8; i < 16; ++i)
    if (s.getButtons(i)) word |= 1 << (i - 4);
  return word;
}

int buttonWordB(const TDDIDStick& s) {
  int word = 0;
  for (int i = 4; i < 8; ++i)
    if (s.getButtons(i)) word |= 1 << (i - 4);
  return word;
}

// `stick` is the second reading, and its buttons are the ones posted.
struct Reading {
  const TDDIDStick& stick;
  int x, y, a, b;
};

void postButtons(const TDDIDStick& s, std::initializer_list<std::pair<int, char>> buttons, std::string& posted) {
  for (const auto& [button, character] : buttons)
    if (s.getButtons(button)) posted += character;
}

void setPower(TrainState& t, const VehicleSpec& v, int code) { t.powerHandle = powerHandleForCode(t, v, code); }
void setBrake(TrainState& t, const VehicleSpec& v, int code) { t.brakeHandle = brakeHandleForCode(v, code); }

// The adapted controller: the codes it sends are matched against the calibration.
void playStationMapping(const JoystickState& js, const Reading& r, TrainState& t, const VehicleSpec& v,
                        std::string& posted) {
  // The power code is compared as a + x + y, summed in long long so that int overflow cannot
  // occur. The first matching k wins, and with no match the power handle stays as it is.
  for (int k = 0; k <= 5; ++k)
    if (static_cast<long long>(r.a) + r.x + r.y ==
        js.dgCalibration[static_cast<std::size_t>(CalibrationPowerFirst + k)]) {
      setPower(t, v, k);
      break;
    }
  // k runs to 9, so the brake side reads indices 6 … 15, the last being EB.
  for (int k = 0; k <= 9; ++k)
    if (r.b == js.dgCalibration[static_cast<std::size_t>(CalibrationBrakeFirst + k)]) {
      setBrake(t, v, -k);
      break;
    }
  postButtons(r.stick, {{9, '1'}, {1, '3'}, {2, '7'}, {3, '9'}, {8, 'r'}}, posted);
}

// The OHC-PC01 reports its handles as combinations of the two button words (B, A).
constexpr std::array<std::pair<int, int>, 6> OhcPowerCodes{{{4, 16}, {4, 48}, {12, 0}, {12, 32}, {12, 16}, {12, 48}}};
constexpr std::array<std::pair<int, int>, 10> OhcBrakeCodes{
    {{4, 16}, {4, 32}, {4, 0}, {8, 48}, {8, 16}, {8, 32}, {8, 0}, {0, 48}, {0, 16}, {0, 32}}};

void ohcMapping(JoystickState& js, const Reading& r, TrainState& t, const VehicleSpec& v, std::string& posted) {
  // Both tables are matched against the pair (B, A). (4, 16) appears in both, so it sets power 0
  // and then brake 0.
  const std::pair<int, int> code{r.b, r.a};
  for (std::size_t k = 0; k < OhcPowerCodes.size(); ++k)
    if (OhcPowerCodes[k] == code) {
      setPower(t, v, static_cast<int>(k));
      // A power notch above 0 releases the brake; likewise a brake step below 0 releases power.
      if (t.powerHandle > 0) t.brakeHandle = 0;
      break;
    }
  for (std::size_t k = 0; k < OhcBrakeCodes.size(); ++k)
    if (OhcBrakeCodes[k] == code) {
      setBrake(t, v, -static_cast<int>(k));
      if (t.brakeHandle < 0) t.powerHandle = 0;
      break;
    }
  js.heldHornRequest = r.stick.getButtons(0) ? 1 : 0;
  postButtons(r.stick, {{1, '4'}, {2, '7'}}, posted);
  // The sign of y posts one character: 'f' when negative, 'n' when zero, 'b' when positive.
  posted += r.y < 0 ? 'f' : r.y == 0 ? 'n' : 'b';
}

// The axes version: the handles' positions are bands of the axes; a value on
// a band's edge leaves the handle where it is.
struct Band {
  // Both ends are exclusive, so for example y = -5000 falls in no power band and x = 1000 in no
  // brake band.
  long long low, high;  // exclusive
  int code;
};

// Lies beyond the int range, so the outer bands take every int value past their inner edge.
constexpr long long Beyond = 1LL << 40;

// y = 0 gives power code 0, while y = -1 already falls in band 1.
constexpr std::array<Band, 6> PowerBands{{{-1, Beyond, 0},
                                          {-5000, 0, 1},
                                          {-12000, -5000, 2},
                                          {-20000, -12000, 3},
                                          {-30000, -20000, 4},
                                          {-Beyond, -30000, 5}}};
constexpr std::array<Band, 10> BrakeBands{{{-Beyond, 1, 0},
                                           {0, 1000, -1},
                                           {1000, 4000, -2},
                                           {4000, 6000, -3},
                                           {6000, 8000, -4},
                                           {8000, 9500, -5},
                                           {9500, 11000, -6},
                                           {11000, 12000, -7},
                                           {12000, 13000, -8},
                                           {13000, Beyond, -9}}};

template <std::size_t N>
std::optional<int> bandCode(const std::array<Band, N>& bands, int value) {
  for (const Band& b : bands)
    if (value > b.low && value < b.high) return b.code;
  return std::nullopt;
}

void windowsMapping(const Reading& r, TrainState& t, const VehicleSpec& v, std::string& posted) {
  // y sets the power handle and x the brake handle; a value on a band edge leaves that handle as
  // it is.
  if (auto code = bandCode(PowerBands, r.y)) setPower(t, v, *code);
  if (auto code = bandCode(BrakeBands, r.x)) setBrake(t, v, *code);
  postButtons(r.stick, {{0, '9'}, {1, '1'}, {2, '3'}, {3, '7'}, {4, '\r'}, {5, 's'}}, posted);
}

}  // namespace

bool chooseControllerKind(JoystickState& js, const TrainState& t, int kind) {
  // Kinds outside 0 … 3 are rejected, and nothing changes.
  if (kind < KeyboardOnly || kind > OhcPc01) return false;
  js.controllerType = kind;
  // Seeding with the current handles makes the first scan compare against where the keyboard left
  // the handles.
  js.lastPowerHandle = t.powerHandle;
  js.lastBrakeHandle = t.brakeHandle;
  return true;
}

ScanResult USBScan(JoystickState& js, const TDDIDStick& first, const TDDIDStick& second, TrainState& t,
                   ProtectionState& p, const ProtectionContext& c) {
  // x comes from the first stick; y and both button words come from the second.
  const Reading r{second, first.X, second.Y, buttonWordA(second), buttonWordB(second)};
  ScanResult result;
  result.x = r.x;
  result.y = r.y;
  // Any axis values give a sum (wrapping past the int range).
  const int sum = static_cast<int>(static_cast<long long>(r.x) + r.y + r.a + r.b);
  // A changed reading with the same sum, such as x up by 1 and y down by 1, is skipped too. A
  // skipped reading still returns its axes, with `changed` false.
  if (sum == js.lastInputSum) return result;
  result.changed = true;
  vigilanceInput(p, c);
  const VehicleSpec& v = c.vehicle;
  if (js.controllerType == PlayStationDengo)
    playStationMapping(js, r, t, v, result.posted);
  else if (js.controllerType == OhcPc01)
    ohcMapping(js, r, t, v, result.posted);
  else if (js.controllerType == WindowsDengo)
    windowsMapping(r, t, v, result.posted);
  // Any power notch above 0 clears suppressStep.
  if (t.powerHandle > 0) t.suppressStep = 0;
  js.lastInputSum = sum;
  // Each handle is checked on its own, so moving both handles calls masconupdate twice, power
  // first.
  if (t.powerHandle != js.lastPowerHandle) {
    setPowerPending(t);
    masconupdate(t, v, c.labels, p.flags(), c.controllerListener);
  }
  if (t.brakeHandle != js.lastBrakeHandle) {
    setBrakePending(t);
    masconupdate(t, v, c.labels, p.flags(), c.controllerListener);
  }
  // These become the baseline for the next scan's comparison.
  js.lastPowerHandle = t.powerHandle;
  js.lastBrakeHandle = t.brakeHandle;
  return result;
}

std::optional<ScanResult> scanControllers(JoystickState& js, JoystickSource* source, TrainState& t, ProtectionState& p,
                                          const ProtectionContext& c) {
  // KeyboardOnly reads nothing and returns no result, so vigilance is not touched.
  if (js.controllerType < WindowsDengo) return std::nullopt;
  TDDIDStick first, second;
  // Without a source, both sticks keep their default values. With one, they come from two
  // successive GetAStick calls after a single Scan.
  if (source) {
    source->Scan();
    first = source->GetAStick();
    second = source->GetAStick();
  }
  return USBScan(js, first, second, t, p, c);
}

}  // namespace cab
