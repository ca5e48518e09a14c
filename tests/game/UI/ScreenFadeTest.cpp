/*
 * Fades an image in and out, each within three tenths of a second, and checks that every call's
 * action runs exactly once.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "game/UI/ScreenFade.h"
#include "support/RuntimeFixture.h"

namespace {

class ScreenFadeTest : public testsupport::RuntimeFixture {};

TEST_F(ScreenFadeTest, FadesInAndOutAndEachCallRunsItsOwnAction) {
    engine::GameObject& go = engine::GameObject::Create("ScreenFade");
    engine::UiImage& image = go.AddComponent<engine::UiImage>();
    image.SetAlpha(0);
    ScreenFade& fade = go.AddComponent<ScreenFade>();
    fade.iFade = &image;

    int first = 0, second = 0;
    fade.FadeIn([&] { ++first; });
    // The second call comes before the first fade has run: at 0.2 s neither action has fired, at
    // 0.3 s both have.
    fade.FadeIn([&] { ++second; });
    RunFor(0.2);
    EXPECT_EQ(first + second, 0);
    RunFor(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(image.alpha(), 1.0f);

    int out = 0;
    fade.FadeOut([&] { ++out; });
    RunFor(0.3);
    EXPECT_EQ(out, 1);
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
}

}  // namespace
