/*
 * Instantiates the race HUD template and checks that the references its widgets depend on are
 * filled in, since a broken link in the template data could otherwise go unnoticed until a race
 * uses the widget. A missing HUD, button, label, joystick or countdown stops the test at once,
 * because the lines after it read its fields.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ObjectTemplate.h"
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

// The HUD template that map scenes place: every widget is wired to its parts.
class RaceHudTemplateTest : public testsupport::RuntimeFixture {};

TEST_F(RaceHudTemplateTest, WidgetsAreWired) {
    const auto* hudTemplate = engine::Resources::Load<engine::ObjectTemplate>("UI/RaceHud");
    ASSERT_NE(hudTemplate, nullptr);
    engine::GameObject* hud = hudTemplate->Instantiate();
    ASSERT_NE(hud, nullptr);
    UIRace* race = hud->GetComponent<UIRace>();
    ASSERT_NE(race, nullptr);
    for (AbilityButton* button : {race->bAbility1.Get(), race->bAbility2.Get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->iAbility && button->iAbilityCooldown && button->buttonPress);
        EXPECT_EQ(button->iAbilityCooldown->type, engine::UiImage::Type::Filled);
    }
    // The loop would also pass if both fields pointed at one button, so the two are compared.
    EXPECT_NE(race->bAbility1.Get(), race->bAbility2.Get());
    for (UITime* time : {race->uiBestTime.Get(), race->uiCurrentTime.Get()}) {
        ASSERT_NE(time, nullptr);
        EXPECT_TRUE(time->tTime && time->spriteIcon);
    }
    ASSERT_TRUE(race->bSkip);
    EXPECT_FALSE(race->bSkip->gameObject().activeSelf()) << "maps with an intro cinematic switch it on";

    // The joystick and the countdown are looked up by type among the live objects, not through the
    // race widget.
    UiJoystick* joystick = engine::FindObjectOfType<UiJoystick>();
    ASSERT_NE(joystick, nullptr);
    EXPECT_TRUE(joystick->iBg && joystick->iPoint);
    EXPECT_FALSE(joystick->iPoint->raycastTarget) << "a touch on the knob must reach the joystick's gesture";
    EXPECT_NE(joystick->gameObject().GetComponent<UiJoystickDesktopInput>(), nullptr);

    UICountDown* countdown = engine::FindObjectOfType<UICountDown>(true);
    ASSERT_NE(countdown, nullptr);
    // With 3 the label runs 3, 2, 1 and then GO!, one number a second.
    EXPECT_EQ(countdown->countdownDuration, 3);
    EXPECT_TRUE(countdown->tCountdown);
}

}  // namespace
