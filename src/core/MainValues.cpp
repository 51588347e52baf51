#include "core/MainValues.h"

#include <cstdio>

#include "platform/Files.h"
#include "platform/Log.h"

namespace velvane::GlobalValues {

const NumberFormat& MainValues::GetCI() {
    if (!ci) ci.emplace();
    return *ci;
}

std::string Methods::LevelsFolder() { return (Files::DataFolder() / "levels").string(); }

std::string Methods::NextAvaliableFile() {
    const fs::path folder = LevelsFolder();
    // The library renumbers its files densely, so counting on from the file count normally
    // hits a free name at once; a gap left by a foreign file only costs a few more tries.
    for (size_t number = Files::ListFiles(folder).size();; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "level%05zu", number);
        const fs::path candidate = folder / name;
        if (!Files::Exists(candidate)) {
            Log::Message(candidate.string());
            return candidate.string();
        }
    }
}

}  // namespace velvane::GlobalValues
