#include "content/DemoLevel.h"

#include <filesystem>
#include <system_error>

#include "content/AssetPath.h"

namespace velvane {
namespace {
namespace fs = std::filesystem;
constexpr const char* kDemoLevel = "levels/first-light.vlx";
}  // namespace

std::string DemoLevelPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path built = self.parent_path() / kDemoLevel;
        if (fs::is_regular_file(built, ec)) return built.string();
    }
    return AssetPath::File(kDemoLevel);
}

std::string DemoLevelTexts() { return AssetPath::File("levels/src/first-light"); }

}  // namespace velvane
