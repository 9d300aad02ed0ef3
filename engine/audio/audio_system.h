#pragma once
// The engine's audio: it owns the mixers, moves every source's playback and the mixers'
// transitions on once a frame, and hands what plays to the output device. Without a device
// (headless) it plays to nobody, but time and the ends of clips pass just the same.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Everything that plays after this frame; voices missing from the list have ended.
    virtual void Play(const std::vector<PlayingVoice>& voices) = 0;
};

class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(Engine& engine) : m_engine(engine) {}

    // The engine's audio, added on first use.
    static AudioSystem& Of(Engine& engine);

    // The mixer of that name, made on first use; mixers live as long as the engine.
    AudioMixer& Mixer(const std::string& name);
    void SetDevice(std::unique_ptr<AudioDevice> device) { m_device = std::move(device); }

    // The frame's audio step, after the game's late ticks.
    void Render() override;
    // A source that began to play; it is followed until it has nothing left to play.
    void Track(AudioSource& source);

private:
    Engine& m_engine;
    std::vector<Ref<AudioSource>> m_playing;  // in the order they began
    std::vector<PlayingVoice> m_voices;       // this frame's, kept for its room
    std::vector<std::unique_ptr<AudioMixer>> m_mixers;
    std::unique_ptr<AudioDevice> m_device;
};

}  // namespace engine
