/*
 * Checks how a quality level is chosen from the device's memory, how the shader level sets a flag,
 * and how a button steps through the levels in debug mode. Create plants the memory sizes first
 * and then builds a manager, whose detection reads them. Device values, the engine's quality
 * level, the manager's instance and its shader flag are all reached statically and outlive a
 * single manager, so the order of the Create calls inside a test matters.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "game/Utils/ManagerQualitySetting.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::DeviceInfo;
using engine::QualitySettings;
using Quality = ManagerQualitySetting::Quality;

class ManagerQualitySettingTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The device values are shared by the whole process, so they are saved before a test
        // plants its own and put back in TearDown.
        system_ = DeviceInfo::systemMemorySize();
        graphics_ = DeviceInfo::graphicsMemorySize();
        shader_ = DeviceInfo::graphicsShaderLevel();
    }
    void TearDown() override {
        DeviceInfo::SetMemorySizes(system_, graphics_);
        // Both setters take the graphics memory size, so the saved value is passed again here;
        // another number would spoil what the line above restored.
        DeviceInfo::SetGraphicsDevice(graphics_, shader_);
        RuntimeFixture::TearDown();
    }
    ManagerQualitySetting& Create(int system, int graphics, bool debug = false) {
        DeviceInfo::SetMemorySizes(system, graphics);
        engine::GameObject& go = engine::GameObject::Create("QualitySetting");
        // The object stays inactive while Debug and ChangeQualityButton are filled in, so the
        // component is first activated with both already set.
        go.SetActive(false);
        auto& manager = go.AddComponent<ManagerQualitySetting>();
        manager.Debug = debug;
        button = &engine::GameObject::Create("Button").AddComponent<engine::Button>();
        manager.ChangeQualityButton = button;
        go.SetActive(true);
        return manager;
    }

    engine::Button* button = nullptr;
    int system_ = 0, graphics_ = 0, shader_ = 0;
};

TEST_F(ManagerQualitySettingTest, AverageMemoryPicksTheLevel) {
    struct Case {
        int system, graphics;
        Quality quality;
    };
    // The average is a whole number, which decides the rows at the edges: 2500 + 2501 halves to
    // 2500 and is Low, 2501 + 2501 gives 2501 and is Medium, 5251 + 5251 gives 5251 and is High.
    const Case cases[] = {
        {4096, 1024, Quality::Medium},  // average 2560
        {5250, 5251, Quality::Medium},  // sum 10501: average 5250 is not above the high mark
        {5251, 5251, Quality::High},
        {2500, 2501, Quality::Low},  // sum 5001
        {2501, 2501, Quality::Medium},
        {23000, 0, Quality::High},  // a driver that tells no graphics memory
        {512, 0, Quality::Low},
    };
    for (const Case& c : cases) {
        // Without the reset, a level left by the row before could satisfy the check although this
        // manager applied nothing.
        QualitySettings::Reset();
        const ManagerQualitySetting& manager = Create(c.system, c.graphics);
        EXPECT_EQ(manager.currentQuality(), c.quality) << c.system << " + " << c.graphics;
        // The engine counts its levels from 0 and Quality from 1, so Low, with the value 1, is
        // engine level 0.
        EXPECT_EQ(QualitySettings::GetQualityLevel(), static_cast<int>(c.quality) - 1) << c.system;
    }
    // Every instance applies its own detection; the first stays the instance.
    const ManagerQualitySetting* first = ManagerQualitySetting::instance();
    ASSERT_NE(first, nullptr);
    Create(512, 512);
    EXPECT_EQ(ManagerQualitySetting::instance(), first);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(ManagerQualitySettingTest, ShaderLevelFromFortyFiveIsGood) {
    // The 0 for graphics memory does not last: Create sets both memory sizes afterwards, and only
    // the shader level stays.
    DeviceInfo::SetGraphicsDevice(0, 44);
    Create(4096, 1024);
    EXPECT_FALSE(ManagerQualitySetting::CheckShader());
    DeviceInfo::SetGraphicsDevice(0, 45);
    Create(4096, 1024);
    EXPECT_TRUE(ManagerQualitySetting::CheckShader());
    DeviceInfo::SetGraphicsDevice(0, 30);
    Create(4096, 1024);
    EXPECT_TRUE(ManagerQualitySetting::CheckShader());  // never set back
}

TEST_F(ManagerQualitySettingTest, DebugButtonCyclesTheLevels) {
    ManagerQualitySetting& quiet = Create(4096, 1024, false);
    Frames(1);
    button->onClick.Invoke();
    EXPECT_EQ(quiet.currentQuality(), Quality::Medium);

    // Create points button at the new manager's button, so the presses below no longer reach the
    // quiet one.
    ManagerQualitySetting& manager = Create(4096, 1024, true);
    Frames(1);
    // Detection starts at Medium (average 2560), so the presses go up to High, wrap round to Low
    // and come back to Medium.
    const Quality expected[] = {Quality::High, Quality::Low, Quality::Medium};
    for (Quality quality : expected) {
        button->onClick.Invoke();
        EXPECT_EQ(manager.currentQuality(), quality);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), static_cast<int>(quality) - 1);
    }
}

}  // namespace
