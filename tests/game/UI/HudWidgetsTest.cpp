/*
 * Tests three pieces of the race HUD: the time label, the hold button and the button that skips a
 * cinematic. The label is called directly and its text and icon are read back. The two buttons
 * receive simulated pointer events at canvas positions, and listeners count what they raise. Where
 * the order of pointer events and frames matters, the tests run frames explicitly between the
 * events.
 */
#include <gtest/gtest.h>

#include "engine/anim/TimelinePlayer.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiFixture.h"
#include "game/UI/Buttons/ButtonPress.h"
#include "game/UI/Buttons/ButtonSkipCinematic.h"
#include "game/UI/UITime.h"

namespace {

using engine::PointerEvent;

class UITimeTest : public testsupport::RuntimeFixture {
protected:
    UITime& MakeLabel() {
        engine::GameObject& go = engine::GameObject::Create("Time");
        UITime& label = go.AddComponent<UITime>();
        label.tTime = &engine::GameObject::Create("Text", &go.transform()).AddComponent<engine::Text>();
        label.spriteIcon = &engine::GameObject::Create("Icon", &go.transform()).AddComponent<engine::UiImage>();
        return label;
    }
    engine::Sprite icon{engine::Image()};
};

TEST_F(UITimeTest, ShowsTheTimeWithHundredthsAndTheIcon) {
    UITime& label = MakeLabel();
    label.DisplayTime(65.25f, &icon);
    // 65.25 seconds split into 1 minute, 5 seconds and 25 hundredths.
    EXPECT_EQ(label.tTime->text, "01:05:25");
    EXPECT_EQ(label.spriteIcon->sprite, &icon);
    label.DisplayTime(0.0f, nullptr);
    EXPECT_EQ(label.tTime->text, "00:00:00");
    // A null icon replaces the earlier one, so a label that is used again does not keep an old
    // picture.
    EXPECT_EQ(label.spriteIcon->sprite, nullptr);
}

TEST_F(UITimeTest, WithoutATimeShowsDashes) {
    UITime& label = MakeLabel();
    label.DisplayTime(12.0f, nullptr);
    // The overload without a time must overwrite the 12 seconds shown just before, not leave them
    // standing.
    label.DisplayTime(&icon);
    EXPECT_EQ(label.tTime->text, "--:--:--");
    EXPECT_EQ(label.spriteIcon->sprite, &icon);
}

class ButtonPressTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject& canvas = NewCanvas();
        button = &WidgetWith<ButtonPress>(canvas, "Hold", {300, 300}, {200, 200});
        button->onPress.AddListener([this] { ++presses; });
        button->onRelease.AddListener([this] { ++releases; });
        // Lays the canvas out before any test points at the button, whose centre is at (300, 300).
        ui().Layout();
    }
    ButtonPress* button = nullptr;
    int presses = 0;
    int releases = 0;
};

TEST_F(ButtonPressTest, PressesEveryFrameWhileHeldAndReleasesOnce) {
    Frames(2);
    EXPECT_EQ(presses, 0);
    Pointer(PointerEvent::Phase::Down, {300, 300});
    EXPECT_TRUE(button->isPressed);
    Frames(3);
    // Presses come from the frames: three frames held give three calls, and the pointer going down
    // adds none of its own.
    EXPECT_EQ(presses, 3);
    Pointer(PointerEvent::Phase::Up, {900, 900});  // lifted off the button still lets go
    EXPECT_EQ(releases, 1);
    Frames(3);
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(releases, 1);
}

TEST_F(ButtonPressTest, ATapBetweenTwoFramesIsOnePress) {
    Pointer(PointerEvent::Phase::Down, {300, 300});
    Pointer(PointerEvent::Phase::Up, {300, 300});
    Frames(3);
    // Down and up both arrive before a frame has run, so the press has to be remembered until the
    // next frame. The frames after it must not repeat it.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(ButtonPressTest, HiddenWhileHeldIsNotHeldWhenShownAgain) {
    Pointer(PointerEvent::Phase::Down, {300, 300});
    Frames(1);
    button->gameObject().SetActive(false);
    // The pointer is lifted while the button is hidden, so the button cannot rely on that event to
    // end the hold. The single press counted below comes from the frame before hiding.
    Pointer(PointerEvent::Phase::Up, {300, 300});
    button->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button->isPressed);
}

}  // namespace

namespace {

class ButtonSkipCinematicTest : public testsupport::UiFixture {};

TEST_F(ButtonSkipCinematicTest, PressStopsTheCinematicOnceAndHidesTheButton) {
    engine::GameObject& canvas = NewCanvas();
    engine::TimelinePlayer& cinematic = engine::GameObject::Create("Intro").AddComponent<engine::TimelinePlayer>();
    cinematic.duration = 10.0f;
    int stops = 0;
    cinematic.stopped.AddListener([&](engine::TimelinePlayer&) { ++stops; });
    auto& button = WidgetWith<engine::Button>(canvas, "Skip", {300, 300}, {200, 100});
    // A scene sets the fields before the creation hook: an inactive holder runs it at its activation.
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    holder.SetActive(false);
    auto& skipper = holder.AddComponent<ButtonSkipCinematic>();
    skipper.cinematic = &cinematic;
    skipper.button = &button;
    holder.SetActive(true);
    Frames(2);
    // Makes sure the cinematic is running before the press; otherwise the checks below could pass
    // without the button doing anything.
    ASSERT_TRUE(cinematic.isPlaying());
    Press({300, 300});
    EXPECT_FALSE(cinematic.isPlaying());
    // Exactly one stop event shows that the press ends the cinematic once, without raising the
    // event again.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(button.gameObject().activeSelf());
}

}  // namespace
