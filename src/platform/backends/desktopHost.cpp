// The host on desktop Linux (and other POSIX desktops): POSIX signals, /proc, the XDG base
// directories and dlopen.
#include "platform/Host.h"

#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <system_error>

namespace velvane::Host {

void PrepareProcess() { std::signal(SIGXFSZ, SIG_IGN); }

std::filesystem::path ProgramFile() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::filesystem::path ProgramFolder() { return ProgramFile().parent_path(); }

std::filesystem::path UserDataFolder() {
    // An empty variable counts as unset, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "velvane";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/velvane";
    return {};
}

void* LoadFunction(const std::filesystem::path& file, const char* function, std::string& error) {
    // RTLD_NOW: a library that does not fit this program fails here, not half-way through.
    void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        error = why ? why : "cannot load " + file.string();
        return nullptr;
    }
    ::dlerror();
    void* found = ::dlsym(library, function);
    if (!found) {
        const char* why = ::dlerror();
        error = why ? why : std::string(function) + " is not in " + file.string();
    }
    return found;
}

}  // namespace velvane::Host
