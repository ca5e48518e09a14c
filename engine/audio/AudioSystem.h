#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// Runs the engine's mixer each frame after the frame's movement: every source takes its object's place,
// the listener its object's, and the output takes the frame's sound (or, with no device, the players are
// moved on silently by the frame's real time).
class AudioSystem : public EngineSystem {
public:
    static AudioSystem& Get();

    // Headless: silent. Otherwise the default device, silent when there is none. Registers with the runtime.
    void Start(bool headless);
    bool started() const { return started_; }
    bool hasDevice() const { return output_.hasDevice(); }

    FrameSlot slot() const override { return FrameSlot::Audio; }
    void OnLateUpdate(const FrameDelta& delta) override;
    void OnShutdown() override;

private:
    AudioSystem();

    AudioOutput output_;
    bool started_ = false;
};

}  // namespace engine
