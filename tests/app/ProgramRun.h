#pragma once
// Runs a program the way a person's shell would: its own arguments, a working folder of its
// own and changed environment variables, with stdout, stderr and the exit code kept apart.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"

namespace velvane::testutil {

struct ProgramRun {
    int code = -1;  // the exit code; -1 when the program could not be started or was killed
    std::string out, err;
};

struct RunPlace {
    std::filesystem::path folder;  // the working folder; empty: this process's
    /// Variables to set (a value) or remove (nullopt) for the program only.
    std::vector<std::pair<std::string, std::optional<std::string>>> env;
};

namespace detail {

/// A file for one of the program's outputs, opened for writing; removed with the object.
struct OutputFile {
    OutputFile() {
        char name[] = "/tmp/velvane-run-XXXXXX";
        fd = ::mkstemp(name);
        path = name;
    }
    ~OutputFile() {
        if (fd >= 0) ::close(fd);
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::string Text() const {
        const std::vector<uint8_t> bytes = Files::ReadBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }
    int fd = -1;
    std::filesystem::path path;
};

[[noreturn]] inline void StartChild(const std::string& program, const std::vector<std::string>& args,
                                    const RunPlace& place, int out, int err) {
    if (!place.folder.empty() && ::chdir(place.folder.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : place.env) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(program.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace detail

inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const RunPlace& place = {}) {
    detail::OutputFile out, err;
    ProgramRun run;
    if (out.fd < 0 || err.fd < 0) return run;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) detail::StartChild(program, args, place, out.fd, err.fd);
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.code = WEXITSTATUS(status);
    run.out = out.Text();
    run.err = err.Text();
    return run;
}

}  // namespace velvane::testutil
