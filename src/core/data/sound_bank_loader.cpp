/*
 * Loads the waves of a drive's sounds and binds them to mixer channels. SoundFiles caches decoded
 * waves by their folder-plus-name path, so a file that several rows name is read and decoded once.
 * The list loaders push one entry per row in use, leaving a null wave for an empty name, so
 * positions stay equal to row numbers. loadSoundBank runs the loading phases in a fixed order with
 * their progress texts, then binds the drive, environment and engine lists at the bank's base
 * channels and sets the engine gains. A missing or undecodable file throws DataError.
 */
#include "core/data/sound_bank_loader.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <variant>

#include "core/common/data_directory.h"
#include "core/data/data_error.h"
#include "core/data/route_data.h"
#include "core/data/rows_in_use.h"
#include "core/data/sound_file_fallback.h"
#include "core/data/vehicle_spec.h"
#include "core/platform/sound_decoder.h"
#include "core/platform/status_sink.h"
#include "core/sound/sound_mixer.h"

namespace cab {

namespace {

// The default value, returned for an empty name, is a null wave of 0 seconds.
struct LoadedSound {
  WavePtr wave;
  int seconds = 0;
};

// The sound files of one load. A file that several rows name (the same
// call-out at many signals, say) is read and decoded once and its wave shared.
class SoundFiles {
 public:
  SoundFiles(const DataDirectory& data, const SoundDecoder& decoder) : data_(data), decoder_(decoder) {}

  // One sound file: folder + name. An empty name loads nothing.
  LoadedSound load(const std::string& folder, const std::string& name) {
    if (name.empty()) return {};
    const std::string path = folder + name;
    // The cache key is the requested path, not the file actually opened, so the fallback lookup
    // and the decode happen only once per path.
    if (const auto known = loaded_.find(path); known != loaded_.end()) return known->second;
    const std::string file = soundFileToOpen(data_, path);
    const auto bytes = data_.readBytes(file);
    // This message names the path that was asked for; the decode error below names the file
    // actually read, which may be a fallback with another extension.
    if (!bytes) throw DataError(path + "が見つかりません");
    auto decoded = decoder_.decode(*bytes);
    if (auto* error = std::get_if<SoundDecoder::Error>(&decoded))
      throw DataError(file + "を読み込めません(" + error->text + ")");
    auto wave = std::make_shared<const Wave>(std::move(std::get<Wave>(decoded)));
    const int seconds = wave->wholeSeconds();
    // Stores the wave and its whole seconds together, so a cache hit returns the same length.
    return loaded_[path] = {std::move(wave), seconds};
  }

 private:
  const DataDirectory& data_;
  const SoundDecoder& decoder_;
  std::unordered_map<std::string, LoadedSound> loaded_;
};

template <class Names>
void loadList(SoundFiles& files, const std::string& folder, const Names& names, std::vector<WavePtr>& waves,
              std::vector<int>* seconds = nullptr) {
  // Empty names still push an entry, so index i always belongs to row i.
  for (const std::string& name : names) {
    LoadedSound s = files.load(folder, name);
    waves.push_back(std::move(s.wave));
    // Lengths are collected only when a vector is given; only the drive and environment lists pass
    // one.
    if (seconds) seconds->push_back(s.seconds);
  }
}

// Call-out slots 0 … 39 from "[KankoSound1]", then the "[KankoSound2]"
// rows, which take the slots from 22 on.
void loadCallouts(SoundFiles& files, const RouteData& r, SoundBank& bank) {
  // KankoCount is clamped to the vector's size, so it cannot index past Kanko.
  const int kankoEnd = std::min(r.KankoCount, int(r.Kanko.size()));
  // The slots are null-filled up to the larger of the KankoSound1 size and the clamped count. For
  // example, 40 names and a count of 30 give 40 slots.
  bank.calloutWaves.assign(std::size_t(std::max(int(r.KankoSound1.size()), kankoEnd)), nullptr);
  for (int i = 0; i < int(r.KankoSound1.size()); ++i)
    bank.calloutWaves[std::size_t(i)] = files.load("", r.KankoSound1[std::size_t(i)]).wave;
  // Kanko rows with an index below RouteCapacity::KankoSound1 are skipped. Rows from there up to
  // the clamped count overwrite the slots already filled, so on overlap the Kanko file wins.
  for (int i = RouteCapacity::KankoSound1; i < kankoEnd; ++i)
    bank.calloutWaves[std::size_t(i)] = files.load("", r.Kanko[std::size_t(i)].filename).wave;
  loadList(files, "", rowsInUse(r.OtherKanko, r.OtherKankoCount), bank.otherCalloutWaves);
  loadList(files, "", rowsInUse(r.LimitKanko, r.LimitKankoCount), bank.limitCalloutWaves);
}

template <class Rows>
void loadEngineSounds(SoundFiles& files, const std::string& folder, const Rows& rows, std::vector<WavePtr>& waves) {
  // Each engine row's index field is used as the file name.
  for (const auto& row : rows) waves.push_back(files.load(folder, row.index).wave);
}

// Channel = base + position, so a null wave leaves its own channel unbound while later waves keep
// their numbers. Each bound channel is stopped right after binding.
void bindList(const std::vector<WavePtr>& waves, int base, SoundMixer& mixer) {
  for (std::size_t i = 0; i < waves.size(); ++i) {
    const int channel = base + int(i);
    if (!waves[i]) continue;
    mixer.bind(channel, waves[i]);
    mixer.stop(channel);
  }
}

}  // namespace

SoundBank loadSoundBank(const SoundSources& s, SoundMixer& mixer, StatusSink& status) {
  const VehicleSpec& v = s.vehicle;
  const RouteData& r = s.route;
  SoundBank bank;
  SoundFiles files(s.data, s.decoder);
  status.progress("DirectSoundオブジェクトを作成しています(走行音)");
  // The phases load in the order of their progress texts: drive, environment, call-outs, then
  // engine sounds.
  loadList(files, s.vehicleDirectory, rowsInUse(v.DriveSound, v.DriveSoundCount), bank.driveWaves, &bank.driveSeconds);
  status.progress("DirectSoundオブジェクトを作成しています(環境音)");
  loadList(files, "", rowsInUse(r.SoundData, r.SoundDataCount), bank.envWaves, &bank.envSeconds);
  status.progress("DirectSoundオブジェクトを作成しています(喚呼)");
  loadCallouts(files, r, bank);
  loadEngineSounds(files, s.vehicleDirectory, rowsInUse(v.EngineSound1, v.EngineSound1Count), bank.engineWaves1);
  loadEngineSounds(files, s.vehicleDirectory, rowsInUse(v.EngineSound3, v.EngineSound3Count), bank.engineWaves3);

  status.progress("サウンドを読み込んでいます");
  // Binding starts only after every file has loaded, so a DataError thrown while loading leaves
  // the mixer unbound. The call-out waves are not bound here.
  bindList(bank.driveWaves, 0, mixer);
  bindList(bank.envWaves, bank.routeBase(), mixer);
  bindList(bank.engineWaves1, bank.engineBase1(), mixer);
  bindList(bank.engineWaves3, bank.engineBase3(), mixer);
  // One gain pair per engine wave, both parts set to 1.
  bank.engineGain1.assign(bank.engineWaves1.size(), {1, 1});
  bank.engineGain3.assign(bank.engineWaves3.size(), {1, 1});
  return bank;
}

}  // namespace cab
