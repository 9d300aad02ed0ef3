#pragma once

#include <cstdint>

// Bits of a stored result's `finish`: the modes in which a level has been won. Basic adds no
// bit; Night means won with visual aids off, TimerNight with the timer on and visual aids off.
enum class ModeType : std::int32_t { Basic = 0, Timer = 1, Night = 2, TimerNight = 4 };
