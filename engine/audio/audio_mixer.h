#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels, and snapshots (preset
// mixes) it cross-fades to over a time. Volumes fade in decibels, as a listener hears them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

// At or below this a volume is silence.
inline constexpr float kSilentDb = -80.0f;
float DbToLinear(float db);
float LinearToDb(float linear);

class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent)
        : name(std::move(name)), m_parent(parent) {}

    const std::string name;
    float volumeDb = 0;

    AudioMixerGroup* parent() const { return m_parent; }
    float volumeLinear() const { return DbToLinear(volumeDb); }
    void SetVolumeLinear(float linear) { volumeDb = LinearToDb(linear); }
    // What the group lets through, its parents' volumes included.
    float gain() const;

private:
    AudioMixerGroup* m_parent;  // owned by the same mixer, or null for the master
};

struct AudioMixerSnapshot {
    std::string name;
    std::map<std::string, float> volumesDb;  // by group name; groups not named keep theirs
};

class AudioMixer {
public:
    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string name;

    AudioMixerGroup& master() { return *m_groups.front(); }
    // A new group under `parent` (the master when null).
    AudioMixerGroup& AddGroup(std::string groupName, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(const std::string& groupName) const;
    const AudioMixerSnapshot& AddSnapshot(AudioMixerSnapshot snapshot);
    const AudioMixerSnapshot* FindSnapshot(const std::string& snapshotName) const;

    // Fades every group the snapshot names from its volume now to the snapshot's over
    // `seconds` (at once when not above 0). A transition begun during another starts where
    // the earlier one had got to.
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // Moves a running transition on; the audio system calls it every frame.
    void Advance(float seconds);
    bool transitioning() const { return m_elapsed < m_duration; }
    // The snapshot of the last transition, or null before any.
    const AudioMixerSnapshot* targetSnapshot() const { return m_target; }

private:
    struct Fade {
        AudioMixerGroup* group;
        float from, to;
    };
    void ApplyFades();

    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
    std::vector<Fade> m_fades;
    const AudioMixerSnapshot* m_target = nullptr;
    float m_elapsed = 0;
    float m_duration = 0;
};

}  // namespace engine
