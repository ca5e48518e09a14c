/*
 * Plays effects and music through a sound manager in a hub and inspects the audio sources it hands
 * back. Effects come from a pool with one player per name and key, each with a replay lock
 * measured in game time, while music has a single player made on demand. PlayEffect answers null
 * when it refuses, so tests tell a refusal from a play by the result, and use the pool size and
 * the log to see what else happened. SetUp leaves one frame behind it, so a test starts with a
 * running hub.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectTemplate.h"
#include "velkit/HubFixture.h"
#include "velkit/Sound/SoundElement.h"
#include "velkit/Sound/SoundManager.h"

namespace {

// The hub with effects and music allowed by the configuration and the sound manager made from the game's
// own template and clips. There is no audio device: the players run silently, so a test checks what would
// sound.
class SoundManagerTest : public testsupport::HubFixture {
protected:
    // The configuration is changed before MakeHub, and the template is assigned before the first
    // frame and before any test asks for a sound.
    void SetUp() override {
        HubFixture::SetUp();
        // Silent: the players move on as they would with sound, and follow their objects.
        engine::AudioSystem::Get().Start(true);
        config->SoundEffect = true;
        config->SoundMusic = true;
        ZDManager* hub = MakeHub();
        data_ = hub->dataManager();
        sound_ = &hub->gameObject().AddComponent<SoundManager>();
        sound_->pfSoundElement = engine::Resources::Load<engine::ObjectTemplate>("Sounds/SoundElement");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // template.
        ASSERT_NE(sound_->pfSoundElement, nullptr);
        Frames(1);
    }

    SoundManager& sound() { return *sound_; }
    int pooled() const { return static_cast<int>(sound_->effects().size()); }
    // Counts direct children of the manager, adding 1 for each matching name. A player moved under
    // another object is not among them.
    int childrenNamed(const std::string& name) const {
        int n = 0;
        for (engine::Transform* child : sound_->transform().children()) n += child->gameObject().name() == name;
        return n;
    }

    // Both belong to the hub and are valid from SetUp until it is torn down.
    ZDDataManager* data_ = nullptr;
    SoundManager* sound_ = nullptr;
};

TEST_F(SoundManagerTest, RegistersAndLoadsEveryClipTheGamePlays) {
    EXPECT_EQ(ZDManager::instance()->soundManager(), &sound());
    EXPECT_EQ(childrenNamed("SoundResourcesManager"), 1);
    for (const char* name : {"IntroRace", "Finish", "WinRace", "Falling", "Boost", "Jump", "Punch1", "ImpactRock",
                             "Teleport", "Countdown3", "Countdown2", "Countdown1", "GO", "Select1", "Select2",
                             "Select11", "SelectKart", "MagicUI", "KartEngine", "Blaze", "Bolt", "Comet", "Dash",
                             "Fizz", "Nitro", "Turbo", "Zippy"}) {
        auto clip = sound().GetEffectAudioClip(name);
        ASSERT_TRUE(clip) << name;
        // A clip that loaded but holds next to no sound would pass the check above and fail here.
        EXPECT_GT(clip->length(), 0.05f) << name;
    }
}

TEST_F(SoundManagerTest, ReplayLockRefusesTheSameNameAndKeyWithinItsInterval) {
    engine::AudioSource* first = sound().PlayEffect("Select1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    // Refused because no time has passed since the first play in the same frame.
    EXPECT_EQ(sound().PlayEffect("Select1"), nullptr);
    Frames(1);  // 1/30 s later: the 0.03 s lock has run out
    EXPECT_EQ(sound().PlayEffect("Select1"), first);
    // No lock at all with a zero interval; the same pooled player sounds each time.
    EXPECT_EQ(sound().PlayEffect("Select2", 1, "", 0), sound().PlayEffect("Select2", 1, "", 0));
    // One player for Select1 and one for Select2, however often each was played.
    EXPECT_EQ(pooled(), 2);
}

TEST_F(SoundManagerTest, EachKeyHasItsOwnPooledPlayerAndLock) {
    // The third argument is the key, the fourth the lock in seconds. A full second keeps "left"
    // locked for the refusal below.
    engine::AudioSource* a = sound().PlayEffect("Boost", 1, "left", 1);
    engine::AudioSource* b = sound().PlayEffect("Boost", 1, "right", 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The key is not part of the object's name, so both players carry the same one.
    EXPECT_EQ(childrenNamed("AudioSourceEffects-Boost"), 2);
    EXPECT_EQ(sound().PlayEffect("Boost", 1, "left", 1), nullptr);
    EXPECT_EQ(pooled(), 2);
}

TEST_F(SoundManagerTest, LocksRunInGameTime) {
    ASSERT_NE(sound().PlayEffect("Jump"), nullptr);
    engine::Time::SetTimeScale(0);
    // Ten frames are about 0.33 s of real time, far beyond the 0.03 s lock, yet add nothing to
    // game time. One frame at normal scale, 1/30 s, is then enough.
    Frames(10);
    EXPECT_EQ(sound().PlayEffect("Jump"), nullptr);
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_NE(sound().PlayEffect("Jump"), nullptr);
}

TEST_F(SoundManagerTest, VolumeFollowsTheStoredEffectsVolumeAndPitchIsSet) {
    data_->SetSoundEffectVolume(0.5f);
    // A text key after the pitch is the key, never the loop switch.
    engine::AudioSource* player = sound().PlayEffect("Boost", 1, 1.2f, "");
    ASSERT_NE(player, nullptr);
    // The requested volume is multiplied by the stored one: 1 times 0.5.
    EXPECT_FLOAT_EQ(player->volume(), 0.5f);
    EXPECT_FLOAT_EQ(player->pitch(), 1.2f);
    EXPECT_FALSE(player->loop());
}

TEST_F(SoundManagerTest, EffectsOffPlayNothingLogNothingAndMakeNoPlayer) {
    // The zero interval rules out a replay lock as the reason for the null result, leaving the
    // switch under test as the cause.
    auto refused = [&] {
        const bool none = sound().PlayEffect("GO", 1, "", 0) == nullptr;
        return none && pooled() == 0 && log.Entries().empty();
    };
    log.Clear();
    config->SoundEffect = false;
    EXPECT_TRUE(refused());
    // Each switch goes back on before the next goes off, so every refusal has one cause. A stored
    // volume of 0 refuses just as the switches do.
    config->SoundEffect = true;
    data_->SetSoundEffect(false);
    EXPECT_TRUE(refused());
    data_->SetSoundEffect(true);
    data_->SetSoundEffectVolume(0);
    EXPECT_TRUE(refused());
    data_->SetSoundEffectVolume(1);
    // With everything on again the same name plays, so the clip was never the obstacle.
    EXPECT_NE(sound().PlayEffect("GO"), nullptr);
}

TEST_F(SoundManagerTest, ANameWithoutAClipIsAnError) {
    EXPECT_EQ(sound().PlayEffect("Horn"), nullptr);
    EXPECT_EQ(log.Count("[SOUNDMANAGER] EFFECT NOT FOUND Horn", engine::LogLevel::Error), 1);
    // The missing clip is noticed before a player is made, so a wrong name does not fill the pool.
    EXPECT_EQ(pooled(), 0);
}

TEST_F(SoundManagerTest, ASpatialPlayFollowsItsParentAndDiesWithIt) {
    engine::GameObject& kart = engine::GameObject::Create("Kart");
    kart.transform().SetPosition({5, 0, 2});
    // The object is the parent and 25 the distance limit; giving a parent is what makes the play
    // spatial.
    engine::AudioSource* player = sound().PlayEffect("ImpactRock", 1, 1, &kart, 25);
    ASSERT_NE(player, nullptr);
    // The pooled player is moved under the kart, which lets it follow the kart and also means it
    // is destroyed with it.
    EXPECT_EQ(player->transform().parent(), &kart.transform());
    EXPECT_FLOAT_EQ(player->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(player->maxDistance(), 25.0f);
    EXPECT_EQ(player->rolloffMode(), engine::AudioPlayer::RolloffMode::Custom);
    kart.transform().SetPosition({-3, 0, 0});
    Frames(1);
    // The new position reaches the player with the frame, not at the moment the kart moves.
    EXPECT_EQ(player->player().position(), engine::Vec3(-3, 0, 0));

    engine::Destroy(kart);
    Frames(1);
    // The dead player has left the pool; were its entry kept, the next play of this name would
    // reach for a destroyed object.
    EXPECT_EQ(pooled(), 0);
    engine::AudioSource* fresh = sound().PlayEffect("ImpactRock");
    ASSERT_NE(fresh, nullptr);
    // Without a parent the new player sits under the manager, where no game object can take it
    // away.
    EXPECT_EQ(fresh->transform().parent(), &sound().transform());
}

TEST_F(SoundManagerTest, LoopingEffectsPauseAndOneShotsCannot) {
    log.Clear();
    sound().PauseEffect("Countdown1");  // never played: nothing
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_NE(sound().PlayEffect("Countdown1"), nullptr);
    // The effect has a player and is sounding, but a one-shot cannot be paused, so the call logs
    // an error.
    sound().PauseEffect("Countdown1");
    EXPECT_EQ(log.Count("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Countdown1", engine::LogLevel::Error), 1);

    // Here the fourth argument is a real bool and switches looping on, which pausing requires.
    engine::AudioSource* engineSound = sound().PlayEffect("KartEngine", 1, 1, true);
    ASSERT_NE(engineSound, nullptr);
    EXPECT_TRUE(engineSound->loop());
    sound().PauseEffect("KartEngine");
    EXPECT_FALSE(engineSound->isPlaying());
    sound().UnPauseEffect("KartEngine");
    EXPECT_TRUE(engineSound->isPlaying());
    sound().StopEffect("KartEngine");
    EXPECT_FALSE(engineSound->isPlaying());
}

TEST_F(SoundManagerTest, MusicPlayerComesWithTheFirstAcceptedRequest) {
    // Before there is a player, pausing and resuming do nothing and do not create one.
    sound().PauseMusic();
    sound().UnPauseMusic();
    EXPECT_EQ(sound().GetMusicAudiosource(), nullptr);
    data_->SetSoundMusic(false);
    sound().PlayMusic("Theme");
    EXPECT_EQ(sound().GetMusicAudiosource(), nullptr);
    // A request refused by the stored switch leaves no object behind either.
    EXPECT_EQ(childrenNamed("AudioSourceMusics"), 0);

    data_->SetSoundMusic(true);
    sound().PlayMusic("Theme");
    EXPECT_EQ(log.Count("[SOUNDMANAGER] MUSIC NOT FOUND Theme", engine::LogLevel::Error), 1);
    // For music the player is made before the clip is looked up, the reverse of effects: an
    // unknown name logs an error but leaves a silent, looping player.
    ASSERT_NE(sound().GetMusicAudiosource(), nullptr);
    EXPECT_FALSE(sound().GetMusicAudiosource()->isPlaying());
    EXPECT_TRUE(sound().GetMusicAudiosource()->loop());
    sound().SetMusicVolume(0.3f);
    // The change reaches the existing player at once, without a new PlayMusic.
    EXPECT_FLOAT_EQ(sound().GetMusicAudiosource()->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sound().GetMusicVolume(), 0.3f);
}

}  // namespace
