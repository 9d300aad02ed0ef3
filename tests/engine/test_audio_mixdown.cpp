#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/voice_mixdown.h"

using namespace engine;

namespace {

// A ramp 0, 0.01, 0.02, ... of `frames` frames at 1000 Hz, so a sample tells its position.
std::shared_ptr<const AudioClip> Ramp(std::size_t frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    for (std::size_t i = 0; i < frames; ++i) clip->samples.push_back(0.01f * static_cast<float>(i));
    return clip;
}

PlayingVoice Voice(std::uint64_t id, std::shared_ptr<const AudioClip> clip, float gain = 1,
                   float pitch = 1, bool loop = false) {
    PlayingVoice p;
    p.voice.id = id;
    p.voice.clip = std::move(clip);
    p.voice.loop = loop;
    p.gain = gain;
    p.pitch = pitch;
    return p;
}

std::vector<float> Render(VoiceMixdown& mix, std::size_t frames, int channels = 1) {
    std::vector<float> out(frames * static_cast<std::size_t>(channels), 0.0f);
    mix.Render(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixdown, ResamplesToTheDeviceAndSpreadsOverItsChannels) {
    VoiceMixdown mix(2000, 2);
    mix.Update({Voice(1, Ramp(50))});
    std::vector<float> out = Render(mix, 120, 2);
    EXPECT_FLOAT_EQ(out[2 * 2], 0.01f);      // device frame 2 = clip frame 1, left
    EXPECT_FLOAT_EQ(out[2 * 2 + 1], 0.01f);  // and right
    EXPECT_NEAR(out[3 * 2], 0.015f, 1e-6f);  // between two clip frames
    EXPECT_NEAR(out[98 * 2], 0.49f, 1e-6f);  // the last clip frame
    EXPECT_EQ(out[100 * 2], 0.0f);           // then it has ended
}

TEST(AudioMixdown, PitchLoopAndGainShapeTheVoice) {
    VoiceMixdown fast(1000, 1);
    fast.Update({Voice(1, Ramp(50), 1, 2)});
    std::vector<float> out = Render(fast, 30);
    EXPECT_FLOAT_EQ(out[10], 0.2f);
    EXPECT_EQ(out[25], 0.0f);  // 50 frames at twice the speed are over after 25

    VoiceMixdown looped(1000, 1);
    looped.Update({Voice(1, Ramp(50), 0.5f, 1, true)});
    out = Render(looped, 60);
    EXPECT_FLOAT_EQ(out[55], 0.5f * 0.05f);  // frame 5 of the second round

    auto steady = std::make_shared<AudioClip>();
    steady->sampleRate = 1000;
    steady->samples.assign(8, 0.6f);
    VoiceMixdown fading(1000, 1);
    fading.Update({Voice(1, steady, 1, 1, true)});
    Render(fading, 4);
    fading.Update({Voice(1, steady, 0, 1, true)});  // to silence over one buffer, not at once
    out = Render(fading, 10);
    EXPECT_NEAR(out[0], 0.54f, 1e-6f);
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LT(out[i], out[i - 1]);
    EXPECT_EQ(out[9], 0.0f);
}

TEST(AudioMixdown, KnownVoicesKeepTheirPlaceAndMissingOnesStop) {
    VoiceMixdown mix(1000, 1);
    mix.Update({Voice(1, Ramp(100))});
    Render(mix, 40);
    mix.Update({Voice(1, Ramp(100)), Voice(2, Ramp(100))});  // the model's position of 1 is stale
    std::vector<float> out = Render(mix, 1);
    EXPECT_FLOAT_EQ(out[0], 0.40f + 0.0f);

    PlayingVoice paused = Voice(1, Ramp(100));
    paused.voice.paused = true;
    mix.Update({paused});
    EXPECT_EQ(mix.voiceCount(), 1u);
    EXPECT_EQ(Render(mix, 5)[4], 0.0f);
    mix.Update({Voice(1, Ramp(100))});
    EXPECT_FLOAT_EQ(Render(mix, 1)[0], 0.41f);  // on from where it paused

    mix.Update({});
    EXPECT_EQ(mix.voiceCount(), 0u);
}

TEST(AudioMixdown, LoudVoicesTogetherStayWithinRange) {
    auto loud = std::make_shared<AudioClip>();
    loud->sampleRate = 1000;
    loud->samples.assign(10, 0.8f);
    VoiceMixdown mix(1000, 1);
    mix.Update({Voice(1, loud), Voice(2, loud)});
    EXPECT_EQ(Render(mix, 5)[2], 1.0f);
}
