#pragma once
// An audio mixer group with exposed named parameters ("volume"). Sound sources are routed to a
// mixer; the audio backend reads the parameters each time it mixes.
#include <map>
#include <string>
#include <string_view>

namespace velvane {

class AudioMixer {
public:
    explicit AudioMixer(std::string name = {}) : name(std::move(name)) {}
    const std::string& Name() const { return name; }

    /// Sets an exposed parameter; returns false for a name the mixer does not expose.
    bool SetFloat(std::string_view parameter, float value);
    /// Reads an exposed parameter; returns false (and leaves `value`) for an unknown name.
    bool GetFloat(std::string_view parameter, float& value) const;
    /// The gain the backend applies: "volume" read as decibels (0 = unchanged, -80 = silent).
    float Gain() const;

private:
    std::string name;
    std::map<std::string, float, std::less<>> parameters{{"volume", 0.0f}};
};

}  // namespace velvane
