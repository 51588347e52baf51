#include "app/ChildVerifier.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Host.h"

extern char** environ;

namespace velvane {
namespace {

// Below the interface's priority: the search takes every core it may use.
constexpr int kNiceness = 10;
constexpr const char* kCommandPrefix = "velvane verify: ";

/// A pipe whose read end stays here (non-blocking, closed on exec) and whose write end the child gets.
bool OpenPipe(int& readEnd, int& writeEnd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    readEnd = fds[0];
    writeEnd = fds[1];
    return true;
}

void ReadAvailable(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) into.append(buffer, size_t(n));
        else if (n < 0 && errno == EINTR) continue;
        else return;
    }
}

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

ChildVerifier::ChildVerifier(std::string program, std::string dataFolder)
    : program(std::move(program)), dataFolder(std::move(dataFolder)) {}

std::string ChildVerifier::OwnProgram(const char* argv0) {
    if (const std::filesystem::path self = Host::ProgramFile(); !self.empty()) return self.string();
    return argv0 ? argv0 : "velvane";
}

void ChildVerifier::Start(const std::string& path) {
    Cancel();
    progress = {};
    outText.clear();
    errText.clear();
    lastError.clear();
    int outWrite = -1, errWrite = -1;
    if (!OpenPipe(out, outWrite) || !OpenPipe(err, errWrite)) {
        failure = VerifyOutcome::Failed(std::string("cannot start the verifier: ") + std::strerror(errno));
        CloseOutputs();
        CloseFd(outWrite);
        return;
    }
    std::vector<std::string> args{program, "verify", path, "--json", "--progress", "--data-dir", dataFolder};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outWrite, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errWrite, STDERR_FILENO);
    // The window's, the music's and the level files' descriptors are none of the child's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    CloseFd(outWrite);
    CloseFd(errWrite);
    if (error != 0) {
        failure = VerifyOutcome::Failed("cannot start " + program + ": " + std::strerror(error));
        CloseOutputs();
        return;
    }
    child = pid;
    ::setpriority(PRIO_PROCESS, id_t(pid), kNiceness);  // its runs, forked later, inherit it
}

void ChildVerifier::Cancel() {
    failure.reset();
    if (child > 0) {
        // Its run processes end with it: their keeper is killed when it dies, and a paused run
        // ends when its channel to it closes.
        ::kill(child, SIGKILL);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        child = -1;
    }
    CloseOutputs();
}

void ChildVerifier::CloseOutputs() {
    CloseFd(out);
    CloseFd(err);
}

void ChildVerifier::ReadOutput() {
    if (out >= 0) ReadAvailable(out, outText);
    if (err >= 0) ReadAvailable(err, errText);
    TakeProgressLines();
}

void ChildVerifier::TakeProgressLines() {
    for (std::size_t eol; (eol = errText.find('\n')) != std::string::npos; errText.erase(0, eol + 1)) {
        const std::string line = errText.substr(0, eol);
        VerifyProgress p;
        if (std::sscanf(line.c_str(), "progress: row %d of %d", &p.row, &p.finish) == 2) progress = p;
        else if (!line.empty()) lastError = line.rfind(kCommandPrefix, 0) == 0 ? line.substr(std::strlen(kCommandPrefix)) : line;
    }
}

std::optional<VerifyOutcome> ChildVerifier::Poll() {
    if (failure) return std::exchange(failure, std::nullopt);
    if (child <= 0) return std::nullopt;
    ReadOutput();
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) return std::nullopt;
    child = -1;
    // What it wrote before it ended is in the pipes already (its run processes may still hold
    // them open, so no end of file is awaited).
    ReadOutput();
    if (!errText.empty()) {
        errText += '\n';
        TakeProgressLines();
    }
    CloseOutputs();
    return Ended(done < 0 ? -1 : status);
}

VerifyOutcome ChildVerifier::Ended(int status) {
    if (status >= 0 && WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3)) {
        try {
            return VerifyOutcome::FromResult(nlohmann::json::parse(outText));
        } catch (const nlohmann::json::exception&) {
            return VerifyOutcome::Failed("the verifier's result cannot be read");
        }
    }
    if (!lastError.empty()) return VerifyOutcome::Failed(lastError);
    if (status >= 0 && WIFSIGNALED(status)) return VerifyOutcome::Failed("the verifier stopped (signal " + std::to_string(WTERMSIG(status)) + ")");
    return VerifyOutcome::Failed("the verifier ended without a result");
}

}  // namespace velvane
