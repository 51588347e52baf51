#pragma once
// What the program asks of the system it runs on. The answers differ between systems, so they
// come from the system's backend: platform/backends/desktopHost.cpp on desktop Linux (the one
// the build links there); another system brings a file of its own (docs/android.md).
#include <filesystem>
#include <string>

namespace velvane::Host {

/// Sets the process up before anything else runs (desktop: a write beyond the file-size limit
/// fails with an error, and cleans up after itself, instead of killing the program).
void PrepareProcess();

/// The running program's file; empty where there is none to find (an Android app's code lives
/// inside its package).
std::filesystem::path ProgramFile();

/// The folder holding ProgramFile(); empty where there is none.
std::filesystem::path ProgramFolder();

/// The per-user folder for the game's data as the system's conventions place it (desktop:
/// $XDG_DATA_HOME/velvane, else ~/.local/share/velvane); empty when they give none.
std::filesystem::path UserDataFolder();

/// Loads the shared library `file` and finds the C function `function` in it; null, with the
/// reason in `error`, when either fails. The library stays loaded.
void* LoadFunction(const std::filesystem::path& file, const char* function, std::string& error);

}  // namespace velvane::Host
