/*
 * Mixes sound on the thread that calls Update and pushes it to an SDL device queue. An update
 * completes finished loads, hands new ones to the worker, mixes as many sample frames as the
 * elapsed time holds, copies them into a ring and queues them if a device is open. Queue steers
 * the waiting amount between a cushion and a limit and records it in queuedFrames, which
 * GetOutputData uses to step back from the newest ring frame to the one being heard.
 */
#include "platform/backends/sdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioMixdown.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"

namespace velvane {
namespace {

constexpr int kWantedRate = 48000;
constexpr double kMinLatency = 0.04;  // seconds queued at least
constexpr double kMinSlack = 0.05;    // seconds allowed above that before late sound is dropped
constexpr size_t kHistoryFrames = 16384 + kWantedRate;  // the largest spectrum, plus a second of latency

}  // namespace

std::unique_ptr<SdlAudioSystem> SdlAudioSystem::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return std::unique_ptr<SdlAudioSystem>(new SdlAudioSystem(0, kWantedRate, false));
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // fed through SDL_QueueAudio
    // Only the rate may differ from the request, so the byte arithmetic in Queue can count on two
    // float channels; the mixer is built with the rate obtained.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::unique_ptr<SdlAudioSystem>(new SdlAudioSystem(0, kWantedRate, false));
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioSystem>(new SdlAudioSystem(id, have.freq, true));
}

SdlAudioSystem::SdlAudioSystem(uint32_t id, int rate, bool subsystem)
    : AudioSystem(rate),
      device(id),
      ownsSubsystem(subsystem),
      worker([this](const AudioLoadRequest& r) { return Decode(r); }),
      history(2 * kHistoryFrames, 0.0f) {}

SdlAudioSystem::~SdlAudioSystem() {
    if (device) SDL_CloseAudioDevice(device);
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioSystem::Update(float unscaledSeconds) {
    // Completing before handing over new requests: a load never completes in the frame that asked.
    CompleteLoads();
    for (auto& request : TakeRequests()) worker.Submit(std::move(request));
    const std::vector<float> block = MixFrame(unscaledSeconds);
    Remember(block);
    if (device) Queue(block, unscaledSeconds);
}

void SdlAudioSystem::CompleteLoads() {
    for (const auto& request : worker.CompleteFinished())
        if (!request->error().empty())
            Log::Error("cannot load the audio clip '" + request->path() + "': " + request->error());
}

std::vector<float> SdlAudioSystem::MixFrame(float unscaledSeconds) {
    // The fraction is carried so that rounding loses no time: at 44100 Hz, updates of 0.0125 s
    // need 551.25 frames, so three give 551 and the fourth 552.
    frameCarry += std::max(0.0, double(unscaledSeconds)) * outputSampleRate();
    const auto frames = size_t(frameCarry);
    frameCarry -= double(frames);
    std::vector<float> block(2 * frames, 0.0f);
    for (AudioSource* source : Sources()) MixVoices(source->Voices(), outputSampleRate(), block);
    for (AudioSource* source : Sources()) source->Advance(unscaledSeconds);
    ClampSamples(block);
    return block;
}

void SdlAudioSystem::Queue(const std::vector<float>& block, float unscaledSeconds) {
    const double rate = outputSampleRate();
    smoothedFrame = smoothedFrame == 0 ? unscaledSeconds : smoothedFrame * 0.9 + unscaledSeconds * 0.1;
    // At 48000 Hz and 1/60 s a frame both floors win: target 1920, slack 2400. At a steady 0.1 s
    // they grow to 7200 and 9600, a cushion longer than the frame itself.
    const auto target = size_t(std::max(kMinLatency, 1.5 * smoothedFrame) * rate);
    const auto slack = size_t(std::max(kMinSlack, 2.0 * smoothedFrame) * rate);
    size_t queued = SDL_GetQueuedAudioSize(device) / (2 * sizeof(float));
    if (queued == 0 && fed) ++dryUpdates;
    if (queued < target / 4) {
        // Starting, or run dry after a stall: build the cushion up again with silence.
        const std::vector<float> silence(2 * (target - queued), 0.0f);
        SDL_QueueAudio(device, silence.data(), Uint32(silence.size() * sizeof(float)));
        queued = target;
    }
    const size_t frames = block.size() / 2;
    // After a long frame the sound would lag its positions: drop the part that is too late.
    const size_t limit = target + slack;
    // The block's earliest frames are the ones dropped: with a limit of 4320, 4000 queued and 800
    // new, skip is 480 and the last 320 are queued.
    const size_t skip = queued + frames > limit ? std::min(frames, queued + frames - limit) : 0;
    if (skip < frames)
        SDL_QueueAudio(device, block.data() + 2 * skip, Uint32((frames - skip) * 2 * sizeof(float)));
    queuedFrames = queued + frames - skip;
    fed = true;
}

void SdlAudioSystem::Remember(const std::vector<float>& block) {
    const size_t frames = block.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        const size_t at = (written + i) % kHistoryFrames;
        history[2 * at] = block[2 * i];
        history[2 * at + 1] = block[2 * i + 1];
    }
    written += frames;
}

void SdlAudioSystem::GetOutputData(std::span<float> out, int channel) const {
    const size_t n = out.size(), side = channel == 1 ? 1 : 0;
    // The clamp keeps the delay plus the n frames asked for inside the ring, so reads do not reach
    // back to overwritten frames.
    const size_t delay = std::min(queuedFrames, kHistoryFrames - std::min(n, kHistoryFrames));
    // The frame being heard now is `delay` frames before the newest one mixed.
    const size_t end = written >= delay ? written - delay : 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t back = n - i;  // 1 for the newest
        // With 1000 written, a delay of 200 and n of 4, end is 800 and the output holds frames 796
        // to 799. Positions before the first frame or older than the ring read as silence.
        out[i] = back > end || back > kHistoryFrames ? 0.0f : history[2 * ((end - back) % kHistoryFrames) + side];
    }
}

}  // namespace velvane
