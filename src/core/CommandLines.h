#pragma once
// The start options ("no-hud", "no-debug", "invencible", "show-fps", "general-vol N",
// "music-vol N"), read once per process into MainValues and the two audio mixers.
#include <string>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/Component.h"

namespace velvane {

/// Applies the options in `args` in order; each argument is compared whole and case-sensitively.
/// A volume option is one argument: the option name, one space, a "." decimal number. A missing
/// mixer is skipped. Returns false when a volume is not a number: reading stops there (the error
/// is logged), and the options read before it keep their effect.
bool ReadStartOptions(const std::vector<std::string>& args, AudioMixer* general, AudioMixer* music);

/// Component of the first scene: reads the process's command line the first time it is created.
class CommandLines : public Component {
public:
    CommandLines() = default;
    CommandLines(AudioMixer* general, AudioMixer* music) : general(general), music(music) {}

    AudioMixer* general = nullptr;  // mixer of the sound effects (scene data)
    AudioMixer* music = nullptr;    // mixer of the music (scene data)
    /// Set once the options have been read without error; later copies remove themselves.
    static bool readed;

protected:
    void Awake() override;
};

}  // namespace velvane
