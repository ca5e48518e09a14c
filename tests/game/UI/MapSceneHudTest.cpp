/*
 * Loads the map scenes from the build list one after another and checks that the references their
 * HUD depends on are filled in. The test walks the list and picks scenes by path, and a helper
 * looks up the HUD components in the loaded scene and follows their fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiImage.h"
#include "game/Packages/UiJoystick/UiJoystick.h"
#include "game/Packages/UiJoystick/UiJoystickDesktopInput.h"
#include "game/UI/Buttons/AbilityButton.h"
#include "game/UI/Buttons/ButtonPress.h"
#include "game/UI/Buttons/ButtonSkipCinematic.h"
#include "game/UI/UICountDown.h"
#include "game/UI/UIRace.h"
#include "game/UI/UITime.h"
#include "support/RuntimeFixture.h"

namespace {

// Every map scene's HUD is wired: the race HUD to its clocks and buttons, the buttons to their parts, the
// joystick to its images (which let touches through to its gesture), and a countdown the map can find.
class MapSceneHudTest : public testsupport::RuntimeFixture {
protected:
    void ExpectHudWired();
};

TEST_F(MapSceneHudTest, EveryMapSceneHasAWiredHud) {
    const engine::SceneList& scenes = engine::SceneManager::buildList();
    int maps = 0;
    for (int i = 0; i < scenes.count(); ++i) {
        const std::string& path = scenes.At(i)->path;
        // Scenes outside the Maps folder, such as menus, are passed over, as they need no race
        // HUD.
        if (!path.starts_with("Maps/")) continue;
        SCOPED_TRACE(path);
        ++maps;
        runtime().Reset();  // one map at a time
        ASSERT_TRUE(engine::SceneManager::LoadScene(path).IsValid());
        // A fatal assertion inside the helper returns from the helper only, so the loop still goes
        // on to the next map.
        ExpectHudWired();
    }
    // Without this minimum the test would pass having checked nothing if no path matched the
    // prefix.
    EXPECT_GE(maps, 3);
}

void MapSceneHudTest::ExpectHudWired() {
    UIRace* race = engine::FindObjectOfType<UIRace>(true);
    ASSERT_NE(race, nullptr);
    for (AbilityButton* button : {race->bAbility1.Get(), race->bAbility2.Get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->iAbility && button->iAbilityCooldown && button->buttonPress);
        // The button shows the cooldown through the fill amount, which needs an image of the
        // filled type to be visible.
        EXPECT_EQ(button->iAbilityCooldown->type, engine::UiImage::Type::Filled);
        EXPECT_FALSE(button->iAbility->raycastTarget);
    }
    // Both fields could be set and still point to the same button, which the checks in the loop
    // would not notice.
    EXPECT_NE(race->bAbility1.Get(), race->bAbility2.Get());
    for (UITime* time : {race->uiBestTime.Get(), race->uiCurrentTime.Get()}) {
        ASSERT_NE(time, nullptr);
        EXPECT_TRUE(time->tTime && time->spriteIcon);
    }
    EXPECT_NE(race->uiBestTime.Get(), race->uiCurrentTime.Get());

    ButtonSkipCinematic* skip = engine::FindObjectOfType<ButtonSkipCinematic>(true);
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->button);

    // Unlike the other lookups this one does not pass true, because the joystick has to be active
    // from the start.
    UiJoystick* joystick = engine::FindObjectOfType<UiJoystick>();
    ASSERT_NE(joystick, nullptr) << "the player's input needs an active joystick at the start";
    ASSERT_TRUE(joystick->iBg && joystick->iPoint);
    EXPECT_FALSE(joystick->iPoint->raycastTarget);
    EXPECT_FALSE(joystick->iBg->raycastTarget);
    EXPECT_NE(joystick->gameObject().GetComponent<UiJoystickDesktopInput>(), nullptr);

    UICountDown* countdown = engine::FindObjectOfType<UICountDown>(true);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->countdownDuration, 3);
    EXPECT_TRUE(countdown->tCountdown);
}

}  // namespace
