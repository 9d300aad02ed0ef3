/*
 * Generates the synthesised effects and music and holds each clip to the same limits: one channel,
 * samples within full scale, loud enough to hear, and not too long. Looping clips may be longer
 * but must also join end to start without a jump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/music.h"

using namespace engine;

namespace {

struct SynthCase {
    const char* name;
    std::function<std::shared_ptr<const AudioClip>()> make;
    bool loops;
};

float Rms(const std::vector<float>& samples) {
    // Summed in double, because a float total would lose small squares over a long clip. The list
    // must not be empty, as its size is the divisor.
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float BiggestStep(const std::vector<float>& samples) {
    float biggest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        biggest = std::max(biggest, std::fabs(samples[i] - samples[i - 1]));
    return biggest;
}

}  // namespace

TEST(AudioSynth, ClipsAreAudibleBoundedAndLoopsHaveNoSeam) {
    const SynthCase cases[] = {
        {"slide", synth::Slide, false},
        {"decline", synth::Decline, false},
        {"win", synth::Win, false},
        {"fail", synth::Fail, false},
        {"beep", synth::Beep, false},
        {"horn", synth::Horn, false},
        {"engine loop", synth::EngineLoop, true},
        {"day music", synth::DayMusic, true},
        {"night music", synth::NightMusic, true},
    };
    for (const SynthCase& c : cases) {
        auto clip = c.make();
        // Ends the test here on a missing or empty clip, since the lines below dereference it and
        // read its first and last sample.
        ASSERT_TRUE(clip && !clip->samples.empty()) << c.name;
        EXPECT_EQ(clip->channels, 1) << c.name;
        auto [lo, hi] = std::minmax_element(clip->samples.begin(), clip->samples.end());
        EXPECT_GE(*lo, -1.0f) << c.name;
        EXPECT_LE(*hi, 1.0f) << c.name;
        EXPECT_GT(Rms(clip->samples), 0.02f) << c.name;
        EXPECT_LT(clip->length(), c.loops ? 30.0f : 2.0f) << c.name;
        if (c.loops) {
            // In a loop the last sample is followed by the first. That step may be as large as the
            // largest one inside the clip, but no larger, or it could be heard as a click.
            float seam = std::fabs(clip->samples.front() - clip->samples.back());
            EXPECT_LE(seam, BiggestStep(clip->samples)) << c.name;
        }
    }
}
