#pragma once
// The game's sound through SDL2_mixer: it opens the default output and feeds it the engine's
// voices, mixed by the engine's own mixdown (which knows pitch, loops and fades) from SDL_mixer's
// music hook. Without an output device the game stays silent and says so once.

#include <SDL.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/voice_mixdown.h"
#include "engine/engine.h"

namespace tileways::window {

// Gives the engine's audio system an SDL output, or logs one line why there is none.
void AttachAudio(engine::Engine& engine);

class SdlAudioDevice final : public engine::AudioDevice {
public:
    // The default output, or none with the reason in `error`.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Play(const std::vector<engine::PlayingVoice>& voices) override;

private:
    SdlAudioDevice(int sampleRate, int channels);
    // SDL's audio thread asks for the next samples.
    static void Fill(void* device, Uint8* stream, int bytes);

    int m_channels;
    std::mutex m_lock;  // the mixdown is shared with SDL's audio thread
    engine::VoiceMixdown m_mixdown;
};

}  // namespace tileways::window
