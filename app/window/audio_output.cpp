/*
 * Feeds the game's sounds to SDL_mixer as one stream that the game mixes itself. The game's side
 * hands over the playing voices through Play, and SDL's audio thread fetches finished samples
 * through Fill; the mixdown between them is shared, so both take the same lock. Once attached, the
 * device belongs to the engine's audio system, and without a device the game runs on silently.
 */
#include "app/window/audio_output.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/log.h"

namespace tileways::window {

namespace {

// A wish only: the device may choose another rate, and the mixdown is built with the rate it
// really runs at.
constexpr int kPreferredRate = 48000;
constexpr int kBufferFrames = 1024;  // about 20 ms: fades and new sounds follow the game quickly

}  // namespace

void AttachAudio(engine::Engine& engine) {
    std::string error;
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(error);
    if (!device) {
        engine::Log::Warn("Audio: no output device (" + error + "), the game plays silently");
        return;
    }
    engine::AudioSystem::Of(engine).SetDevice(std::move(device));
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Float samples in any rate and channel count the device likes; SDL converts nothing else.
    int changes = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    // The sample format is not among the changes allowed, because Fill writes its buffer as
    // floats.
    if (Mix_OpenAudioDevice(kPreferredRate, AUDIO_F32SYS, 2, kBufferFrames, nullptr, changes) !=
        0) {
        error = Mix_GetError();
        // Takes back the subsystem start above; with no object made, no destructor will.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(rate, channels));
    // Hooked last, since SDL may call Fill from its own thread from here on and needs a finished
    // object.
    Mix_HookMusic(&SdlAudioDevice::Fill, device.get());
    return device;
}

// At least one channel is kept, as Fill divides by this number.
SdlAudioDevice::SdlAudioDevice(int sampleRate, int channels)
    : m_channels(std::max(1, channels)), m_mixdown(sampleRate, channels) {}

SdlAudioDevice::~SdlAudioDevice() {
    // The hook goes first, so that no callback can reach the mixdown while it is being destroyed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Play(const std::vector<engine::PlayingVoice>& voices) {
    std::lock_guard lock(m_lock);
    m_mixdown.Update(voices);
}

void SdlAudioDevice::Fill(void* device, Uint8* stream, int bytes) {
    auto& self = *static_cast<SdlAudioDevice*>(device);
    auto* samples = reinterpret_cast<float*>(stream);
    // A stereo buffer of 8192 bytes holds 2048 floats, which are 1024 frames; Render counts in
    // frames.
    std::size_t count = static_cast<std::size_t>(bytes) / sizeof(float);
    std::fill(samples, samples + count, 0.0f);
    std::lock_guard lock(self.m_lock);
    self.m_mixdown.Render(samples, count / static_cast<std::size_t>(self.m_channels));
}

}  // namespace tileways::window
