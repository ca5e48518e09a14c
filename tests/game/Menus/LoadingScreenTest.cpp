/*
 * Drives the loading screen's fades frame by frame over a canvas with one button, which shows
 * whether presses get through. Hide fades the images out, then switches the screen off; Display
 * fades them in and runs its action at the end. Both take half a second of game time, so the tests
 * look just before and just after that mark. Clicks are counted in clicks_, and most tests start
 * from the opaque state the screen takes on when created.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiFixture.h"
#include "game/Menus/LoadingScreen.h"

namespace {

// A home button on one canvas and, above it, the loading screen: a full-screen cover image and a
// smaller one.
class LoadingScreenTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject& home = NewCanvas("Home", 0);
        button_ = &WidgetWith<engine::Button>(home, "Play", {300, 500}, {400, 200});
        button_->onClick.AddListener([this] { ++clicks_; });

        // Sorted at 100 against the home canvas's 0, so a press at the button's place meets the
        // cover first.
        engine::GameObject& canvas = NewCanvas("LoadingCanvas", 100);
        engine::GameObject& root = engine::GameObject::Create("LoadingScreen", &canvas.transform());
        root.AddComponent<engine::RectTransform>().SetFill();
        cover_ = &root.AddComponent<engine::UiImage>();
        cover_->raycastTarget = false;  // the screen makes its images take presses itself
        // Neither image starts opaque, so full alpha right after creation can only be the screen's
        // own doing.
        cover_->SetAlpha(0.2f);
        engine::GameObject& logo = engine::GameObject::Create("Logo", &root.transform());
        logo.AddComponent<engine::RectTransform>();
        logo_ = &logo.AddComponent<engine::UiImage>();
        logo_->SetAlpha(0.0f);
        // Added last: the images have to exist already for the screen to make them opaque and
        // blocking as it is created.
        screen_ = &root.AddComponent<LoadingScreen>();
    }

    // Runs frames for `seconds` of game time (at 30 frames a second).
    void Run(double seconds) { RunFor(seconds + 1e-6); }
    bool shown() const { return screen_->gameObject().activeSelf(); }

    LoadingScreen* screen_ = nullptr;
    engine::UiImage* cover_ = nullptr;
    engine::UiImage* logo_ = nullptr;
    engine::Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(LoadingScreenTest, CoversOpaqueFromItsCreation) {
    EXPECT_FLOAT_EQ(cover_->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(logo_->alpha(), 1.0f);
    Press({300, 500});
    EXPECT_EQ(clicks_, 0);
}

TEST_F(LoadingScreenTest, HideFadesOutThenPutsTheScreenAwayAndFreesInput) {
    screen_->Hide();
    // Half of the fade, so alpha is near 0.5. The next 0.3 brings the total to 0.55, just past the
    // end.
    Run(0.25);
    EXPECT_NEAR(cover_->alpha(), 0.5f, 0.1f);  // linear
    Press({300, 500});
    EXPECT_EQ(clicks_, 0);  // still shown, still blocking
    Run(0.3);
    EXPECT_FALSE(shown());
    EXPECT_FLOAT_EQ(cover_->alpha(), 0.0f);
    Press({300, 500});
    EXPECT_EQ(clicks_, 1);
}

// At 0.2 of 0.5 the fade-out would stand near 0.6. Display finishes it at once, then counts its
// own half second: no action at 0.45, one at 0.55.
TEST_F(LoadingScreenTest, DisplayCompletesAHalfDoneFadeThenFadesInAndRunsItsActionOnTime) {
    screen_->Hide();
    Run(0.2);
    int shownCalls = 0;
    screen_->Display([&] { ++shownCalls; });
    // The running fade-out jumped to its end before the fade-in began.
    EXPECT_FLOAT_EQ(cover_->alpha(), 0.0f);
    Run(0.45);
    EXPECT_EQ(shownCalls, 0);
    Run(0.1);
    EXPECT_EQ(shownCalls, 1);
    EXPECT_FLOAT_EQ(cover_->alpha(), 1.0f);
    // The hide that was still fading when Display came does not put the screen away.
    Run(1.0);
    EXPECT_TRUE(shown());
    EXPECT_EQ(shownCalls, 1);
}

// No frame runs between the two calls, so the hide is replaced before it has made any progress.
TEST_F(LoadingScreenTest, DisplayAfterAHideWasAskedStillRunsItsAction) {
    screen_->Hide();
    int shownCalls = 0;
    screen_->Display([&] { ++shownCalls; });
    Run(0.6);
    EXPECT_EQ(shownCalls, 1);
    EXPECT_TRUE(shown());
}

// The images to fade are chosen when the fade starts. Switching the logo on 0.1 later does not
// make it join.
TEST_F(LoadingScreenTest, ImagesInactiveWhenAFadeStartsKeepTheirAlpha) {
    logo_->gameObject().SetActive(false);
    screen_->Hide();
    Run(0.1);
    logo_->gameObject().SetActive(true);
    Run(0.5);
    EXPECT_FLOAT_EQ(logo_->alpha(), 1.0f);
    EXPECT_FALSE(shown());
}

// The end of a fade must come from the clock and not from an image's tween, since here there is
// nothing to fade.
TEST_F(LoadingScreenTest, WithoutImagesTheTimingsHold) {
    cover_->SetEnabled(false);
    engine::Destroy(logo_->gameObject());
    engine::DestroyImmediate(*cover_);
    int shownCalls = 0;
    screen_->Display([&] { ++shownCalls; });
    Run(0.45);
    EXPECT_EQ(shownCalls, 0);
    Run(0.1);
    EXPECT_EQ(shownCalls, 1);
    screen_->Hide();
    Run(0.55);
    EXPECT_FALSE(shown());
}

// Two seconds of frames at time scale 0 count for nothing, so the whole half second is still to
// run afterwards.
TEST_F(LoadingScreenTest, FrozenTimeHoldsFadesAndActions) {
    screen_->Hide();
    engine::Time::SetTimeScale(0);
    Run(2);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(cover_->alpha(), 1.0f);
    engine::Time::SetTimeScale(1);
    Run(0.55);
    EXPECT_FALSE(shown());
}

}  // namespace
