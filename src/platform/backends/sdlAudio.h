#pragma once
// The sound device (SDL2 audio). Every frame the playing sources are mixed on the main thread,
// from their positions at the frame's start and for exactly the frame's unscaled time, and
// queued to the device: what is heard follows the play positions the game reads, a short,
// steady latency behind (kept between a floor and a ceiling; a long frame drops what is too
// late rather than let the sound drift). Clips are decoded on a worker thread and turn loaded
// between frames. Without a device the system still mixes, unheard, so output data and spectrum
// stay live.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioLoadWorker.h"
#include "platform/AudioSystem.h"

namespace velvane {

class SdlAudioSystem : public AudioSystem {
public:
    /// Opens the default output device, stereo float (SDL_AUDIODRIVER picks the driver: "dummy"
    /// for machines without sound). On failure the system plays unheard and `error` says why.
    static std::unique_ptr<SdlAudioSystem> Open(std::string& error);
    ~SdlAudioSystem() override;

    bool hasDevice() const { return device != 0; }
    void Update(float unscaledSeconds) override;
    /// What the device plays now: the mixed output, latency taken into account.
    void GetOutputData(std::span<float> out, int channel) const override;
    /// Seconds of sound waiting at the device after the last update.
    float queuedSeconds() const { return float(queuedFrames) / float(outputSampleRate()); }
    /// Updates at which the device had run dry since it opened.
    int underruns() const { return dryUpdates; }
    /// Loads handed to the decoding thread and not completed yet.
    size_t loadsInProgress() const { return worker.unfinished(); }

private:
    SdlAudioSystem(uint32_t device, int rate, bool subsystem);
    void CompleteLoads();
    std::vector<float> MixFrame(float unscaledSeconds);
    void Queue(const std::vector<float>& block, float unscaledSeconds);
    void Remember(const std::vector<float>& block);

    uint32_t device;
    bool ownsSubsystem;
    AudioLoadWorker worker;
    double frameCarry = 0;      // fractions of a sample frame not mixed yet
    double smoothedFrame = 0;   // seconds per frame, smoothed
    size_t queuedFrames = 0;
    bool fed = false;
    int dryUpdates = 0;
    std::vector<float> history;  // interleaved stereo ring of the latest output
    size_t written = 0;          // frames ever written to the ring
};

}  // namespace velvane
