#pragma once

#include <vector>

namespace cab {

class SoundMixer;
struct SoundBank;
struct VehicleSpec;

// Every sound channel the drive's rules address by number, in the vehicle
// file's order: the vehicle's sound keys and tables, then the call-out
// channel after the bank's channels. A negative number names no sound and is
// left out.
std::vector<int> soundChannelsInUse(const VehicleSpec& v, const SoundBank& bank);

// Tells, once each and before the drive starts, of the channels in use that
// the mixer has no room for (with the mixer's own message); the mixer keeps
// them silent and tells of them no more.
void checkSoundChannels(const VehicleSpec& v, const SoundBank& bank, SoundMixer& mixer);

}  // namespace cab
