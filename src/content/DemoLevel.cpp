/*
 * Finds the demo level's files, testing for existence only beside the program; the assets path is
 * returned untested.
 */
#include "content/DemoLevel.h"

#include <filesystem>
#include <system_error>

#include "content/AssetPath.h"
#include "platform/Host.h"

namespace velvane {
namespace {
namespace fs = std::filesystem;
constexpr const char* kDemoLevel = "levels/first-light.vlx";
}  // namespace

std::string DemoLevelPath() {
    if (const fs::path program = Host::ProgramFolder(); !program.empty()) {
        // With an error code the file test reports failure as false instead of throwing, so the
        // assets path still gets its turn.
        std::error_code ec;
        const fs::path built = program / kDemoLevel;
        if (fs::is_regular_file(built, ec)) return built.string();
    }
    return AssetPath::File(kDemoLevel);
}

std::string DemoLevelTexts() { return AssetPath::File("levels/src/first-light"); }

}  // namespace velvane
