#include "engine/audio/audio_system.h"

namespace engine {

AudioSystem& AudioSystem::Of(Engine& engine) {
    if (AudioSystem* audio = engine.GetSubsystem<AudioSystem>()) return *audio;
    return engine.AddSubsystem<AudioSystem>(engine);
}

AudioMixer& AudioSystem::Mixer(const std::string& name) {
    for (auto& m : m_mixers)
        if (m->name == name) return *m;
    m_mixers.push_back(std::make_unique<AudioMixer>(name));
    return *m_mixers.back();
}

void AudioSystem::Render() {
    float seconds = m_engine.time.unscaledDeltaTime;
    for (auto& m : m_mixers) m->Advance(seconds);
    std::vector<PlayingVoice> playing;
    for (AudioSource* source : m_engine.FindObjectsOfType<AudioSource>()) {
        source->Advance(seconds);
        for (AudioVoice& v : source->voices())
            playing.push_back({std::move(v), source->outputGain(), source->pitch});
    }
    if (m_device) m_device->Play(playing);
}

}  // namespace engine
