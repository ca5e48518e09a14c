#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"

// One 60 Hz frame of sound (800 stereo frames) from 16 looping players, half of them placed in 3D, of a
// clip held as floats (argument 0) or as 16-bit samples (1, as the game's WAV files load).
static void BM_MixOneFrame(benchmark::State& state) {
    engine::AudioMixer mixer;
    auto clip = state.range(0) == 0
                    ? std::make_shared<engine::AudioClip>("noise", 44100, 1, std::vector<float>(44100, 0.1f))
                    : std::make_shared<engine::AudioClip>("noise", 44100, 1, std::vector<int16_t>(44100, 3277));
    std::vector<std::unique_ptr<engine::AudioPlayer>> players;
    for (int i = 0; i < 16; ++i) {
        auto player = std::make_unique<engine::AudioPlayer>(mixer);
        player->SetClip(clip);
        player->SetLoop(true);
        player->SetPitch(0.8f + 0.03f * i);
        player->SetSpatialBlend(i % 2 ? 1.0f : 0.0f);
        player->SetPosition({i * 1.0f, 0.0f, 2.0f});
        player->Play();
        players.push_back(std::move(player));
    }
    std::vector<float> out(800 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 800);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
