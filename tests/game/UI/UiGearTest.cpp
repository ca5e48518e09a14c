#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/TextGraphic.h"
#include "game/Extensions/ZdObjectExtensions.h"
#include "game/UI/UiGear.h"
#include "../../engine/ui/UiFixture.h"

namespace {

// The game's gear lever template on a canvas, pressed through the automation's clicks.
class UiGearTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject& canvas = NewCanvas("Canvas");
        const auto* lever = engine::Resources::Load<engine::ObjectTemplate>("UI/UiGear");
        ASSERT_NE(lever, nullptr);
        root = lever->Instantiate(&canvas.transform());
        gear = root->GetComponent<UiGear>();
        ASSERT_NE(gear, nullptr);
        gear->onChange().AddListener([this](int g) { changes.push_back(g); });
        Run(0.05);
    }
    void Run(double seconds) {
        const double end = engine::Time::unscaledTimeAsDouble() + seconds - 1e-9;
        while (engine::Time::unscaledTimeAsDouble() < end) {
            Frames(1, 0.01);
            engine::Input::Main().NextFrame();
        }
    }
    engine::GameObject& Find(const std::string& name) { return *ZdObjectExtensions::GetChildObjectByNameRec(*root, name); }
    engine::Vec3 Knob() { return Find("ILever").transform().position(); }
    engine::Vec3 At(const std::string& gearName) { return Find(gearName).transform().position(); }

    engine::GameObject* root = nullptr;
    UiGear* gear = nullptr;
    std::vector<int> changes;
};

TEST_F(UiGearTest, ClickedGearsMoveTheKnobInLegsAndReportTheirNumber) {
    EXPECT_EQ(Knob(), At("0"));
    EXPECT_FALSE(Find("IKmh").activeSelf());
    struct Case {
        const char* gear;
        int legs;  // one within a column, three across columns
    };
    // Back to neutral from another column, the last leg has nowhere to go: the knob is there after two.
    const Case cases[] = {{"3", 1}, {"1", 3}, {"2", 1}, {"6", 3}, {"5", 1}, {"0", 2}};
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::ScriptRunner::Get().LoadText(std::string("click Canvas/UiGear/GPositions/") + c.gear, "gear.txt"));
        Run(c.legs * UiGear::SPEED - 0.03);
        EXPECT_NE(Knob(), At(c.gear)) << c.gear;  // still on its way
        Run(0.08);
        EXPECT_NEAR(glm::distance(Knob(), At(c.gear)), 0.0f, 1e-3f) << c.gear;
        EXPECT_FALSE(engine::ScriptRunner::Get().failed()) << c.gear;
    }
    EXPECT_EQ(changes, (std::vector<int>{3, 1, 2, 6, 5, 0}));
}

TEST_F(UiGearTest, LeverPositionPressesTheActiveButtonAtThatIndex) {
    gear->SetLeverPosition(0);
    gear->SetLeverPosition(7);
    EXPECT_TRUE(changes.empty());
    gear->SetLeverPosition(3);
    Find("1").SetActive(false);  // the active buttons shift: index 3 is now gear 4
    gear->SetLeverPosition(3);
    EXPECT_EQ(changes, (std::vector<int>{3, 4}));
    Run(0.5);
    EXPECT_NEAR(glm::distance(Knob(), At("4")), 0.0f, 1e-3f);

    gear->Reset();
    EXPECT_EQ(Knob(), At("0"));
    EXPECT_EQ(changes.size(), 2u);  // no event

    gear->SetKmh(87);
    EXPECT_TRUE(Find("IKmh").activeSelf());
    EXPECT_EQ(Find("TKmh").GetComponent<engine::TextGraphic>()->text, "87");
}

TEST_F(UiGearTest, ASecondPressWhileTravellingRunsBesideTheFirst) {
    gear->SetLeverPosition(1);
    Run(0.05);
    gear->SetLeverPosition(2);  // same column as 1: its one leg runs alongside the first sequence
    Run(0.5);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
