#pragma once
// The audio model: clips, sources, mixers and the audio system that plays them.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
