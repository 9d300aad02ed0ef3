/*
 * Runs the audio step of a frame over the sources that have something to play. Render advances the
 * mixers, then each followed source, gathers the voices into one list and gives it to the device
 * if there is one. Sources enter through Track and leave inside Render.
 */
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

void AudioSystem::Track(AudioSource& source) {
    // A second entry would advance the source twice a frame.
    if (source.m_tracked) return;
    source.m_tracked = true;
    m_playing.emplace_back(&source);
}

void AudioSystem::Render() {
    float seconds = m_engine.time.unscaledDeltaTime;
    for (auto& m : m_mixers) m->Advance(seconds);
    // Only sources with something to play are followed: a source stops when it is disabled,
    // deactivated or destroyed.
    m_voices.clear();
    std::erase_if(m_playing, [&](const Ref<AudioSource>& ref) {
        AudioSource* source = ref.Get();
        if (!source) return true;
        source->Advance(seconds);
        source->AppendVoices(m_voices);
        // The flag falls together with the removal, so a later Play can add the source again.
        source->m_tracked = source->HasVoices();
        return !source->m_tracked;
    });
    if (m_device) m_device->Play(m_voices);
}

}  // namespace engine
