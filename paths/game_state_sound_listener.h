#pragma once
// The round's sounds: a fanfare for the win, and one sorry phrase for a failed round and for
// each rule message.

#include <memory>
#include <string>

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"

class GameStateSoundListener : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    engine::Ref<engine::AudioSource> soundSource;
    std::shared_ptr<const engine::AudioClip> winSound;
    std::shared_ptr<const engine::AudioClip> failSound;

    void FailGame() { Play(failSound); }
    void WinGame() { Play(winSound); }
    void MessageGame(const std::string&) { Play(failSound); }

protected:
    void Awake() override;

private:
    void Play(const std::shared_ptr<const engine::AudioClip>& clip);
};
