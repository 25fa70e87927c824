/*
 * Collects the channel numbers the vehicle's sound settings name, in a fixed key order, with the
 * bank's call-out channel last. Negative numbers and repeats are dropped, and each channel keeps
 * the place of its first appearance. checkSoundChannels passes each collected channel to the
 * mixer's channel check.
 */
#include "core/data/sound_channel_check.h"

#include <algorithm>

#include "core/data/vehicle_spec.h"
#include "core/sound/sound_bank.h"
#include "core/sound/sound_mixer.h"

namespace cab {

std::vector<int> soundChannelsInUse(const VehicleSpec& v, const SoundBank& bank) {
  std::vector<int> channels;
  // The linear search keeps the first position of a repeated channel; for example, channels 3, 5,
  // 3 give the list 3, 5.
  const auto add = [&](int channel) {
    if (channel >= 0 && std::find(channels.begin(), channels.end(), channel) == channels.end())
      channels.push_back(channel);
  };
  const auto addAll = [&](const auto& list) {
    for (const int channel : list) add(channel);
  };
  const auto addParts = [&](const std::array<int, 5>& heldHorn) {
    addAll(std::array{heldHorn[0], heldHorn[1], heldHorn[2], heldHorn[3]});  // the fifth is the interval
  };
  addAll(v.Sound_Rev);
  add(v.Sound_EB[0]);  // the second value is a speed
  addAll(v.Sound_Apply);
  addAll(std::array{v.Sound_Ats1, v.Sound_Ats2, v.Sound_Ats3, v.Sound_Atc, v.Sound_Horn});
  addParts(v.Sound_Horn2);
  add(v.Sound_Horn3);
  addParts(v.Sound_Horn4);
  addAll(std::array{v.Sound_DoorOpen, v.Sound_DoorClose});
  addAll(v.Sound_Hasten);
  addAll(std::array{v.Sound_EBring, v.Sound_squeak, v.CP_Start, v.CP_Cnt, v.CP_End, v.Stop, v.Buzzer, v.DepSign,
                    v.ATS_Warn});
  // The three brake tables hold pairs, and both channels of each pair are taken.
  for (const auto* table : {&v.Sound_BK, &v.Sound_BR, &v.Sound_BA})
    for (const SoundPair& pair : *table) addAll(std::array{pair.first, pair.second});
  for (const auto* table : {&v.Sound_PA, &v.Sound_PR, &v.Sound_PK}) addAll(*table);
  // Only the first SwitchSoundCount and CurrentPCount rows are used; the rows after them are
  // ignored.
  for (int i = 0; i < v.SwitchSoundCount; ++i) add(v.SwitchSound[static_cast<std::size_t>(i)].channel);
  for (int i = 0; i < v.CurrentPCount; ++i) add(v.CurrentP[static_cast<std::size_t>(i)].sound);
  addAll(v.EngineSound2);
  // The call-out channel comes from the bank, not from the vehicle file.
  add(bank.calloutChannel());
  return channels;
}

void checkSoundChannels(const VehicleSpec& v, const SoundBank& bank, SoundMixer& mixer) {
  for (const int channel : soundChannelsInUse(v, bank)) mixer.checkChannel(channel);
}

}  // namespace cab
