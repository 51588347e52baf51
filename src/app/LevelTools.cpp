#include "app/LevelTools.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>

#include "level/LevelDecompiler.h"
#include "level/LevelInfo.h"
#include "platform/Files.h"
#include "platform/FolderWrite.h"

namespace velvane {
namespace {

namespace fs = std::filesystem;

struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Runs a tool body; any failure becomes one line on stderr and exit code 1.
int Guarded(const char* command, const std::vector<std::string>& args, size_t operands, const char* usage,
            const std::function<void()>& body) {
    if (args.size() != operands) {
        std::fprintf(stderr, "velvane %s: usage: velvane %s %s\n", command, command, usage);
        return 2;
    }
    try {
        body();
        return 0;
    } catch (const std::exception& e) {
        std::string message = e.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::fprintf(stderr, "velvane %s: %s\n", command, message.c_str());
        return 1;
    }
}

LevelDecompiler Load(const std::string& path) {
    LevelDecompiler ld;
    if (!ld.LoadLevel(path)) throw ToolError(path + ": not a level file");
    return ld;
}

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// A text editor's final line break: in Header.txt it would become part of the last field
/// ("false\n" counts as on). A header the editor writes never ends in one.
void DropFinalLineBreak(std::string& text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
}

}  // namespace

int RunUnpack(const std::vector<std::string>& args) {
    return Guarded("unpack", args, 2, "LEVEL DIR", [&] {
        const LevelDecompiler ld = Load(args[0]);
        const fs::path dir = args[1];
        if (const fs::path parent = fs::absolute(dir).parent_path(); !parent.empty()) Files::CreateFolder(parent);
        const bool music = LevelFile::HasMusic(ld.music);
        std::vector<Files::FolderFile> files = {{"Header.txt", Bytes(ld.levelHeader)},
                                                {"Events.txt", Bytes(ld.levelEvents)},
                                                {"Data.txt", Bytes(ld.levelData)}};
        if (music) files.push_back({"music.mp3", ld.music});
        // A music.mp3 left from another level would be packed into this one. All files change
        // at once: a folder mixing two levels would pack into a level neither of them was.
        const std::vector<std::string> absent = music ? std::vector<std::string>{} : std::vector<std::string>{"music.mp3"};
        Files::WriteFilesAtomic(dir, files, absent);
        std::printf("%s: Header.txt, Events.txt, Data.txt%s written\n", dir.string().c_str(),
                    music ? ", music.mp3" : "");
    });
}

int RunPack(const std::vector<std::string>& args) {
    return Guarded("pack", args, 2, "DIR LEVEL", [&] {
        LevelDecompiler ld;
        ld.ArbitraryLoad(args[0]);
        DropFinalLineBreak(ld.levelHeader);
        const fs::path musicFile = fs::path(args[0]) / "music.mp3";
        ld.music = Files::Exists(musicFile) ? Files::ReadBytes(musicFile) : LevelFile::kNoMusic;
        // Written as given: "new" here is a file name, not the editor's next-free-file marker.
        LevelFile::Write(args[1], LevelFile::Encode(ld.levelHeader, ld.levelEvents, ld.levelData, ld.music));
        std::printf("%s: written\n", args[1].c_str());
    });
}

int RunInfo(const std::vector<std::string>& args) {
    return Guarded("info", args, 1, "LEVEL", [&] {
        const std::string text = LevelInfo::Describe(args[0]).dump(2);
        std::printf("%s\n", text.c_str());
    });
}

}  // namespace velvane
