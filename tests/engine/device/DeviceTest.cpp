/*
 * Checks what the engine reports about the device it runs on: language, a stored identifier, build
 * kind and machine data. The identifier tests use real files in temporary directories, because the
 * value must survive between calls and replace damaged contents. The build kind is shared by the
 * whole process, so its test puts the first value back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../data/TempDirectory.h"
#include "engine/device/BuildKind.h"
#include "engine/device/DeviceIdentifier.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/SystemLanguage.h"

using engine::SystemLanguage;

TEST(SystemLanguage, LocaleNamesMapToLanguages) {
    // Encoding and modifier are ignored, as in sr_RS.UTF-8@latin. The territory matters for
    // Chinese: TW gives traditional, CN simplified, and zh alone the general value. C and an empty
    // name count as English, while a language without an entry gives Unknown.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"pt_BR", SystemLanguage::Portuguese},
        {"de", SystemLanguage::German},
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"he_IL", SystemLanguage::Hebrew},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS.UTF-8@latin", SystemLanguage::SerboCroatian},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"tlh_XX", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(engine::SystemLanguageFromLocale(locale), language) << locale;
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST(DeviceIdentifier, IsMadeOnceAndKeptInTheDataDirectory) {
    enginetest::TempDirectory dir, other;
    const std::string first = engine::DeviceIdentifier::LoadOrCreate(dir.path());
    // A UUID in text form has 32 hex digits and 4 hyphens. The character at index 14 is its
    // version digit, and 4 stands for a random one.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first[14], '4');
    EXPECT_EQ(engine::DeviceIdentifier::LoadOrCreate(dir.path()), first);
    // Another directory gets another identifier, so the value is not derived from the machine
    // alone.
    EXPECT_NE(engine::DeviceIdentifier::LoadOrCreate(other.path()), first);
    // A damaged file is replaced by a fresh identifier that then stays.
    std::ofstream(dir / "device-id") << "garbage";
    const std::string replaced = engine::DeviceIdentifier::LoadOrCreate(dir.path());
    EXPECT_NE(replaced, first);
    EXPECT_EQ(engine::DeviceIdentifier::LoadOrCreate(dir.path()), replaced);
}

TEST(DeviceIdentifier, NeverWritesThroughALinkLeftAtATemporaryName) {
    enginetest::TempDirectory dir;
    // A link at the temporary file's old fixed name, pointing at a file the game must not touch.
    std::ofstream(dir / "victim") << "keep";
    // If the identifier were written through this name, the text would land in the victim file.
    std::filesystem::create_symlink(dir / "victim", dir / "device-id.tmp");
    const std::string id = engine::DeviceIdentifier::LoadOrCreate(dir.path());
    std::ifstream victim(dir / "victim");
    std::string text;
    std::getline(victim, text);
    EXPECT_EQ(text, "keep");
    // The final file must be a regular one, so the link was not simply renamed into place either.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "device-id"));
    EXPECT_EQ(engine::DeviceIdentifier::LoadOrCreate(dir.path()), id);
    // Temporary files with a longer name must be gone once the identifier is stored.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind("device-id.tmp-", 0), std::string::npos) << "left behind";
}

TEST(BuildKind, TestBuildFlagMakesADeveloperBuild) {
    // Kept for the last line of the test, since the flag would otherwise stay changed for later
    // tests.
    const bool initial = engine::BuildKind::isTestBuild();
    EXPECT_EQ(initial, engine::BuildKind::isDebugBuild());
#ifdef KARTRACE_DEBUG_BUILD
    EXPECT_TRUE(engine::BuildKind::isDebugBuild());
#endif
    engine::BuildKind::SetTestBuild(true);
    EXPECT_EQ(engine::BuildKind::installMode(), engine::InstallMode::DeveloperBuild);
    engine::BuildKind::SetTestBuild(false);
    // The install mode follows the flag at the time of the call, so clearing it switches from
    // DeveloperBuild to Store at once.
    EXPECT_EQ(engine::BuildKind::installMode(), engine::InstallMode::Store);
    EXPECT_FALSE(engine::BuildKind::installedFromEditor());
    engine::BuildKind::SetTestBuild(initial);
}

TEST(DeviceInfo, ReportsThisMachine) {
    // Real values differ between machines, so only lower bounds and non-empty text can be checked
    // here.
    EXPECT_GT(engine::DeviceInfo::systemMemorySize(), 0);
    EXPECT_GE(engine::DeviceInfo::processorCount(), 1);
    EXPECT_FALSE(engine::DeviceInfo::deviceModel().empty());
    EXPECT_NE(engine::DeviceInfo::operatingSystem().find("Linux"), std::string::npos);
    EXPECT_EQ(engine::DeviceInfo::version(), KARTRACE_VERSION);
}
