// Sound clips (WAV) as the resource tree reads them.
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

KARTRACE_FUZZ_TARGET(wav) {
    const auto file = fuzz::WriteScratch("clip.wav", bytes);
    const auto clip = engine::AudioClip::LoadWav(file.string());
    if (!clip) return;
    fuzz::Require(clip->channels() == 1 || clip->channels() == 2, "a clip is mono or stereo");
    fuzz::Require(clip->samples().size() == clip->frames() * static_cast<size_t>(clip->channels()),
                  "a clip holds whole frames");
    // Every sample can be read.
    if (clip->frames() > 0) clip->Sample(clip->frames() - 1, clip->channels() - 1);
}
