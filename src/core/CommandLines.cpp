/*
 * Applies the process's start options to MainValues and the two mixers. ReadStartOptions tries
 * each argument as a flag first and as a volume option second; an argument that is neither is
 * ignored. CommandLines::Awake runs this until one pass succeeds and records that in the static
 * readed.
 */
#include "core/CommandLines.h"

#include <exception>
#include <string_view>

#include "core/MainValues.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velvane {
namespace {

using GlobalValues::MainValues;

bool ApplyFlag(const std::string& arg) {
    if (arg == "no-hud") MainValues::useHud = false;
    else if (arg == "no-debug") MainValues::useDebugger = false;
    else if (arg == "invencible") MainValues::invencible = true;
    else if (arg == "show-fps") MainValues::showFPS = true;
    else return false;
    return true;
}

/// "name value" split at its single space; any other number of spaces is no volume option.
bool SplitVolumeOption(std::string_view arg, std::string_view& name, std::string_view& value) {
    // "general-vol 0.5" splits at index 11 into general-vol and 0.5; a second space anywhere, even
    // a trailing one, is refused.
    const size_t space = arg.find(' ');
    if (space == std::string_view::npos || arg.find(' ', space + 1) != std::string_view::npos) return false;
    name = arg.substr(0, space);
    value = arg.substr(space + 1);
    return true;
}

void ApplyVolume(const std::string& arg, AudioMixer* general, AudioMixer* music) {
    std::string_view name, value;
    if (!SplitVolumeOption(arg, name, value)) return;
    AudioMixer* mixer;
    if (name == "general-vol") mixer = general;
    else if (name == "music-vol") mixer = music;
    else return;
    // Parsed before the mixer is tested, so a malformed volume ends the reading even when that
    // mixer is missing.
    const float volume = MainValues::GetCI().ParseFloat(value);  // throws on a non-number
    if (mixer) mixer->SetFloat("volume", volume);
}

}  // namespace

bool ReadStartOptions(const std::vector<std::string>& args, AudioMixer* general, AudioMixer* music) {
    for (const std::string& arg : args) {
        if (ApplyFlag(arg)) continue;
        try {
            ApplyVolume(arg, general, music);
        } catch (const std::exception& e) {
            Log::Exception(e.what(), "reading the start option \"" + arg + "\"");
            return false;
        }
    }
    return true;
}

bool CommandLines::readed = false;

void CommandLines::Awake() {
    if (readed) {
        Destroy(this);
        return;
    }
    // After a failed read readed stays false, so the next instance applies the options again from
    // the first argument.
    if (ReadStartOptions(CommandLine::Arguments(), general, music)) readed = true;
}

}  // namespace velvane
