#pragma once
// Decodes audio load requests on a worker thread, so that a long song never holds up a frame.
// The owner's thread collects what is finished and completes it there, so a clip turns loaded
// between two frames, never in the middle of one.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioSystem.h"

namespace velvane {

class AudioLoadWorker {
public:
    /// Reads and decodes one request on the worker thread; throws to fail it.
    using DecodeFunction = std::function<DecodedAudio(const AudioLoadRequest&)>;

    explicit AudioLoadWorker(DecodeFunction decode);
    /// Lets the decode in progress finish; completes what is finished and fails what never began.
    ~AudioLoadWorker();
    AudioLoadWorker(const AudioLoadWorker&) = delete;

    void Submit(std::shared_ptr<AudioLoadRequest> request);
    /// Completes, on the calling thread, every request decoded since the last call (never waits).
    std::vector<std::shared_ptr<AudioLoadRequest>> CompleteFinished();
    /// Submitted and not yet completed.
    size_t unfinished() const;
    /// Decoded and waiting for CompleteFinished.
    size_t finishedWaiting() const;

private:
    struct Result {
        std::shared_ptr<AudioLoadRequest> request;
        std::optional<DecodedAudio> audio;
        std::string error;
    };
    void Run(std::stop_token stop);

    DecodeFunction decode;
    mutable std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<std::shared_ptr<AudioLoadRequest>> queue;
    std::vector<Result> finished;
    size_t decoding = 0;
    std::jthread thread;  // last, so it starts once everything it uses exists
};

}  // namespace velvane
