/*
 * Passes requests from the queue through the decoder to the finished list, with one mutex guarding
 * both lists and the decoding count. The worker only decodes; Complete and Fail are called on the
 * thread that runs CompleteFinished or the destructor.
 */
#include "platform/AudioLoadWorker.h"

namespace velvane {

AudioLoadWorker::AudioLoadWorker(DecodeFunction d)
    : decode(std::move(d)), thread([this](std::stop_token stop) { Run(stop); }) {}

AudioLoadWorker::~AudioLoadWorker() {
    thread.request_stop();
    // After the join no other thread uses the queue, so it is read below without the lock.
    thread.join();
    CompleteFinished();
    for (auto& request : queue) request->Fail("the audio system closed before the clip was loaded");
}

void AudioLoadWorker::Submit(std::shared_ptr<AudioLoadRequest> request) {
    if (!request) return;
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(request));
    }
    wake.notify_one();
}

std::vector<std::shared_ptr<AudioLoadRequest>> AudioLoadWorker::CompleteFinished() {
    std::vector<Result> done;
    {
        std::lock_guard lock(mutex);
        // Swapped out so that requests complete without the lock, and the worker isn't held up
        // meanwhile.
        done.swap(finished);
    }
    std::vector<std::shared_ptr<AudioLoadRequest>> out;
    for (Result& r : done) {
        if (r.audio) r.request->Complete(std::move(*r.audio));
        else r.request->Fail(std::move(r.error));
        out.push_back(std::move(r.request));
    }
    return out;
}

size_t AudioLoadWorker::unfinished() const {
    std::lock_guard lock(mutex);
    return queue.size() + size_t(decoding) + finished.size();
}

size_t AudioLoadWorker::finishedWaiting() const {
    std::lock_guard lock(mutex);
    return finished.size();
}

void AudioLoadWorker::Run(std::stop_token stop) {
    for (;;) {
        Result r;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, stop, [this] { return !queue.empty(); });
            if (stop.stop_requested()) return;  // what is still queued fails in the destructor
            r.request = std::move(queue.front());
            queue.pop_front();
            // Keeps the request counted in unfinished() while it is in neither list.
            ++decoding;
        }
        // An exception leaving the thread function would end the program, so it becomes the
        // request's error text.
        try {
            r.audio = decode(*r.request);
        } catch (const std::exception& e) {
            r.error = e.what();
        } catch (...) {
            r.error = "the decoder failed";
        }
        std::lock_guard lock(mutex);
        --decoding;
        finished.push_back(std::move(r));
    }
}

}  // namespace velvane
