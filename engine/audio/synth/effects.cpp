/*
 * Builds short effects in code. Each function makes a silent clip of fixed length, fills it, and
 * passes it to Finish, which scales the loudest sample to a given peak, so amplitudes within one
 * effect matter only relative to each other. Tones and noise are added without wrapping and are
 * cut at the clip's end; EngineLoop writes its samples directly so that it can repeat.
 */
#include "engine/audio/synth/effects.h"

#include <cmath>

#include "engine/audio/synth/tone.h"

namespace engine::synth {

namespace {

constexpr float kEffectPeak = 0.9f;
const std::vector<float> kBell{1, 0.6f, 0.3f, 0.15f};
const std::vector<float> kSaw{1, 0.5f, 0.33f, 0.25f, 0.2f};
const std::vector<float> kHollow{1, 0, 0.33f, 0, 0.2f};  // odd partials, a soft square

}  // namespace

std::shared_ptr<const AudioClip> Slide() {
    AudioClip clip = Silence("slide", 0.32);
    AddNoise(clip, 0, 0.14, 0.6f, {0.06f, 0.08f, 0.5f, 0.12f}, 0.9f, 7);
    // The glide spans hold and release, 0.14 + 0.12 = 0.26 s, so the pitch still rises while the
    // tone fades.
    AddTone(clip, {0, 0.14, 300, 520, 0.25f, {0.05f, 0.08f, 0.4f, 0.12f}, {1, 0.3f}});
    return Finish(std::move(clip), kEffectPeak);
}

std::shared_ptr<const AudioClip> Decline() {
    AudioClip clip = Silence("decline", 0.32);
    Envelope knock{0.005f, 0.05f, 0.6f, 0.06f};
    AddTone(clip, {0, 0.08, NoteFrequency(55), 0, 0.5f, knock, kHollow});
    // Enters at 0.11 s, while the first knock is still fading out until 0.08 + 0.06 = 0.14 s.
    AddTone(clip, {0.11, 0.12, NoteFrequency(50), 0, 0.5f, knock, kHollow});
    return Finish(std::move(clip), kEffectPeak);
}

std::shared_ptr<const AudioClip> Win() {
    AudioClip clip = Silence("win", 1.4);
    Envelope pluck{0.01f, 0.25f, 0.45f, 0.35f};
    const int arpeggio[] = {72, 76, 79, 84};  // C major, up to the octave
    for (int i = 0; i < 4; ++i) {
        // The last note starts at 0.33 s and lasts 0.6 + 0.35 s, ending at 1.28 s; the 1.4 s clip
        // leaves room for only 0.12 s more.
        double held = i == 3 ? 0.6 : 0.18;
        AddTone(clip, {0.11 * i, held, NoteFrequency(arpeggio[i]), 0, 0.35f, pluck, kBell});
    }
    for (int note : {72, 76, 79})
        AddTone(clip,
                {0.33, 0.6, NoteFrequency(note), 0, 0.15f, {0.08f, 0.2f, 0.7f, 0.4f}, {1, 0.3f}});
    return Finish(std::move(clip), kEffectPeak);
}

std::shared_ptr<const AudioClip> Fail() {
    AudioClip clip = Silence("fail", 1.3);
    Envelope sigh{0.02f, 0.1f, 0.7f, 0.12f};
    const int steps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        AddTone(clip, {0.22 * i, 0.16, NoteFrequency(steps[i]), 0, 0.35f, sigh, kSaw});
    // Follows on the same 0.22 s grid and ends at 0.66 + 0.45 + 0.15 = 1.26 s, just inside the
    // clip.
    AddTone(clip, {0.66,
                   0.45,
                   NoteFrequency(64),
                   NoteFrequency(60),
                   0.35f,
                   {0.02f, 0.1f, 0.7f, 0.15f},
                   kSaw});
    return Finish(std::move(clip), kEffectPeak);
}

std::shared_ptr<const AudioClip> Beep() {
    AudioClip clip = Silence("beep", 0.14);
    AddTone(clip, {0, 0.09, NoteFrequency(84), 0, 0.6f, {0.005f, 0.02f, 0.8f, 0.03f}, {1, 0.1f}});
    return Finish(std::move(clip), kEffectPeak);
}

std::shared_ptr<const AudioClip> Horn() {
    AudioClip clip = Silence("horn", 0.45);
    Envelope press{0.01f, 0.05f, 0.85f, 0.05f};
    const std::vector<float> reed{1, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f};
    AddTone(clip, {0, 0.35, 370, 0, 0.35f, press, reed});
    AddTone(clip, {0, 0.35, 466, 0, 0.3f, press, reed});
    return Finish(std::move(clip), kEffectPeak);
}

std::shared_ptr<const AudioClip> EngineLoop() {
    // Whole numbers of cycles in one second, so the last sample leads into the first.
    constexpr double kFundamental = 36, kFiring = 12;
    const float partials[] = {1, 0.7f, 0.5f, 0.35f, 0.25f, 0.15f};
    // The length matters: one second holds 36 and 12 whole cycles, while 1.04 s would cut them
    // mid-cycle and click at the seam.
    AudioClip clip = Silence("engine loop", 1.0);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double sum = 0;
        for (int k = 0; k < 6; ++k)
            sum += partials[k] * std::sin(kTwoPi * kFundamental * (k + 1) * t + k);
        // Swings the loudness between 0.5 and 1, twelve times a second.
        double firing = 0.75 + 0.25 * std::sin(kTwoPi * kFiring * t);
        clip.samples[i] = static_cast<float>(sum * firing);
    }
    return Finish(std::move(clip), 0.7f);
}

}  // namespace engine::synth
