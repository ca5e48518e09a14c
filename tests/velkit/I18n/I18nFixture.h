#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../../engine/data/TempDirectory.h"
#include "engine/assets/AssetsDirectory.h"
#include "velkit/HubFixture.h"
#include "velkit/I18n/I18nManager.h"
#include "velkit/I18n/I18nResourcesManager.h"

namespace testsupport {

// The hub with its data manager and the two language services, over an assets directory of the test's own
// (filled with Write before MakeI18nHub) and a device language the test chooses; the locale variables are
// restored afterwards.
class I18nFixture : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        for (const char* name : kLocaleVariables) {
            const char* value = std::getenv(name);
            saved_[Index(name)] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        engine::AssetsDirectory::Set(dir.path());
    }
    void TearDown() override {
        HubFixture::TearDown();
        engine::AssetsDirectory::Set(engine::AssetsDirectory::Default());
        for (const char* name : kLocaleVariables) {
            const auto& value = saved_[Index(name)];
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

    // Writes a file under the assets directory's resource tree ("I18n/FR.json").
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = dir / ("Resources/" + relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The device reports this locale ("fr_FR.UTF-8").
    void DeviceLocale(const std::string& locale) { setenv("LANG", locale.c_str(), 1); }

    // The hub, its data manager and the language services, made in one batch as the hub template does.
    I18nManager& MakeI18nHub() {
        runtime().BeginCreationBatch();
        engine::GameObject& go = engine::GameObject::Create("ZDManager");
        go.AddComponent<ZDManager>().zdConfig = config;
        go.AddComponent<ZDDataManager>();
        I18nResourcesManager& tables = go.AddComponent<I18nResourcesManager>();
        I18nManager& i18n = go.AddComponent<I18nManager>();
        i18n.i18NResourcesManager = &tables;
        runtime().EndCreationBatch();
        return i18n;
    }

    enginetest::TempDirectory dir;

private:
    static constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    static size_t Index(const char* name) {
        for (size_t i = 0; i < std::size(kLocaleVariables); ++i)
            if (std::string(kLocaleVariables[i]) == name) return i;
        return 0;
    }
    std::optional<std::string> saved_[std::size(kLocaleVariables)];
};

}  // namespace testsupport
