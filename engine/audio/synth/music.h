#pragma once
// The two music loops: a bright one for the day and a calm one for the night. Each is a few
// bars long and loops without a seam.

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

std::shared_ptr<const AudioClip> DayMusic();
std::shared_ptr<const AudioClip> NightMusic();

}  // namespace engine::synth
