#pragma once

#include <cstdint>

namespace Orvanta::Ludexa {

// Language of a game's texts and presenter scripts.
enum class LocalizationType : std::int32_t { ENG = 0, GER = 1, FRA = 2, CZE = 3, SVK = 4 };

}  // namespace Orvanta::Ludexa
