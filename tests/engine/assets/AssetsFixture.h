#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../data/TempDirectory.h"
#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/Resources.h"
#include "support/RuntimeFixture.h"

namespace enginetest {

// A fresh engine world over an assets directory of its own, which a test fills with files.
class AssetsFixture : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::AssetsDirectory::Set(dir.path());
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        engine::AssetsDirectory::Set(engine::AssetsDirectory::Default());
    }

    // Writes a file under the assets directory ("Resources/Karts/Red.template.json").
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    TempDirectory dir;
};

}  // namespace enginetest
