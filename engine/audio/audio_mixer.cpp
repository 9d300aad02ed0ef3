/*
 * Converts between decibels and linear volume, keeps the tree of groups and fades group volumes
 * towards a snapshot. TransitionTo records where each named group starts, and Advance then moves
 * them all by one shared clock.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DbToLinear(float db) {
    // -20 dB gives 0.1; at the floor the result is exactly 0.
    return db <= kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float LinearToDb(float linear) {
    // Zero and below have no logarithm, so they map to the floor.
    return linear <= 0 ? kSilentDb : std::max(kSilentDb, 20.0f * std::log10(linear));
}

float AudioMixerGroup::gain() const {
    // One silent ancestor silences the group.
    float g = volumeLinear();
    for (const AudioMixerGroup* p = m_parent; p; p = p->m_parent) g *= p->volumeLinear();
    return g;
}

AudioMixer::AudioMixer(std::string name_) : name(std::move(name_)) {
    // Must be the first group, as master() returns the front.
    m_groups.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string groupName, AudioMixerGroup* parent) {
    // Held by pointer, so references to groups stay valid as the vector grows.
    m_groups.push_back(
        std::make_unique<AudioMixerGroup>(std::move(groupName), parent ? parent : &master()));
    return *m_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& groupName) const {
    for (auto& g : m_groups)
        if (g->name == groupName) return g.get();
    return nullptr;
}

const AudioMixerSnapshot& AudioMixer::AddSnapshot(AudioMixerSnapshot snapshot) {
    m_snapshots.push_back(std::make_unique<AudioMixerSnapshot>(std::move(snapshot)));
    return *m_snapshots.back();
}

const AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& snapshotName) const {
    for (auto& s : m_snapshots)
        if (s->name == snapshotName) return s.get();
    return nullptr;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    m_fades.clear();
    for (auto& [groupName, volume] : snapshot.volumesDb)
        if (AudioMixerGroup* g = FindGroup(groupName)) m_fades.push_back({g, g->volumeDb, volume});
    // Only the address is kept, so the snapshot must outlive its use as target.
    m_target = &snapshot;
    m_elapsed = 0;
    m_duration = std::max(0.0f, seconds);
    // With a duration of 0 this call does the whole change, since Advance then returns early.
    ApplyFades();
}

void AudioMixer::Advance(float seconds) {
    if (!transitioning()) return;
    m_elapsed = std::min(m_duration, m_elapsed + seconds);
    ApplyFades();
}

void AudioMixer::ApplyFades() {
    float t = m_duration > 0 ? m_elapsed / m_duration : 1.0f;
    // From 0 to -20 dB over 2 seconds, 0.5 seconds in gives t = 0.25 and -5 dB.
    for (Fade& f : m_fades) f.group->volumeDb = f.from + (f.to - f.from) * t;
}

}  // namespace engine
