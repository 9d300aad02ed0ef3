/*
 * Holds the playback state of one source: an optional main voice and a list of one-shots. Starting
 * either gives the voice a fresh id and registers the source with the audio system, which then
 * calls Advance and AppendVoices once a frame until no voice is left. Pausing touches the main
 * voice alone, while Stop drops both kinds.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"

namespace engine {

namespace {

std::uint64_t NextVoiceId() {
    static std::atomic<std::uint64_t> next{0};
    // Counting starts at 1, so a started voice does not share the id 0 that a default AudioVoice
    // has.
    return ++next;
}

}  // namespace

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    m_main = AudioVoice{NextVoiceId(), clip, 0, 1, loop, false};
    TrackPlayback();
}

void AudioSource::Stop() {
    m_main.reset();
    m_oneShots.clear();
}

void AudioSource::Pause() {
    if (m_main) m_main->paused = true;
}

void AudioSource::UnPause() {
    if (m_main) m_main->paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    m_oneShots.push_back({NextVoiceId(), std::move(oneShot), 0, volumeScale, false, false});
    TrackPlayback();
}

void AudioSource::TrackPlayback() {
    AudioSystem::Of(engine()).Track(*this);
}

bool AudioSource::isPlaying() const {
    return (m_main && !m_main->paused) || !m_oneShots.empty();
}

void AudioSource::SetTime(float seconds) {
    // A position set to the very end finishes or wraps at the next Advance that finds the voice
    // unpaused.
    if (m_main) m_main->position = std::clamp<double>(seconds, 0, m_main->clip->length());
}

bool AudioSource::AdvanceVoice(AudioVoice& voice, double seconds) const {
    if (voice.paused) return true;
    double length = voice.clip->length();
    // A negative pitch counts as 0: the voice holds its place instead of running backwards.
    voice.position += seconds * std::max(0.0f, pitch);
    if (voice.position < length) return true;
    // A clip of no length ends even when looping, since fmod by zero would give NaN.
    if (!voice.loop || length <= 0) return false;
    // Keeps the overshoot: a 2 s loop that reaches 2.3 s goes on at 0.3 s.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioSource::Advance(float seconds) {
    if (m_main) {
        m_main->loop = loop;  // a loop switched off lets the clip run out
        if (!AdvanceVoice(*m_main, seconds)) m_main.reset();
    }
    std::erase_if(m_oneShots, [&](AudioVoice& v) { return !AdvanceVoice(v, seconds); });
}

std::vector<AudioVoice> AudioSource::voices() const {
    std::vector<AudioVoice> out;
    if (m_main) out.push_back(*m_main);
    out.insert(out.end(), m_oneShots.begin(), m_oneShots.end());
    return out;
}

void AudioSource::AppendVoices(std::vector<PlayingVoice>& out) const {
    const float gain = outputGain();
    if (m_main) out.push_back({*m_main, gain, pitch});
    for (const AudioVoice& v : m_oneShots) out.push_back({v, gain, pitch});
}

float AudioSource::outputGain() const {
    if (mute) return 0;
    const AudioMixerGroup* group = outputAudioMixerGroup.Get();
    return std::max(0.0f, volume) * (group ? group->gain() : 1.0f);
}

std::unique_ptr<Component> AudioSource::Clone() const {
    auto copy = std::make_unique<AudioSource>(*this);
    copy->Stop();  // a copy starts silent
    // With the copied flag left set, Track would return early and the copy, which is not in the
    // system's list, would not advance.
    copy->m_tracked = false;
    return copy;
}

void AudioSource::OnEnable() {
    AudioSystem::Of(engine());  // so playback advances even where nothing else made it
    if (playOnAwake) Play();
}

}  // namespace engine
