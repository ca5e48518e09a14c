#include <gtest/gtest.h>

#include "game/DataAssets/Abilities/AbilityRig.h"
#include "game/DataAssets/Abilities/FlyAbility.h"
#include "game/DataAssets/Abilities/GliderAbility.h"
#include "game/DataAssets/Abilities/GravityKeeper.h"

namespace {

using engine::Vec3;

// A restore lost with its kart (the race scene unloads mid-change) is written back all the same, so the next
// race starts under the gravity from before the change.
class LostRestores : public testsupport::AbilityRig {};

TEST_F(LostRestores, AGlideCutShortByTheKartsEndStillPutsTheGravityBack) {
    Kart& kart = MakeDriver();
    GliderAbility glider;
    glider.duration = 3;
    glider.UseAbility(kart);
    Steps(2);
    ASSERT_EQ(Gravity(), Vec3(0, -15, 0));
    engine::Destroy(kart.gameObject());
    Steps(2);  // destroyed at the end of the first
    EXPECT_EQ(Gravity(), kNormal);
    EXPECT_EQ(GravityKeeper::pendingCount(), 0u);
}

TEST_F(LostRestores, OverlappingLostChangesEndAsBeforeTheOldestOne) {
    Kart& kart = MakeDriver();
    GliderAbility glider;
    glider.duration = 3;
    FlyAbility fly;
    fly.lowGravity = true;
    fly.jumpNb = 10;
    glider.UseAbility(kart);
    Steps(2);
    fly.UseAbility(kart);
    Steps(2);
    ASSERT_EQ(Gravity(), Vec3(0, -3, 0));  // a fifth of the glide's
    kart.gameObject().SetActive(false);  // its delayed steps die as well
    Steps(1);
    EXPECT_EQ(Gravity(), kNormal);
}

TEST_F(LostRestores, ChangesThatEndOnTimeLeaveNothingPending) {
    Kart& kart = MakeDriver();
    GliderAbility glider;
    glider.duration = 0.2f;
    FlyAbility fly;
    fly.lowGravity = true;
    glider.UseAbility(kart);
    fly.UseAbility(kart);
    Steps(5);
    EXPECT_EQ(GravityKeeper::pendingCount(), 2u);
    RunFor(1.5, 0.02);
    EXPECT_EQ(GravityKeeper::pendingCount(), 0u);
    EXPECT_EQ(Gravity(), kNormal);
}

}  // namespace
