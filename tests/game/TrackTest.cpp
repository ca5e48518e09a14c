#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineContainer.h"
#include "game/CheckPoint.h"
#include "game/Kart/Kart.h"
#include "game/Player/Player.h"
#include "game/Track.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Vec3;

// A round track (radius 300) with three checkpoints at a quarter, a half and three quarters of the lap,
// and the player's kart, which the tests move along the centre line.
class TrackTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        runtime().BeginCreationBatch();
        engine::GameObject& trackObject = engine::GameObject::Create("Track");
        line = &trackObject.AddComponent<engine::SplineContainer>();
        std::vector<Vec3> points;
        for (int i = 0; i < 36; ++i) {
            const float a = 2 * 3.14159265f * i / 36;
            points.push_back({300 * std::sin(a), 0, 300 * std::cos(a)});
        }
        line->SetPoints(points, true);
        track = &trackObject.AddComponent<Track>();
        track->splineTrack = line;
        for (double f : {0.25, 0.5, 0.75}) {
            engine::GameObject& cp = engine::GameObject::Create("CheckPoint", &trackObject.transform());
            cp.transform().SetPosition(line->EvaluatePosition(f));
            CheckPoint& checkPoint = cp.AddComponent<CheckPoint>();
            checkPoint.SetEnabled(false);
            track->checkPoints.push_back(checkPoint);
        }
        engine::GameObject& playerObject = engine::GameObject::Create("Player");
        player = &playerObject.AddComponent<Player>();
        engine::GameObject& kartObject = engine::GameObject::Create("Kart1", &playerObject.transform());
        player->playerKart = &kartObject.AddComponent<Kart>();
        runtime().EndCreationBatch();

        track->onTurnComplete.AddListener([this](int lap) { turns.push_back(lap); });
        track->onTrackEnded.AddListener([this] { ++ends; });
        Frames(1);
    }

    // Puts the kart on the centre line at `fraction` and lets the checkpoints look once.
    void KartAt(double fraction) {
        player->playerKart->transform().SetPosition(line->EvaluatePosition(fraction));
        Frames(1);
    }
    // Drives the kart from `from` to `to` in small steps (forwards when to > from).
    void Drive(double from, double to, double step = 0.02) {
        const int n = static_cast<int>(std::ceil(std::abs(to - from) / step));
        for (int i = 0; i <= n; ++i) KartAt(from + (to - from) * i / n);
    }
    void Lap() {
        Drive(0.01, 0.99);
        track->FinishLineCrossed();
    }
    bool Armed(int index) const { return track->checkPoints[index]->enabled(); }

    engine::SplineContainer* line = nullptr;
    Track* track = nullptr;
    Player* player = nullptr;
    std::vector<int> turns;
    int ends = 0;
};

TEST_F(TrackTest, ALapCountsOnlyAfterEveryCheckpointThenTheFinishLine) {
    track->nbLaps = 2;
    track->StartTrack();
    Frames(1);
    EXPECT_TRUE(Armed(0));
    EXPECT_FALSE(Armed(1));

    track->FinishLineCrossed();  // the crossing right after the start
    EXPECT_EQ(track->currentLap(), 0);

    Drive(0.01, 0.6);
    track->FinishLineCrossed();  // a checkpoint still missing
    EXPECT_EQ(track->currentLap(), 0);
    Drive(0.6, 0.99);
    track->FinishLineCrossed();
    EXPECT_EQ(turns, std::vector<int>{1});
    EXPECT_EQ(ends, 0);

    Lap();
    EXPECT_EQ(turns, std::vector<int>{1});
    EXPECT_EQ(ends, 1);

    // A later crossing starts a lap beyond the last without ending the race again.
    Lap();
    EXPECT_EQ(ends, 1);
}

TEST_F(TrackTest, EachLapNeedsEveryCheckpointAgainOneAtATime) {
    track->nbLaps = 3;
    track->StartTrack();
    Lap();
    ASSERT_EQ(track->currentLap(), 1);
    EXPECT_EQ(track->currentCheckpoint(), 0);
    EXPECT_TRUE(Armed(0));

    Drive(0.2, 0.3);
    EXPECT_EQ(track->currentCheckpoint(), 1);
    EXPECT_TRUE(Armed(1));
    EXPECT_FALSE(Armed(0));
    EXPECT_FALSE(Armed(2));
    // Crossing the next one only once the kart gets there.
    track->FinishLineCrossed();
    EXPECT_EQ(track->currentLap(), 1);
}

TEST_F(TrackTest, ACheckpointPassedBeforeItWasFirstArmedCountsNothing) {
    // Left on before the race: the kart passes it before the start.
    track->checkPoints[1]->SetEnabled(true);
    Drive(0.4, 0.6);
    track->StartTrack();
    EXPECT_EQ(track->currentCheckpoint(), 0);
    Drive(0.01, 0.3);
    EXPECT_EQ(track->currentCheckpoint(), 1);
}

TEST_F(TrackTest, DrivingBackwardsAcrossACheckpointNeverPassesIt) {
    track->StartTrack();
    Drive(0.24, 0.16);  // backwards, inside the window of checkpoint 0 and short of it
    EXPECT_EQ(track->currentCheckpoint(), 0);
    KartAt(0.26);  // forwards past it, within its window
    EXPECT_EQ(track->currentCheckpoint(), 1);
}

TEST_F(TrackTest, AJumpOverTheWholeWindowDoesNotPassTheCheckpoint) {
    track->StartTrack();
    KartAt(0.14);
    KartAt(0.36);
    EXPECT_EQ(track->currentCheckpoint(), 0);
    KartAt(0.3);  // coming back into the window after the checkpoint passes it
    EXPECT_EQ(track->currentCheckpoint(), 1);
}

TEST_F(TrackTest, TheWindowDoesNotWrapRoundTheSeam) {
    // A single checkpoint just after the line: a kart near the end of the lap is not near it.
    for (const auto& cp : track->checkPoints) cp->gameObject().SetActive(false);
    engine::GameObject& cp = engine::GameObject::Create("Early", &track->transform());
    cp.transform().SetPosition(line->EvaluatePosition(0.05));
    CheckPoint& early = cp.AddComponent<CheckPoint>();
    track->checkPoints = {early};
    track->StartTrack();
    KartAt(0.98);
    KartAt(0.999);
    KartAt(0.04);
    EXPECT_EQ(track->currentCheckpoint(), 0);
    KartAt(0.07);
    EXPECT_EQ(track->currentCheckpoint(), 1);
}

}  // namespace
