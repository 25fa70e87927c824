/*
 * Reads the adapted controller's calibration codes from the settings store, one named value per
 * index.
 */
#include "core/input/controllers/calibration.h"

#include <string>

#include "core/data/record_file_reader.h"
#include "core/platform/settings_store.h"

namespace cab {

namespace {

// Maps an index to its value name: with 16 codes, 0 … 5 give P0 … P5, 6 … 14 give B0 … B8, and 15
// gives EB.
std::string calibrationName(int i) {
  if (i < CalibrationBrakeFirst) return "P" + std::to_string(i - CalibrationPowerFirst);
  if (i < CalibrationCount - 1) return "B" + std::to_string(i - CalibrationBrakeFirst);
  return "EB";
}

}  // namespace

void readCalibration(const SettingsStore& store, std::array<int, CalibrationCount>& codes) {
  for (int i = 0; i < CalibrationCount; ++i) {
    const auto text = store.read(CalibrationKeyPath, calibrationName(i));
    // Stopping here keeps the codes already stored for the earlier indices.
    if (!text) return;
    try {
      codes[static_cast<std::size_t>(i)] = RecordFileReader::toInt(*text);
    } catch (const FormatError&) {
      return;
    }
  }
}

}  // namespace cab
