/*
 * Synthesizes clips by adding into a buffer of samples. Silence fixes the length, AddTone and
 * AddNoise mix sounds over what is there, AddEcho repeats the mix so far, and Finish scales it and
 * wraps it up as a shared const clip. Sums may pass 1 on the way, which is why the scaling comes
 * last.
 */
#include "engine/audio/synth/tone.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {

std::size_t ToSamples(double seconds) {
    // Negative times become 0 and fractions are dropped: 0.0001 s is 4.41 samples and gives 4.
    return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate);
}

// The slot for sample `index` of something placed in the clip, or false past the end.
bool Slot(const AudioClip& clip, std::size_t& index, bool wrap) {
    std::size_t n = clip.samples.size();
    if (index < n) return true;
    if (!wrap || n == 0) return false;
    index %= n;
    return true;
}

}  // namespace

float Envelope::Level(double t) const {
    // With an attack of 0 the test fails for t = 0, so nothing is divided by zero; the decay test
    // below works the same way.
    if (t < attack) return static_cast<float>(t / attack);
    if (t < attack + decay)
        return 1.0f - (1.0f - sustain) * static_cast<float>((t - attack) / decay);
    return sustain;
}

float Envelope::At(double t, double held) const {
    if (t <= held) return Level(t);
    if (release <= 0) return 0;
    // Fades from the level reached when the note was let go, not from sustain. With an attack of
    // 0.01 s and a hold of 0.005 s the fade starts at 0.5, without a jump.
    return Level(held) * std::max(0.0f, 1.0f - static_cast<float>((t - held) / release));
}

AudioClip Silence(std::string name, double seconds) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.samples.assign(ToSamples(seconds), 0.0f);
    return clip;
}

void AddTone(AudioClip& clip, const Tone& tone, bool wrap) {
    double total = tone.held + tone.envelope.release;
    std::size_t start = ToSamples(tone.start), count = ToSamples(total);
    // An exponential glide covers equal musical intervals in equal times: halfway from 300 to 520
    // Hz it is at about 395 Hz, the root of their product.
    double glide = tone.endFrequency > 0 ? std::log(tone.endFrequency / tone.frequency) : 0;
    double nyquist = kSampleRate / 2.0;
    // The phase as a unit vector turned a step each sample: no sine per sample and partial.
    double re = 1, im = 0;
    double f = tone.frequency;
    double stepRe = std::cos(kTwoPi * f / kSampleRate), stepIm = std::sin(kTwoPi * f / kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t index = start + i;
        if (!Slot(clip, index, wrap)) break;
        double t = static_cast<double>(i) / kSampleRate;
        if (glide != 0) {
            f = tone.frequency * std::exp(glide * t / total);
            stepRe = std::cos(kTwoPi * f / kSampleRate);
            stepIm = std::sin(kTwoPi * f / kSampleRate);
        }
        // A complex multiplication; the new re waits in nextRe because im still needs the old one.
        double nextRe = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = nextRe;
        // sin((k + 1) x) = 2 cos(x) sin(k x) - sin((k - 1) x)
        double below = 0, partial = im, sum = 0;
        // Partials from half the sample rate up would fold back as false lower tones, so they are
        // skipped: at 1000 Hz the 22nd is the last allowed. The test is repeated per sample
        // because a glide moves f.
        for (std::size_t k = 0;
             k < tone.harmonics.size() && f * static_cast<double>(k + 1) < nyquist; ++k) {
            sum += tone.harmonics[k] * partial;
            // For k = 0 this is 2 cos(x) sin(x), which is sin(2x), the second partial.
            double above = 2 * re * partial - below;
            below = partial;
            partial = above;
        }
        clip.samples[index] +=
            tone.amplitude * tone.envelope.At(t, tone.held) * static_cast<float>(sum);
    }
}

void AddNoise(AudioClip& clip, double start, double held, float amplitude, const Envelope& envelope,
              float smoothing, std::uint32_t seed) {
    std::size_t begin = ToSamples(start), count = ToSamples(held + envelope.release);
    std::uint32_t state = seed;
    float low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t index = begin + i;
        if (!Slot(clip, index, false)) break;
        // Unsigned arithmetic wraps by definition, so a seed gives the same noise on every run.
        state = state * 1664525u + 1013904223u;
        float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        // A smoothing of 0.9 closes a tenth of the gap to the new value each sample; 0 passes the
        // noise unchanged and 1 leaves silence.
        low += (1.0f - smoothing) * (white - low);
        double t = static_cast<double>(i) / kSampleRate;
        clip.samples[index] += amplitude * envelope.At(t, held) * low;
    }
}

void AddEcho(AudioClip& clip, double delay, float feedback, int taps) {
    // Echoes read from a copy, since reading the buffer while adding to it would echo the echoes
    // too.
    const std::vector<float> dry = clip.samples;
    std::size_t n = dry.size(), step = ToSamples(delay);
    if (n == 0 || step == 0) return;
    float gain = 1;
    for (int tap = 1; tap <= taps; ++tap) {
        gain *= feedback;
        // With n = 100 and a step of 40 the third echo starts at 120 % 100 = 20.
        std::size_t offset = (step * static_cast<std::size_t>(tap)) % n;
        for (std::size_t i = 0; i < n; ++i) clip.samples[(i + offset) % n] += gain * dry[i];
    }
}

void Normalize(AudioClip& clip, float peak) {
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    for (float& s : clip.samples) s *= peak / loudest;
}

std::shared_ptr<const AudioClip> Finish(AudioClip clip, float peak) {
    Normalize(clip, peak);
    return std::make_shared<const AudioClip>(std::move(clip));
}

float NoteFrequency(int midiNote) {
    // Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

}  // namespace engine::synth
