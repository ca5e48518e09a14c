#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Game.h"
#include "game/Kart/KartRig.h"
#include "game/Map/Map.h"
#include "velkit/Sound/SoundElement.h"
#include "velkit/Sound/SoundManager.h"

namespace {

// Karts with the hub's sound manager, made from the game's own effect player template and clips; no audio
// device, so a test checks what would sound through the pooled players and their replay locks.
class KartSounds : public testsupport::KartRig {
protected:
    void SetUp() override {
        KartRig::SetUp();
        engine::AudioSystem::Get().Start(true);
        config->SoundEffect = true;
        ZDManager* hub = MakeHub();
        sound_ = &hub->gameObject().AddComponent<SoundManager>();
        sound_->pfSoundElement = engine::Resources::Load<engine::ObjectTemplate>("Sounds/SoundElement");
        ASSERT_NE(sound_->pfSoundElement, nullptr);
        Ground();
        Frames(1);
    }

    // The game time until which the effect is locked, or -1 when it never played.
    double LockedUntil(const std::string& name) const {
        const auto it = sound_->effects().find(name);
        return it == sound_->effects().end() || !it->second ? -1 : it->second->time;
    }
    float Pitch(const std::string& name) const { return sound_->effects().at(name)->audioSource->pitch(); }

    SoundManager* sound_ = nullptr;
};

TEST_F(KartSounds, BoostPlaysBoostAndTheKartsVoiceEachThrottledOnItsOwn) {
    Kart& kart = MakeKart("Blaze");
    Steps(1);
    const double t0 = engine::Time::timeAsDouble();
    Driving(kart).Boost(1, 0);
    EXPECT_NEAR(LockedUntil("Boost"), t0 + 0.5, 1e-6);
    EXPECT_NEAR(LockedUntil("Blaze"), t0 + 1.5, 1e-6);
    EXPECT_GE(Pitch("Boost"), 0.8f);
    EXPECT_LE(Pitch("Boost"), 1.2f);
    EXPECT_GE(Pitch("Blaze"), 1.0f);
    EXPECT_LE(Pitch("Blaze"), 1.4f);
    // 0.4 s later neither plays again; 0.6 s later only "Boost" does.
    Steps(20);
    Driving(kart).Boost(1, 0);
    EXPECT_NEAR(LockedUntil("Boost"), t0 + 0.5, 1e-6);
    Steps(10);
    const double t1 = engine::Time::timeAsDouble();
    Driving(kart).Boost(1, 0);
    EXPECT_NEAR(LockedUntil("Boost"), t1 + 0.5, 1e-6);
    EXPECT_NEAR(LockedUntil("Blaze"), t0 + 1.5, 1e-6);
}

TEST_F(KartSounds, AKartWithoutAVoiceClipBoostsSilentlyForItsName) {
    Kart& kart = MakeKart("NoSuchKart");
    Driving(kart).Boost(1, 0);
    EXPECT_GT(Driving(kart).boostTime(), 0);
    EXPECT_GT(LockedUntil("Boost"), 0);
    EXPECT_EQ(LockedUntil("NoSuchKart"), -1);
}

TEST_F(KartSounds, ContactWithAPropPunchesAndOtherContactsAreSilent) {
    engine::GameObject& block = engine::GameObject::Create("Block");
    block.SetTag("Wall");
    block.transform().SetPosition({0, 1, 8});
    block.AddComponent<engine::BoxCollider>().SetSize({6, 2, 1});
    Kart& kart = MakeKart("Blaze", {0, kRadius, 0});
    Driving(kart).Accelerate(1);
    Steps(60);
    EXPECT_EQ(LockedUntil("Punch1"), -1);
    // Back off, and drive into the same block once it is a prop.
    kart.transform().SetPosition({0, kRadius, 0});
    block.SetTag("Props");
    Steps(60);
    EXPECT_GT(LockedUntil("Punch1"), 0);
}

TEST_F(KartSounds, SoundJumpPlaysJumpAtMostOncePerOneAndAHalfSeconds) {
    Kart& kart = MakeKart();
    const double t0 = engine::Time::timeAsDouble();
    kart.SoundJump();
    EXPECT_NEAR(LockedUntil("Jump"), t0 + 1.5, 1e-6);
    Steps(50);
    kart.SoundJump();
    EXPECT_NEAR(LockedUntil("Jump"), t0 + 1.5, 1e-6);
}

TEST_F(KartSounds, DuringARaceTheEngineSoundFollowsTheSpeed) {
    // The main scene's game, with the race map it runs.
    runtime().BeginCreationBatch();
    Game& game = engine::GameObject::Create("Game").AddComponent<Game>();
    Map& map = engine::GameObject::Create("Map").AddComponent<Map>();
    runtime().EndCreationBatch();
    SetStats(200, 1, 150);
    Kart& kart = MakeKart();
    auto& engineSound = kart.gameObject().AddComponent<engine::AudioSource>();
    auto& car = static_cast<KartController&>(Driving(kart));
    car.audioSourceEngine = &engineSound;
    engineSound.SetVolume(0.7f);
    engineSound.SetPitch(0.9f);
    // Outside a race they are left as they are.
    Steps(2);
    EXPECT_FLOAT_EQ(engineSound.volume(), 0.7f);
    EXPECT_FLOAT_EQ(engineSound.pitch(), 0.9f);
    game.SetMap(&map);
    Steps(1);
    EXPECT_FLOAT_EQ(engineSound.volume(), 0.1f);
    EXPECT_FLOAT_EQ(engineSound.pitch(), 1);
    car.Accelerate(1);
    Steps(50);
    const float r = car.currentSpeed / 200;
    EXPECT_NEAR(engineSound.volume(), 0.1f + 0.3f * r, 1e-4f);
    EXPECT_NEAR(engineSound.pitch(), 1 + r, 1e-4f);
    // Past full speed on a boost: the volume stays at 0.4, the pitch goes on rising.
    car.Boost(10, 0);
    Steps(300);
    EXPECT_GT(car.currentSpeed, 300);
    EXPECT_FLOAT_EQ(engineSound.volume(), 0.4f);
    EXPECT_NEAR(engineSound.pitch(), 1 + car.currentSpeed / 200, 1e-4f);
    // A computer kart's engine sound is left alone.
    car.isEnemy = true;
    engineSound.SetVolume(0.7f);
    Steps(1);
    EXPECT_FLOAT_EQ(engineSound.volume(), 0.7f);
}

}  // namespace
