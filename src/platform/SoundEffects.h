#pragma once
// The game's short sound effects, synthesized when first asked for rather than read from files:
// each is a few layered tones and noises with sweeping pitch and fast-falling envelopes, made the
// same every time. Game code asks for them by name:
//   "jump", "superJump", "hit", "gem", "crown", "fallingGroup", "finish", "fall", "box", "click".
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace velvane {

class AudioClip;

class SoundEffects {
public:
    /// Every effect's name.
    static std::span<const std::string_view> Names();
    /// Synthesizes one effect as a mono clip at `rate` samples per second; null for an unknown name.
    static std::shared_ptr<AudioClip> Synthesize(std::string_view name, int rate = 44100);

    /// Makes every effect at `rate`.
    explicit SoundEffects(int rate = 44100);
    /// The process-wide set, made on first use at 44.1 kHz.
    static const SoundEffects& Shared();
    /// The effect of that name, or null.
    std::shared_ptr<AudioClip> Get(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

}  // namespace velvane
