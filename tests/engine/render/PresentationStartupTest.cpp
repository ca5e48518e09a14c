#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "support/RuntimeFixture.h"

namespace engine {
namespace {

class PresentationStartup : public testsupport::RuntimeFixture {};

// A headless run starts the render, input and audio systems by itself and drives them every frame.
TEST_F(PresentationStartup, HeadlessRunDrivesTheNullRendererAndSilentAudio) {
    std::vector<bool> overlayCalls;
    const int overlay = RenderSystem::Get().AddOverlay(0, [&](bool drawing) { overlayCalls.push_back(drawing); });
    AudioPlayer player(AudioMixer::Main());
    player.SetClip(std::make_shared<AudioClip>("dc", AudioMixer::kSampleRate, 1,
                                               std::vector<float>(AudioMixer::kSampleRate, 0.1f)));
    player.Play();

    Application::Config config;
    config.headless = true;
    config.maxFrames = 6;
    Application::Run(config);
    RenderSystem::Get().RemoveOverlay(overlay);

    EXPECT_EQ(overlayCalls, std::vector<bool>(6, false));  // laid out each frame, nothing drawn
    EXPECT_NEAR(player.time(), 6.0f / 60.0f, 1e-3f);          // one frame period of sound per frame
    // The run's end shut the systems down again.
    EXPECT_FALSE(RenderSystem::Get().started());
    EXPECT_FALSE(InputSystem::Get().started());
    EXPECT_FALSE(AudioSystem::Get().started());
}

}  // namespace
}  // namespace engine
