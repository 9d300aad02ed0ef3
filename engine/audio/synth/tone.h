#pragma once
// Building blocks of the game's synthesized sounds: additive tones with envelopes, soft noise,
// echoes. Clips are mono; a loop's tails wrap round to its start so it plays seamlessly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;

// Attack, decay to the sustain level, hold while the note is held, then release (seconds).
struct Envelope {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;

    float At(double seconds, double held) const;

private:
    float Level(double seconds) const;  // while held
};

struct Tone {
    double start = 0;  // seconds
    double held = 0.2;
    float frequency = 440;
    float endFrequency = 0;  // a glide toward it over the note; 0 for none
    float amplitude = 0.5f;
    Envelope envelope;
    std::vector<float> harmonics{1};  // amplitudes of the first, second, ... partial
};

// A silent clip of the given length.
AudioClip Silence(std::string name, double seconds);
// Adds a tone; with `wrap` what runs past the end sounds from the start.
void AddTone(AudioClip& clip, const Tone& tone, bool wrap = false);
// Adds noise softened by a low-pass (smoothing 0..1, higher is duller), from a fixed seed.
void AddNoise(AudioClip& clip, double start, double held, float amplitude, const Envelope& envelope,
              float smoothing, std::uint32_t seed);
// Adds `taps` echoes, each `delay` seconds after the last and `feedback` times as loud; they
// wrap round, so a loop stays a loop.
void AddEcho(AudioClip& clip, double delay, float feedback, int taps);
// Scales the clip so its loudest sample is `peak`; a silent clip stays silent.
void Normalize(AudioClip& clip, float peak);
std::shared_ptr<const AudioClip> Finish(AudioClip clip, float peak);

// Equal temperament, note 69 = A4 = 440 Hz.
float NoteFrequency(int midiNote);

}  // namespace engine::synth
