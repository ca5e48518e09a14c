#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// Where the mixer's sound goes: an SDL audio device fed from the main thread through SDL's queue, or
// nowhere (headless, or no device here), in which case the players are moved on by the elapsed time so
// they start, end and loop exactly as they would with sound.
class AudioOutput {
public:
    explicit AudioOutput(AudioMixer& mixer);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default device (SDL_AUDIODRIVER picks the driver). False, with one info line, when there is
    // none: the output then stays silent.
    bool Open();
    void Close();
    bool hasDevice() const { return device_ != 0; }
    std::string driver() const;

    // Once per frame with the real time elapsed: keeps about `latency` seconds queued on the device, or moves
    // the players on silently.
    void Update(double realDeltaTime);
    void SetLatency(double seconds) { latency_ = seconds; }

private:
    AudioMixer& mixer_;
    uint32_t device_ = 0;
    bool subsystem_ = false;
    double latency_ = 0.05;
    double pending_ = 0.0;  // fraction of a frame carried between silent updates
    std::vector<float> buffer_;
};

}  // namespace engine
