#pragma once
// A verifier for headless tests of the interfaces that verify levels: it records the files it
// is given and ends when the test says, with the outcome the test gives. Installed as the
// program's maker while the fixture lives.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/LevelVerifier.h"

namespace velvane::testutil {

struct FakeVerifierLog {
    std::vector<std::string> started;        // files, in order
    int cancelled = 0;
    std::optional<VerifyOutcome> next;       // handed over by the next Poll, then cleared
    VerifyProgress progress;
    bool running = false;
};

class FakeVerifier : public LevelVerifier {
public:
    explicit FakeVerifier(std::shared_ptr<FakeVerifierLog> log) : log(std::move(log)) {}
    void Start(const std::string& path) override {
        if (log->running) Cancel();
        log->started.push_back(path);
        log->running = true;
    }
    void Cancel() override {
        if (log->running) ++log->cancelled;
        log->running = false;
    }
    bool Running() const override { return log->running; }
    std::optional<VerifyOutcome> Poll() override {
        if (!log->running || !log->next) return std::nullopt;
        log->running = false;
        return std::exchange(log->next, std::nullopt);
    }
    VerifyProgress Progress() const override { return log->progress; }

private:
    std::shared_ptr<FakeVerifierLog> log;
};

/// Makes FakeVerifiers sharing one log while it lives; the program has no verifier afterwards.
class FakeVerifiers {
public:
    FakeVerifiers() {
        LevelVerifiers::SetMaker([l = log] { return std::make_unique<FakeVerifier>(l); });
    }
    ~FakeVerifiers() { LevelVerifiers::SetMaker({}); }
    FakeVerifierLog& operator*() const { return *log; }
    FakeVerifierLog* operator->() const { return log.get(); }

private:
    std::shared_ptr<FakeVerifierLog> log = std::make_shared<FakeVerifierLog>();
};

}  // namespace velvane::testutil
