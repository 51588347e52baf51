#pragma once
// A fresh folder for one test, made the per-user data folder (settings re-read) while it
// lives; removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Settings.h"

namespace velvane::testutil {

class TempDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/velvane-test-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        Files::SetDataFolder(dir);
        Settings::Reload();
    }
    void TearDown() override {
        Files::ResetDataFolder();
        Settings::Reload();
        std::error_code ec;
        ::chmod(dir.c_str(), 0755);
        for (auto& p : std::filesystem::recursive_directory_iterator(dir, ec))
            ::chmod(p.path().c_str(), 0755);  // a test may have made something read-only
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

}  // namespace velvane::testutil
