/*
 * Checks that waitfor holds a script while its button cannot be clicked, then lets the next line
 * run, or fails with the reason once its time is up. The button starts inactive in SetUp, and a
 * test either activates it midway or leaves it so.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "../ui/UiFixture.h"

namespace {

class WaitForCommandTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject& canvas = NewCanvas("Canvas");
        next = &WidgetWith<engine::Button>(canvas, "Next", {624, 1344}, {400, 200});
        next->onClick.AddListener([this] { ++clicks; });
        next->gameObject().SetActive(false);
    }
    void Run(int frames) {
        for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
            Frames(1);
            engine::Input::Main().NextFrame();
        }
    }
    engine::Button* next = nullptr;
    int clicks = 0;
};

TEST_F(WaitForCommandTest, WaitsUntilTheWidgetCanBeClickedThenTheScriptGoesOn) {
    ASSERT_TRUE(engine::ScriptRunner::Get().LoadText("waitfor Canvas/Next\nclick Canvas/Next\n", "s.txt"));
    Run(90);
    EXPECT_TRUE(engine::ScriptRunner::Get().running()) << "still waiting for the screen";
    next->gameObject().SetActive(true);
    // Five frames leave room for waitfor to notice the button and for the click on the following
    // line.
    Run(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine::ScriptRunner::Get().failed());
}

TEST_F(WaitForCommandTest, GivesUpAfterItsTimeWithTheReason) {
    testing::internal::CaptureStderr();
    ASSERT_TRUE(engine::ScriptRunner::Get().LoadText("waitfor Canvas/Next 1\n", "s.txt"));
    // Forty frames at 30 a second are about 1.33 s, past the limit of 1 s given in the script.
    Run(40);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(engine::ScriptRunner::Get().failed());
    EXPECT_EQ(err, "kartrace: script s.txt:1: waitfor Canvas/Next 1: still waiting after 1 s: the object is inactive\n");
}

}  // namespace
