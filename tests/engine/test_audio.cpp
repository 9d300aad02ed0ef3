/*
 * Tests the audio model on simulated time: volume conversion, mixer fades, the play state of
 * sources, and the voices handed to an output device. The world advances in steps of 0.05 s, so
 * fades and clip positions can be worked out beforehand. Sources start voices, mixer groups scale
 * them, and on a step the audio system passes the running voices with their final gain to the
 * device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/headless_world.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> ClipOf(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    // At 1000 samples a second the sample count is the length in milliseconds: 0.5 s gives 500
    // samples.
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0.25f);
    return clip;
}

// Keeps the latest list of voices in a vector that belongs to the test, since the device itself is
// handed over to the audio system. The vector must live as long as voices are played.
struct RecordingDevice : AudioDevice {
    std::vector<PlayingVoice>* last;
    explicit RecordingDevice(std::vector<PlayingVoice>* out) : last(out) {}
    void Play(const std::vector<PlayingVoice>& voices) override { *last = voices; }
};

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build(
            [&](Scene& s) { source = &s.CreateObject("Speaker").AddComponent<AudioSource>(); });
    }
    AudioSystem& audio() { return AudioSystem::Of(world.engine); }

    HeadlessWorld world{0.05f};
    AudioSource* source = nullptr;
};

}  // namespace

TEST(AudioVolume, DecibelsAndLinearGainConvert) {
    EXPECT_FLOAT_EQ(DbToLinear(0), 1);
    // Gain is 10^(dB/20), so about -6.02 dB halves the signal and -20 dB leaves a tenth.
    EXPECT_NEAR(DbToLinear(-6.0206f), 0.5f, 1e-5f);
    // The silent level stands for a gain of exactly zero in both directions, as zero has no finite
    // value in decibels.
    EXPECT_EQ(DbToLinear(kSilentDb), 0);
    EXPECT_EQ(LinearToDb(0), kSilentDb);
    EXPECT_NEAR(LinearToDb(0.1f), -20, 1e-4f);
}

TEST_F(Audio, MixerCrossFadesInDecibelsOverRealTime) {
    AudioMixer& mixer = audio().Mixer("Main");
    AudioMixerGroup& music = mixer.AddGroup("Music");
    AudioMixerGroup& effects = mixer.AddGroup("Effects");
    const AudioMixerSnapshot& normal =
        mixer.AddSnapshot({"normal", {{"Music", 0}, {"Effects", 0}}});
    const AudioMixerSnapshot& mute =
        mixer.AddSnapshot({"mute", {{"Music", -80}, {"Effects", -80}}});
    const AudioMixerSnapshot& noMusic = mixer.AddSnapshot({"noMusic", {{"Music", -80}}});
    // Asking for a mixer by the same name again gives the same object, so references to it stay
    // usable.
    EXPECT_EQ(&audio().Mixer("Main"), &mixer);
    EXPECT_EQ(mixer.FindSnapshot("mute"), &mute);

    world.engine.time.timeScale = 0;  // a paused game still fades its sound
    mixer.TransitionTo(mute, 1.0f);
    world.RunFor(0.5f);
    // Half of a one-second fade from 0 to -80 dB is -40 dB, which is a gain of 10^(-40/20) = 0.01.
    // A fade in linear gain would stand near 0.5 here.
    EXPECT_NEAR(music.volumeDb, -40, 1e-3f);
    EXPECT_NEAR(effects.gain(), 0.01f, 1e-5f);
    EXPECT_TRUE(mixer.transitioning());

    mixer.TransitionTo(normal, 1.0f);  // turns back from where the fade had got to
    world.RunFor(0.5f);
    // The new fade starts at -40 dB, so halfway to 0 it is at -20 dB.
    EXPECT_NEAR(music.volumeDb, -20, 1e-3f);
    // Runs past the end of the fade, which must stop on the target exactly and not overshoot.
    world.RunFor(1.0f);
    EXPECT_FALSE(mixer.transitioning());
    EXPECT_EQ(music.volumeDb, 0);

    mixer.TransitionTo(noMusic, 0);  // at once; groups it does not name keep their volume
    EXPECT_EQ(music.gain(), 0);
    EXPECT_EQ(effects.volumeDb, 0);
    EXPECT_EQ(mixer.targetSnapshot(), &noMusic);

    mixer.master().SetVolumeLinear(0.5f);
    // A group's gain includes the master's: 0 dB of its own times 0.5.
    EXPECT_NEAR(effects.gain(), 0.5f, 1e-5f);
}

TEST_F(Audio, PlayingEndsWithTheClipUnlessItLoops) {
    source->clip = ClipOf(0.5f);
    source->Play();
    world.RunFor(0.4f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    // 0.55 s in all, just beyond the 0.5 s clip.
    world.RunFor(0.15f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    world.RunFor(1.2f);
    EXPECT_TRUE(source->isPlaying());
    // 1.2 s are two full rounds of 0.5 s and 0.2 s of the third.
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);

    source->loop = false;  // the running clip plays out
    // From 0.2 s on, 0.3 s of this round are left, so 0.35 s is enough to finish it.
    world.RunFor(0.35f);
    EXPECT_FALSE(source->isPlaying());

    // At double pitch the 0.5 s clip is over after 0.25 s.
    source->pitch = 2;
    source->Play();
    world.RunFor(0.3f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, PauseHoldsThePlaceAndOneShotsPlayOverTheClip) {
    source->clip = ClipOf(1.0f);
    source->Play();
    world.RunFor(0.2f);
    source->Pause();
    world.RunFor(1.0f);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // The second spent in pause does not count towards the position.
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);

    source->Stop();
    source->PlayOneShot(ClipOf(0.3f));
    // The clip was stopped, so only the one-shot can make the source count as playing.
    EXPECT_TRUE(source->isPlaying());
    world.RunFor(0.35f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, SourcesStopWithTheirObjectAndPlayOnAwakeWhenEnabled) {
    source->clip = ClipOf(1.0f);
    source->loop = true;
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // an inactive source plays nothing
    EXPECT_FALSE(source->isPlaying());

    // Set after the source was created, so it must take effect whenever the object becomes active,
    // not just the first time.
    source->playOnAwake = true;
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(Audio, DeviceHearsEachVoiceWithItsGainUntilItEnds) {
    std::vector<PlayingVoice> heard;
    audio().SetDevice(std::make_unique<RecordingDevice>(&heard));
    AudioMixerGroup& effects = audio().Mixer("Main").AddGroup("Effects");
    effects.volumeDb = -6.0206f;
    source->outputAudioMixerGroup = &effects;
    source->volume = 0.8f;
    source->clip = ClipOf(1.0f);
    source->Play();
    source->PlayOneShot(ClipOf(0.1f), 0.5f);

    world.Step();
    ASSERT_EQ(heard.size(), 2u);
    // The group's -6.0206 dB is a factor of 0.5, and 0.5 times the source volume of 0.8 gives 0.4.
    EXPECT_NEAR(heard[0].gain, 0.4f, 1e-5f);
    EXPECT_EQ(heard[1].voice.volumeScale, 0.5f);
    std::uint64_t mainId = heard[0].voice.id;
    world.RunFor(0.2f);
    ASSERT_EQ(heard.size(), 1u);  // the one-shot ended
    // The id stays the same from step to step, which lets a device recognise a voice it is already
    // playing.
    EXPECT_EQ(heard[0].voice.id, mainId);

    source->mute = true;
    world.Step();
    // A muted voice stays in the list with gain 0 instead of being dropped.
    EXPECT_EQ(heard[0].gain, 0);
}
