#include "kiosk/ice/ice_game_handler.h"

#include <algorithm>

namespace Orvanta::Ludexa {

std::int32_t IceGameHandler::NumPoints() const {
    const auto left = static_cast<std::int32_t>(std::max(0.0f, maxTime - timer));
    return left * (attempt == maxAttempts ? 2 : 1);
}

void IceGameHandler::Start() {
    timer = 0;
    attempt = maxAttempts;
}

}  // namespace Orvanta::Ludexa
