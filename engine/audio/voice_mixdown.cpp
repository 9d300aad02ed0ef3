/*
 * Mixes a changing list of voices into interleaved float buffers. Update rebuilds m_voices from
 * the latest list, matching by id, so a known voice keeps its frame and current gain while its
 * settings are refreshed. Render adds the voices that are neither paused nor ended, moves their
 * frames on and clamps the sum. Both use m_voices without a lock, so a caller with several threads
 * must keep the calls apart.
 */
#include "engine/audio/voice_mixdown.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixdown::VoiceMixdown(int sampleRate, int channels)
    : m_sampleRate(std::max(1, sampleRate)), m_channels(std::max(1, channels)) {}

void VoiceMixdown::Update(const std::vector<PlayingVoice>& voices) {
    std::vector<Voice> next;
    next.reserve(voices.size());
    for (const PlayingVoice& p : voices) {
        const AudioVoice& v = p.voice;
        // A clip without frames would leave SampleAt nothing to read and make fmod divide by zero.
        if (!v.clip || v.clip->frameCount() == 0) continue;
        float gain = std::max(0.0f, p.gain * v.volumeScale);
        auto known = std::find_if(m_voices.begin(), m_voices.end(),
                                  [&](const Voice& old) { return old.id == v.id; });
        if (known != m_voices.end()) {
            Voice kept = *known;
            kept.targetGain = gain;
            kept.pitch = p.pitch;
            kept.loop = v.loop;
            kept.paused = v.paused;
            next.push_back(kept);
        } else {
            double frame = v.position * v.clip->sampleRate;
            // Gain and target start equal, so a new voice does not fade in.
            next.push_back({v.id, v.clip, frame, gain, gain, p.pitch, v.loop, v.paused, false});
        }
    }
    m_voices = std::move(next);
}

float VoiceMixdown::SampleAt(const AudioClip& clip, double frame, int channel) const {
    std::size_t frames = clip.frameCount();
    auto index = static_cast<std::size_t>(frame);
    double t = frame - static_cast<double>(index);
    std::size_t after = index + 1 < frames ? index + 1 : 0;  // a loop runs on into its start
    // Mono goes to every output channel; a stereo clip on four channels is read as 0, 1, 0, 1.
    int c = clip.channels == 1 ? 0 : channel % clip.channels;
    auto at = [&](std::size_t f) {
        return clip
            .samples[f * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(c)];
    };
    // Frame 10.25 takes three quarters of frame 10 and one quarter of frame 11.
    return static_cast<float>(at(index) * (1 - t) + at(after) * t);
}

void VoiceMixdown::RenderVoice(Voice& v, float* out, std::size_t frames) const {
    double clipFrames = static_cast<double>(v.clip->frameCount());
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz device moves by
    // 0.91875.
    double step = std::max(0.0f, v.pitch) * v.clip->sampleRate / m_sampleRate;
    float startGain = v.gain;
    for (std::size_t f = 0; f < frames && !v.ended; ++f) {
        // Reaches 1 on the buffer's last frame, so the next buffer starts at the target gain
        // without a step.
        float along = static_cast<float>(f + 1) / static_cast<float>(frames);
        float gain = startGain + (v.targetGain - startGain) * along;
        for (int c = 0; c < m_channels; ++c)
            out[f * static_cast<std::size_t>(m_channels) + static_cast<std::size_t>(c)] +=
                gain * SampleAt(*v.clip, v.frame, c);
        v.frame += step;
        if (v.frame < clipFrames) continue;
        if (v.loop)
            v.frame = std::fmod(v.frame, clipFrames);
        else
            v.ended = true;  // stays silent until the model drops it
    }
    v.gain = v.targetGain;
}

void VoiceMixdown::Render(float* out, std::size_t frames) {
    if (frames == 0) return;
    for (Voice& v : m_voices)
        if (!v.paused && !v.ended) RenderVoice(v, out, frames);
    std::size_t samples = frames * static_cast<std::size_t>(m_channels);
    // Clamping waits until all voices are summed. It covers what the caller had in the buffer too,
    // which must be initialized because voices are added to it.
    for (std::size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
