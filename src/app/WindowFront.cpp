#include "app/WindowFront.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Host.h"

#ifndef VELVANE_INSTALLED_WINDOW_MODULE
#define VELVANE_INSTALLED_WINDOW_MODULE "../lib/velvane/velvane-window.so"
#endif

// Linked into the program (Android's single library, a test program), or else null here and
// found in the module.
extern "C" __attribute__((weak)) int velvane_window_main(const VelvaneWindowCall* call);

namespace velvane {
namespace {

namespace fs = std::filesystem;
using Entry = int (*)(const VelvaneWindowCall*);

constexpr const char* kModule = "velvane-window.so";

/// The module where an installation puts it (relative to the program's folder), else beside
/// the program as the build leaves it.
fs::path ModuleFile() {
    const fs::path program = Host::ProgramFolder();
    std::error_code ec;
    if (const fs::path installed = program / VELVANE_INSTALLED_WINDOW_MODULE; fs::is_regular_file(installed, ec))
        return installed.lexically_normal();
    return program / kModule;
}

Entry LoadEntry(std::string& error) {
    if (velvane_window_main) return velvane_window_main;
    const fs::path file = ModuleFile();
    return reinterpret_cast<Entry>(Host::LoadFunction(file, "velvane_window_main", error));
}

}  // namespace

int RunWindowFront(const std::vector<std::string>& args) {
    std::string error;
    const Entry entry = LoadEntry(error);
    if (!entry) {
        std::fprintf(stderr, "velvane: cannot load the window front end (%s); reinstall velvane, or add --headless\n",
                     error.c_str());
        return 1;
    }
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    const VelvaneWindowCall call{VELVANE_WINDOW_FRONT_VERSION, int(argv.size()), argv.data()};
    return entry(&call);
}

}  // namespace velvane
