#include "kiosk/basket/basket_controller_hook.h"

#include <charconv>
#include <cstdio>

namespace Orvanta::Ludexa {

void BasketControllerHook::Bind() {
    ControllerHook::Bind();
    if (!TakeNewHandler()) return;
    handler->onGameBeforeRestart().Add(this, [this] { GameEnded(); });
    handler->onGameIdleAbort().Add(this, [this] { GameAborted(); });
}

void BasketControllerHook::OnInit() {
    if (logoSwapper) {
        // A center that is no decimal number leaves the logo and the restart delay as they are.
        const std::string text = center().value_or("");
        int id = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return;
        char padded[16];
        std::snprintf(padded, sizeof padded, "%02d", id);
        logoSwapper->SetLogo(padded);
    }
    handler->restartDelay = usermode() == "reguser" ? roundFinishReguser : roundFinishGuest;
}

}  // namespace Orvanta::Ludexa
