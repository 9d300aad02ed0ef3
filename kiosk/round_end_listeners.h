#pragma once
// What every kiosk round does at its end: a sound for the result, and a clean-up before the
// scene reloads.

#include "core/game_handler_base.h"
#include "core/handler_listener.h"
#include "engine/audio/audio_source.h"

namespace Orvanta::Ludexa {

class EvalSoundListener : public HandlerListener<GameHandlerBase> {
public:
    engine::Ref<engine::AudioSource> soundWin;
    engine::Ref<engine::AudioSource> soundFail;

protected:
    void Start() override;
};

class CleanupListener : public HandlerListener<GameHandlerBase> {
protected:
    void Start() override;
};

}  // namespace Orvanta::Ludexa
