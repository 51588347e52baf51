#pragma once
// The level verifier of the editor and the library (ui/LevelVerifier.h): this program started
// again as `velvane verify LEVEL --json --progress` in a process of its own, so that the search
// resets and forks a process of its own and never the one that shows the interface. Its
// progress lines are read from its stderr as they come, its result object from its stdout once
// it has ended; nothing waits for it. It runs at a lower priority than the interface, so the
// frames keep coming while it takes every core.
#include <sys/types.h>

#include <string>

#include "ui/LevelVerifier.h"

namespace velvane {

class ChildVerifier : public LevelVerifier {
public:
    /// `program`: this program's file; `dataFolder`: the data folder the verify command is given.
    ChildVerifier(std::string program, std::string dataFolder);
    ~ChildVerifier() override { Cancel(); }
    ChildVerifier(const ChildVerifier&) = delete;
    ChildVerifier& operator=(const ChildVerifier&) = delete;

    void Start(const std::string& path) override;
    void Cancel() override;
    bool Running() const override { return child > 0 || failure.has_value(); }
    std::optional<VerifyOutcome> Poll() override;
    VerifyProgress Progress() const override { return progress; }

    /// The verify process while it runs (-1 when none does).
    pid_t ChildId() const { return child; }

    /// This program's file (Host::ProgramFile()), else `argv0`.
    static std::string OwnProgram(const char* argv0);

private:
    void ReadOutput();
    void TakeProgressLines();
    VerifyOutcome Ended(int status);
    void CloseOutputs();

    std::string program, dataFolder;
    pid_t child = -1;
    int out = -1, err = -1;  // the read ends of its stdout and stderr
    std::string outText, errText;
    std::string lastError;   // its last line on stderr that was no progress
    VerifyProgress progress;
    std::optional<VerifyOutcome> failure;  // it could not be started: handed over by the next Poll
};

}  // namespace velvane
