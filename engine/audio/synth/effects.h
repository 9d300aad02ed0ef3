#pragma once
// The game's sound effects, synthesized when asked for.

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

std::shared_ptr<const AudioClip> Slide();       // a tile sliding one cell
std::shared_ptr<const AudioClip> Decline();     // a refused step
std::shared_ptr<const AudioClip> Win();         // a rising fanfare
std::shared_ptr<const AudioClip> Fail();        // a falling, sorry phrase
std::shared_ptr<const AudioClip> Beep();        // the countdown's alert
std::shared_ptr<const AudioClip> Horn();        // a car horn
std::shared_ptr<const AudioClip> EngineLoop();  // an idling engine, one seamless second

}  // namespace engine::synth
