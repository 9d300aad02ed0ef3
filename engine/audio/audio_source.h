#pragma once
// Plays clips on an object: one main clip (play, pause, stop, loop) and any number of one-shots
// laid over it. Playback advances with real time, so sound goes on while the game is paused.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/component.h"

namespace engine {

// One sound being played; the id stays the same from its start to its end, so a device can
// follow it.
struct AudioVoice {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // seconds into the clip
    float volumeScale = 1;
    bool loop = false;
    bool paused = false;
};

// A voice as the device should play it this frame.
struct PlayingVoice {
    AudioVoice voice;
    float gain = 1;
    float pitch = 1;
};

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;  // playback speed; not below 0
    bool loop = false;
    bool playOnAwake = false;  // plays whenever the source becomes enabled
    bool mute = false;
    Ref<AudioMixerGroup> outputAudioMixerGroup;

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    void Stop();  // the clip and all one-shots
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // The clip plays (not paused) or a one-shot does.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const { return m_main ? static_cast<float>(m_main->position) : 0.0f; }
    void SetTime(float seconds);

    // Moves playback on by real seconds; voices that reach their end stop.
    void Advance(float seconds);
    // What plays now, the main clip first.
    std::vector<AudioVoice> voices() const;
    // The same, added to a frame's list with this source's gain and pitch.
    void AppendVoices(std::vector<PlayingVoice>& out) const;
    // The loudness a device gives this source's voices: volume, mute and the mixer group.
    float outputGain() const;

    std::unique_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    friend class AudioSystem;

    // Moves a voice on; false when it ended.
    bool AdvanceVoice(AudioVoice& voice, double seconds) const;
    bool HasVoices() const { return m_main || !m_oneShots.empty(); }
    void TrackPlayback();

    std::optional<AudioVoice> m_main;
    std::vector<AudioVoice> m_oneShots;
    bool m_tracked = false;  // the audio system follows it
};

}  // namespace engine
