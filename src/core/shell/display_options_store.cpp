/*
 * Stores the five display options as integers under one settings key, and builds the messages
 * shown when a write fails. Reading and writing both walk the same name-to-member table, so stored
 * names and fields always pair the same way. Reading is all-or-nothing. Writing attempts every
 * option even after a failure, and reports only the first failure.
 */
#include "core/shell/display_options_store.h"

#include <array>
#include <optional>
#include <utility>

#include "core/data/record_file_reader.h"
#include "core/platform/settings_store.h"

namespace cab {

namespace {

// Each stored name is paired with a pointer to its DisplayOptions member; the array size is fixed
// at 5.
std::array<std::pair<const char*, int DisplayOptions::*>, 5> optionFields() {
  return {{{"Kanko", &DisplayOptions::Kanko},
           {"Information", &DisplayOptions::Information},
           {"ATS", &DisplayOptions::ATS},
           {"Tunnel", &DisplayOptions::Tunnel},
           {"Moji", &DisplayOptions::Moji}}};
}

std::optional<int> readInt(const SettingsStore& store, const char* name) {
  auto text = store.read(OptionsKeyPath, name);
  if (!text) return std::nullopt;
  // A text that toInt rejects with FormatError is treated like a missing value.
  try {
    return RecordFileReader::toInt(*text);
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

}  // namespace

DisplayOptions readDisplayOptions(const SettingsStore& store) {
  DisplayOptions options;
  for (const auto& [name, field] : optionFields()) {
    auto value = readInt(store, name);
    // A single bad or missing value discards the values already read and returns the fixed
    // defaults.
    if (!value) return DisplayOptions{0, 1, 0, 0, 1};
    options.*field = *value;
  }
  return options;
}

std::optional<SettingsWriteFailure> writeDisplayOptions(SettingsStore& store, const DisplayOptions& options) {
  std::optional<SettingsWriteFailure> first;
  for (const auto& [name, field] : optionFields()) {
    auto failure = store.write(OptionsKeyPath, name, std::to_string(options.*field));
    // Writing goes on after a failure; a later failure never replaces the first one.
    if (failure && !first) first = std::move(failure);
  }
  return first;
}

namespace {

std::string fileAndReason(const SettingsWriteFailure& failure) {
  // The parenthesised file and reason are added only for the first failure of its kind; otherwise
  // the suffix is empty.
  return failure.firstOfItsKind ? "（" + failure.file + ": " + failure.reason + "）" : "";
}

}  // namespace

std::string optionsNotSavedText(const SettingsWriteFailure& failure) {
  return "表示設定をファイルに保存できませんでした" + fileAndReason(failure);
}

std::string stateNotSavedText(const SettingsWriteFailure& failure) {
  return "運転状態をファイルに保存できませんでした" + fileAndReason(failure) + "。この実行の間は復元できます";
}

}  // namespace cab
