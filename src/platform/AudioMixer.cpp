/*
 * Looks up a mixer's parameters by name and turns its volume in decibels into a linear gain.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace velvane {

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    auto it = parameters.find(parameter);
    if (it == parameters.end()) return false;
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    auto it = parameters.find(parameter);
    if (it == parameters.end()) return false;
    value = it->second;
    return true;
}

float AudioMixer::Gain() const {
    float db = 0;
    GetFloat("volume", db);
    if (db <= -80.0f) return 0.0f;
    // The cap at 20 dB limits the gain to 10; -20 dB gives 0.1 and 0 dB gives 1.
    return std::pow(10.0f, std::min(db, 20.0f) / 20.0f);
}

}  // namespace velvane
