#pragma once
// Turns the voices an output device is told about into samples at the device's rate: resampled
// and pitched, looped, spread over the device's channels, with gain changes smoothed over a
// buffer so volume fades do not click. A device owns one and feeds it from the audio system.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_system.h"

namespace engine {

class VoiceMixdown {
public:
    VoiceMixdown(int sampleRate, int channels);

    // The voices to play from now on; new ids start where the model has them, known ids keep
    // their own place, missing ids stop.
    void Update(const std::vector<PlayingVoice>& voices);
    // Adds `frames` frames of interleaved samples to `out`, kept within -1..1.
    void Render(float* out, std::size_t frames);
    std::size_t voiceCount() const { return m_voices.size(); }

private:
    struct Voice {
        std::uint64_t id;
        std::shared_ptr<const AudioClip> clip;
        double frame;  // position in the clip's frames
        float gain, targetGain, pitch;
        bool loop, paused, ended;
    };
    void RenderVoice(Voice& voice, float* out, std::size_t frames) const;
    float SampleAt(const AudioClip& clip, double frame, int channel) const;

    int m_sampleRate;
    int m_channels;
    std::vector<Voice> m_voices;
};

}  // namespace engine
