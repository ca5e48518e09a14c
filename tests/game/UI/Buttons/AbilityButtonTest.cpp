/*
 * Tests an ability button against a slot whose phase and timer are written by hand. The fixture
 * wires the button to its icon, overlay and press component, and to a slot on a separate kart
 * object. The tests call DisplayAbility first to link button and slot, then run frames to see the
 * overlay follow the cooldown, or inject keys and gamepad buttons to see which ones the slot
 * answers to.
 */
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/KartAbility.h"
#include "game/Kart/KartAbilityController.h"
#include "game/UI/Buttons/AbilityButton.h"
#include "game/UI/Buttons/ButtonPress.h"
#include "support/RuntimeFixture.h"

namespace {

using State = KartAbilityController::AbilityState;

// A button with its icon, overlay and press, showing a slot of an ability with a 5-second cooldown.
class AbilityButtonTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ability.cooldownTime = 5.0f;
        ability.abilitySprite = &sprite;
        engine::GameObject& go = engine::GameObject::Create("Ability");
        button = &go.AddComponent<AbilityButton>();
        button->iAbility = &engine::GameObject::Create("Icon", &go.transform()).AddComponent<engine::UiImage>();
        engine::GameObject& overlay = engine::GameObject::Create("Cooldown", &go.transform());
        // The overlay starts hidden, so its first appearance can be put down to the cooldown.
        overlay.SetActive(false);
        button->iAbilityCooldown = &overlay.AddComponent<engine::UiImage>();
        button->buttonPress = &go.AddComponent<ButtonPress>();
        slot = &engine::GameObject::Create("Kart").AddComponent<KartAbilityController>();
        slot->kartAbility = &ability;
        slot->SetEnabled(false);  // the test sets its phase by hand
    }

    engine::UiImage& overlay() { return *button->iAbilityCooldown; }

    engine::Sprite sprite{engine::Image()};
    KartAbility ability;
    AbilityButton* button = nullptr;
    KartAbilityController* slot = nullptr;
};

TEST_F(AbilityButtonTest, ShowsTheAbilityIcon) {
    button->DisplayAbility(slot);
    EXPECT_EQ(button->iAbility->sprite, &sprite);
}

TEST_F(AbilityButtonTest, OverlayFollowsTheCooldownOnly) {
    button->DisplayAbility(slot);
    Frames(1);
    EXPECT_FALSE(overlay().gameObject().activeSelf()) << "a ready slot leaves the overlay alone";
    struct Case {
        State state;
        float timer;
        float fill;
    };
    // The fill is the timer over the cooldown of 5: 2.5 gives 0.5 and 1 gives 0.2. A timer of 0.01
    // would give 0.002 but must show as 0. The rows run in order on one button, so the Active and
    // Ready rows expect the 0 left by the row before them.
    const Case cases[] = {
        {State::Cooldown, 5.0f, 1.0f},
        {State::Cooldown, 2.5f, 0.5f},
        {State::Cooldown, 0.01f, 0.0f},
        {State::Active, 2.5f, 0.0f},  // not updated: keeps the last fill
        {State::Ready, 4.0f, 0.0f},
        {State::Cooldown, 1.0f, 0.2f},
    };
    for (const Case& c : cases) {
        slot->abilityState = c.state;
        slot->coolDownTimer = c.timer;
        Frames(1);
        // Once a cooldown has shown the overlay it stays active, in the Active and Ready rows too;
        // only its fill changes.
        EXPECT_TRUE(overlay().gameObject().activeSelf());
        EXPECT_NEAR(overlay().fillAmount, c.fill, 1e-6f) << static_cast<int>(c.state) << " " << c.timer;
    }
}

TEST_F(AbilityButtonTest, EachSlotHasItsKeysAndShoulder) {
    button->DisplayAbility(slot);
    // Binds the button to the slot with index 1, which decides the keys and the shoulder expected
    // below.
    button->BindInput(1);
    struct Case {
        engine::Key key;
        bool pad;
        bool uses;
    };
    engine::Input& input = engine::Input::Main();
    input.Reset();
    const Case cases[] = {
        {engine::Key::X, false, true},
        {engine::Key::RightShift, false, true},
        {engine::Key::Z, false, false},  // the other slot's key
        {engine::Key::LeftShift, false, false},
        {engine::Key::Space, true, true},  // the right shoulder
    };
    for (const Case& c : cases) {
        // The input object is shared, so a key held in one case would otherwise still count in the
        // next.
        input.Reset();
        // For the gamepad row only the shoulder is injected; its key is never pressed and just
        // labels a failure.
        if (c.pad) {
            input.InjectGamepadConnected(true);
            input.InjectButton(engine::Input::Button::RightShoulder, true);
        } else {
            input.InjectKey(c.key, true);
        }
        EXPECT_EQ(button->InputHeld(), c.uses) << static_cast<int>(c.key);
    }
    input.Reset();
    // Without a race running, a held key uses nothing.
    input.InjectKey(engine::Key::X, true);
    Frames(2);
    EXPECT_EQ(slot->abilityState, State::Ready);
    // Releases the held key so that it does not carry over into later tests.
    input.Reset();
}

}  // namespace
