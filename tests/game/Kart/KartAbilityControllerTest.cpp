/*
 * Walks an ability slot through Ready, Active and Cooldown with a stub ability that counts its
 * uses. MakeSlot sets the times and runs one frame so the slot has started; the tests then call
 * UseAbility and measure each phase in whole frames with TimeIn. The expected times depend on the
 * frame length, because a cooldown ends only on the first frame past a threshold slightly below
 * zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/DataAssets/KartAbility.h"
#include "game/Kart/KartAbilityController.h"
#include "game/Kart/KartRig.h"
#include "services/Haptics.h"
#include "services/HapticsRecorder.h"
#include "velkit/VibrationManager.h"

namespace {

// An ability that counts its uses and remembers who used it.
class CountingAbility : public KartAbility {
public:
    void UseAbility(Kart& user) override {
        ++uses;
        lastUser = &user;
    }
    int uses = 0;
    Kart* lastUser = nullptr;
};

using State = KartAbilityController::AbilityState;

class AbilitySlot : public testsupport::KartRig {
protected:
    // The times go into the fixture's one ability, so a second slot made in the same test would
    // change the first one's times too.
    KartAbilityController& MakeSlot(float activeTime, float cooldownTime) {
        ability.activeTime = activeTime;
        ability.cooldownTime = cooldownTime;
        Kart& kart = MakeKart();
        auto& slot = kart.gameObject().AddComponent<KartAbilityController>();
        slot.kartAbility = &ability;
        kart.skill1 = &slot;
        kart_ = &kart;
        Frames(1, kFrame);  // start
        return slot;
    }
    // Game time until the slot leaves `state`.
    double TimeIn(KartAbilityController& slot, State state) {
        // Counting frames and multiplying once avoids the rounding error of a running sum. The
        // limit, 400 s of game time, turns a slot that never leaves the state into a failed check
        // instead of a hang.
        int frames = 0;
        while (slot.abilityState == state && frames < 100000) {
            Frames(1, kFrame);
            ++frames;
        }
        return frames * kFrame;
    }

    // Frames of 4 ms: the threshold falls between two frames, 3.75 frames past 0.
    static constexpr double kFrame = 0.004;
    CountingAbility ability;
    Kart* kart_ = nullptr;
};

TEST_F(AbilitySlot, UseWithoutActiveTimeCoolsDownAndIsReadyJustPastTheThreshold) {
    KartAbilityController& slot = MakeSlot(0, 5);
    EXPECT_EQ(slot.abilityState, State::Ready);
    slot.UseAbility();
    EXPECT_EQ(ability.uses, 1);
    EXPECT_EQ(ability.lastUser, kart_);
    // With no active time the slot is already cooling down when the call returns, before any frame
    // has run.
    EXPECT_EQ(slot.abilityState, State::Cooldown);
    EXPECT_FLOAT_EQ(slot.coolDownTimer, 5);
    // Ready on the first frame that takes the timer below -0.015.
    EXPECT_NEAR(TimeIn(slot, State::Cooldown), 5.016, 1e-6);
    EXPECT_EQ(slot.abilityState, State::Ready);
    // 1250 frames bring the timer from 5 to 0, three more to -0.012, and the 1254th to -0.016,
    // which makes the 5.016 s above.
    EXPECT_NEAR(slot.coolDownTimer, -0.016f, 1e-4f);
    // Ready stays ready; the timer stays where it stopped.
    RunFor(1, kFrame);
    EXPECT_EQ(slot.abilityState, State::Ready);
    EXPECT_NEAR(slot.coolDownTimer, -0.016f, 1e-4f);
}

TEST_F(AbilitySlot, UseWithActiveTimeStaysActiveThenCoolsDownEveryTime) {
    KartAbilityController& slot = MakeSlot(2, 5);
    // The second round starts with the timer left at about -0.016 and shows that a use sets it
    // afresh.
    for (int use = 1; use <= 2; ++use) {
        SCOPED_TRACE(use);
        slot.UseAbility();
        EXPECT_EQ(ability.uses, use);
        EXPECT_EQ(slot.abilityState, State::Active);
        EXPECT_NEAR(TimeIn(slot, State::Active), 2.0, kFrame + 1e-6);
        EXPECT_EQ(slot.abilityState, State::Cooldown);
        EXPECT_FLOAT_EQ(slot.coolDownTimer, 5);
        EXPECT_NEAR(TimeIn(slot, State::Cooldown), 5.016, 1e-6);
    }
}

TEST_F(AbilitySlot, UseWhileActiveOrCoolingDownDoesNothing) {
    KartAbilityController& slot = MakeSlot(1, 3);
    slot.UseAbility();
    slot.UseAbility();
    EXPECT_EQ(ability.uses, 1);
    // 1 s active and then about 0.5 s of the 3 s cooldown, so the next use falls well inside it.
    RunFor(1.5, kFrame);
    ASSERT_EQ(slot.abilityState, State::Cooldown);
    const float timer = slot.coolDownTimer;
    slot.UseAbility();
    EXPECT_EQ(ability.uses, 1);
    // No frame runs between the two readings, so they must match exactly; a refused use must not
    // restart the cooldown.
    EXPECT_EQ(slot.coolDownTimer, timer);
}

TEST_F(AbilitySlot, PhasesHoldWhileTheTimeScaleIsZero) {
    KartAbilityController& slot = MakeSlot(0, 1);
    slot.UseAbility();
    engine::Time::SetTimeScale(0);
    RunFor(5, kFrame);
    EXPECT_EQ(slot.abilityState, State::Cooldown);
    EXPECT_FLOAT_EQ(slot.coolDownTimer, 1);
    // Game time has to run again before TimeIn, which would otherwise count to its limit.
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(TimeIn(slot, State::Cooldown), 1.016, 1e-6);
}

TEST_F(AbilitySlot, AUseGivesALightPulseAndARefusedUseGivesNone) {
    auto recorder = std::make_unique<services::HapticsRecorder>();
    // Taken before the move: the recorder stays at the same address while SetCurrent takes
    // ownership of it.
    services::HapticsRecorder& haptics = *recorder;
    auto previous = services::Haptics::SetCurrent(std::move(recorder));
    config->Vibration = true;
    ZDManager* hub = MakeHub();
    hub->gameObject().AddComponent<VibrationManager>();
    KartAbilityController& slot = MakeSlot(0, 2);
    slot.UseAbility();
    ASSERT_EQ(haptics.calls().size(), 1u);
    EXPECT_EQ(haptics.calls()[0].presetId, 4);  // the light impact
    RunFor(0.5, kFrame);
    slot.UseAbility();
    EXPECT_EQ(haptics.calls().size(), 1u);
    // Puts the earlier haptics back for later tests. The recorder goes with this call, so its
    // reference must not be used afterwards.
    services::Haptics::SetCurrent(std::move(previous));
}

}  // namespace
