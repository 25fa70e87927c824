// The adapted controller's calibration codes from the settings store.
#include "core/input/controllers/calibration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/headless_platform.h"

namespace cab {
namespace {

const std::vector<std::string> Names = {"P0", "P1", "P2", "P3", "P4", "P5", "B0", "B1",
                                        "B2", "B3", "B4", "B5", "B6", "B7", "B8", "EB"};

TEST(Calibration, TheCodesAreReadInOrderUntilTheFirstMissingOrBadValue) {
  struct Case {
    std::string name;
    std::string badName, badValue;  // a value left out (empty) or given as this text
    int readCount;
  };
  const Case cases[] = {
      {"all sixteen", "", "", 16},
      {"B3 missing", "B3", "", 9},
      {"P0 no integer", "P0", "twelve", 0},
      {"EB no integer", "EB", "1.5", 15},
  };
  for (const Case& c : cases) {
    headless::MemorySettingsStore store;
    for (std::size_t i = 0; i < Names.size(); ++i) {
      if (Names[i] == c.badName && c.badValue.empty()) continue;
      store.write(CalibrationKeyPath, Names[i], Names[i] == c.badName ? c.badValue : std::to_string(100 + i));
    }
    store.write("\\Software\\Vantorel\\Halvet", "P0", "7");  // another key's value is not a code
    std::array<int, CalibrationCount> codes;
    codes.fill(-1);
    readCalibration(store, codes);
    for (int i = 0; i < CalibrationCount; ++i)
      EXPECT_EQ(codes[static_cast<std::size_t>(i)], i < c.readCount ? 100 + i : -1) << c.name << " " << Names[i];
    // Reading writes nothing back.
    if (c.badValue.empty() && !c.badName.empty()) {
      EXPECT_FALSE(store.read(CalibrationKeyPath, c.badName));
    }
  }
}

}  // namespace
}  // namespace cab
